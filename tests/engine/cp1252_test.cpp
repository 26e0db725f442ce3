/*
 * Checks the UTF-8 and CP1252 converters as a pair: each listed text must encode to exactly the
 * expected bytes and decode back unchanged. Utf8ToCp1252 must return false for characters CP1252
 * cannot hold, cut-off sequences, invalid bytes and overlong encodings.
 */
#include "cp1252.h"

#include <gtest/gtest.h>

using namespace riredudod;

TEST(Cp1252, ConvertsBothWays)
{
    struct Case {
        const char* utf8;
        std::string cp1252;
    };
    // The expected byte strings are split into adjacent literals because a hex escape takes every
    // hex digit that follows it, so a letter such as "f" would otherwise join the escape.
    const Case cases[] = {
        {"Prüfung", "Pr\xFC" "fung"},
        {"Größe ÄÖÜ ß", "Gr\xF6\xDF" "e \xC4\xD6\xDC \xDF"},
        {"5 € – „Fix“", "5 \x80 \x96 \x84" "Fix\x93"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(Utf8ToCp1252(c.utf8, out)) << c.utf8;
        EXPECT_EQ(out, c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    }
}

TEST(Cp1252, RejectsWhatItCannotHold)
{
    const char* cases[] = {"Ω", "✈ Flug", "😀", "\xC3", "\xE2\x82", "\xFF",
                           // overlong forms of "A", NUL and "ü"
                           "\xC1\x81", "x\xC0\x80", "\xE0\x83\xBC", "\xF0\x80\x81\x81"};
    for (const char* text : cases) {
        std::string out;
        EXPECT_FALSE(Utf8ToCp1252(text, out)) << text;
    }
}
