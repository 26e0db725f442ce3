/*
 * Tests the scrambled string format. AppendScrambledString writes an int32 length and then one
 * int32 per byte. ByteReader::ReadScrambledString reads it back using only the low byte of each
 * value, capping the text at MaxStringLength while still consuming the whole string. A damaged
 * length makes the read fail, empties the output and moves the reader to its end.
 */
#include "constants.h"
#include "scrambledstring.h"

#include <gtest/gtest.h>

using namespace riredudod;

TEST(ScrambledString, EmptyStringIsFourBytesAndReadsBackEmpty)
{
    std::string bytes;
    AppendScrambledString(bytes, "");
    ASSERT_EQ(bytes.size(), 4u);
    ByteReader reader(bytes);
    // Starts non-empty so the read can be seen to clear it.
    std::string text = "x";
    EXPECT_TRUE(reader.ReadScrambledString(text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ScrambledString, UmlautsRoundTripAsSignedBytesPlusOffset)
{
    const std::string pruefung = "Pr\xFC" "fung"; // Windows-1252
    std::string bytes;
    AppendScrambledString(bytes, pruefung);
    // Seven characters give seven values after the length: 4 + 28 = 32 bytes.
    ASSERT_EQ(bytes.size(), 4u + 4u * pruefung.size());
    ByteReader raw(bytes);
    int32_t value = 0;
    raw.ReadInt32(value);
    EXPECT_EQ(value, 7);
    raw.ReadInt32(value);
    EXPECT_EQ(value, 'P' + ScrambleOffset);
    // The third value, for r, is skipped.
    raw.ReadInt32(value);
    raw.ReadInt32(value);
    EXPECT_EQ(value, -4 + ScrambleOffset); // 0xFC as a signed byte

    ByteReader reader(bytes);
    std::string text;
    ASSERT_TRUE(reader.ReadScrambledString(text));
    EXPECT_EQ(text, pruefung);
}

TEST(ScrambledString, OnlyTheLowByteOfEachValueCounts)
{
    std::string bytes;
    AppendInt32(bytes, 1);
    // The upper byte 0x7F must be ignored when decoding.
    AppendInt32(bytes, 0x7F000000 + 'A' + ScrambleOffset);
    ByteReader reader(bytes);
    std::string text;
    ASSERT_TRUE(reader.ReadScrambledString(text));
    EXPECT_EQ(text, "A");
}

TEST(ScrambledString, OverlongStringKeepsLimitAndStaysInStep)
{
    std::string bytes;
    AppendScrambledString(bytes, std::string(1500, 'x'));
    AppendScrambledString(bytes, "next");
    ByteReader reader(bytes);
    std::string text;
    ASSERT_TRUE(reader.ReadScrambledString(text));
    EXPECT_EQ(text, std::string(MaxStringLength, 'x'));
    ASSERT_TRUE(reader.ReadScrambledString(text));
    EXPECT_EQ(text, "next");
}

TEST(ScrambledString, DamagedLengthsStopTheReader)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string negative;
    AppendInt32(negative, -5);
    std::string tooLong;
    AppendInt32(tooLong, 3);
    AppendInt32(tooLong, 'a' + ScrambleOffset);
    std::string hugeLength;
    AppendInt32(hugeLength, 0x7FFFFFFF);
    // The two-byte case is too short even for the length; every case must empty the old text and
    // leave the reader at its end.
    const Case cases[] = {
        {"negative length", negative},
        {"longer than the bytes left", tooLong},
        {"huge length", hugeLength},
        {"length cut off", std::string("\x01\x00", 2)},
    };
    for (const Case& c : cases) {
        ByteReader reader(c.bytes);
        std::string text = "old";
        EXPECT_FALSE(reader.ReadScrambledString(text)) << c.name;
        EXPECT_EQ(text, "") << c.name;
        EXPECT_TRUE(reader.AtEnd()) << c.name;
    }
}
