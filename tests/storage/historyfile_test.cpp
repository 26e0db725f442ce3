/*
 * Checks how the history file is built, read and measured for appending. The file starts with a
 * profile header of two scrambled strings, name then date. It is followed by blocks, each holding
 * a scrambled date, an int32 k and k+1 right/wrong int32 pairs, one pair per subject. Header and
 * Block assemble these bytes from AppendScrambledString and AppendInt32, so BuildProfileHeader and
 * BuildHistoryBlock are compared against them. ParseHistoryFile is then fed whole, cut and
 * malformed data, and CompleteHistoryLength is asked where the next block may go.
 */
#include "historyfile.h"
#include "scrambledstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace riredudod;

namespace {

std::string Header(const std::string& name, const std::string& date)
{
    std::string bytes;
    AppendScrambledString(bytes, name);
    AppendScrambledString(bytes, date);
    return bytes;
}

// A block with k = pairs.size() - 1; pairs are {right, wrong}.
std::string Block(const std::string& date, const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t k)
{
    std::string bytes;
    AppendScrambledString(bytes, date);
    // k is written as given rather than derived from pairs, so tests can store a k that disagrees
    // with the pairs that follow, such as a negative or huge one.
    AppendInt32(bytes, k);
    for (const auto& [right, wrong] : pairs) {
        AppendInt32(bytes, right);
        AppendInt32(bytes, wrong);
    }
    return bytes;
}

// Subject s gets {base+s, 100+base+s}, so each value shows which block and subject it came from;
// base 20, s 3 gives {23, 123}.
std::vector<std::pair<int32_t, int32_t>> NinePairs(int32_t base)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t s = 0; s < 9; ++s)
        pairs.push_back({base + s, 100 + base + s});
    return pairs;
}

// Parse seeds the store with the name "alt" and one stale record per list. Results without them
// show that parsing replaces the earlier content instead of adding to it. subjects sets how many
// lists the reader may fill.
SAVEANALYSE_STRUCT Parse(const std::string& bytes, std::size_t subjects = 9)
{
    SAVEANALYSE_STRUCT save;
    save.profileName = "alt";
    save.history.resize(subjects);
    for (auto& list : save.history)
        list.push_back(SAVEDATA_STRUCT{});
    ParseHistoryFile(bytes, save);
    return save;
}

std::vector<std::size_t> Sizes(const SAVEANALYSE_STRUCT& save)
{
    std::vector<std::size_t> sizes;
    for (const auto& list : save.history)
        sizes.push_back(list.size());
    return sizes;
}

TEST(HistoryFile, BlockLayoutIsDateThenKThenRightAndWrongPerSubject)
{
    std::vector<ANALYSE_STRUCT> totals(2);
    totals[0].wrong = 3;
    totals[0].right = 4;
    totals[0].asked = 9; // not part of the file
    totals[1].wrong = 0;
    totals[1].right = 7;
    const std::string expected = Block("1.2.26", {{4, 3}, {7, 0}}, 1);
    EXPECT_EQ(BuildHistoryBlock("1.2.26", totals), expected);
    // The date "1.2.26" takes a length int32 plus 6 four-byte characters, which is 28 bytes.
    // Adding k (4) and two pairs (16) gives 48.
    EXPECT_EQ(expected.size(), 4u + 6 * 4 + 4 + 4 * 4);
}

TEST(HistoryFile, ProfileHeaderIsNameThenDateAndReadsBack)
{
    // Each character an int32 of its signed Windows-1252 byte + 781: "J" 74, "\xFC" -4, "7" 55.
    const std::string header = BuildProfileHeader("J\xFC", "7");
    EXPECT_EQ(header, std::string("\x02\0\0\0"
                                  "\x57\x03\0\0"
                                  "\x09\x03\0\0"
                                  "\x01\0\0\0"
                                  "\x44\x03\0\0",
                                  20));

    // The literal is split because \xFC directly followed by "f" would continue the hex escape.
    const std::string profile = BuildProfileHeader("Pr\xFC" "fling", "07.03.2026");
    EXPECT_EQ(profile, Header("Pr\xFC" "fling", "07.03.2026"));
    // A header with no blocks is already complete, so appending may start right at its end.
    EXPECT_EQ(CompleteHistoryLength(profile), profile.size());
    const std::vector<ANALYSE_STRUCT> totals(9);
    const SAVEANALYSE_STRUCT save = Parse(profile + BuildHistoryBlock("08.03.2026", totals));
    EXPECT_EQ(save.profileName, "Pr\xFC" "fling");
    EXPECT_EQ(save.profileDate, "07.03.2026");
    EXPECT_EQ(Sizes(save), std::vector<std::size_t>(9, 1));
    EXPECT_EQ(save.history[8][0].date, "08.03.2026");
}

TEST(HistoryFile, NewProfileReadsNameDateAndEmptyLists)
{
    const SAVEANALYSE_STRUCT save = Parse(Header("Prüfling", "12.12.2026"));
    EXPECT_EQ(save.profileName, "Prüfling");
    EXPECT_EQ(save.profileDate, "12.12.2026");
    EXPECT_EQ(Sizes(save), std::vector<std::size_t>(9, 0));
}

TEST(HistoryFile, BlocksReadBackOldestFirstAndRereadingGivesTheSame)
{
    std::vector<ANALYSE_STRUCT> totals(9);
    std::string bytes = Header("Anna", "1.1.2026");
    for (int unit = 0; unit < 3; ++unit) {
        for (int s = 0; s < 9; ++s) {
            totals[s].right = unit * 10 + s;
            totals[s].wrong = unit;
        }
        bytes += BuildHistoryBlock(std::to_string(unit + 1) + ".1.2026", totals);
    }
    SAVEANALYSE_STRUCT save = Parse(bytes);
    ASSERT_EQ(Sizes(save), std::vector<std::size_t>(9, 3));
    for (int unit = 0; unit < 3; ++unit)
        for (int s = 0; s < 9; ++s) {
            const SAVEDATA_STRUCT& r = save.history[s][unit];
            EXPECT_EQ(r.right, unit * 10 + s);
            EXPECT_EQ(r.wrong, unit);
            // asked is not stored in the file, so it reads back as 0.
            EXPECT_EQ(r.asked, 0);
            EXPECT_EQ(r.date, std::to_string(unit + 1) + ".1.2026");
        }
    const SAVEANALYSE_STRUCT first = save;
    // Parsing the same bytes again into an already filled store gives the same sizes, so a second
    // read does not append duplicates.
    ParseHistoryFile(bytes, save);
    EXPECT_EQ(Sizes(save), Sizes(first));
    EXPECT_EQ(save.history[8][2].right, first.history[8][2].right);
}

// Cut after block 1 at various points; how many records each subject keeps.
struct CutCase {
    const char* name;
    std::size_t keepOfSecondBlock; // bytes of the second block that remain
    std::size_t subjectsWithTwo;   // subjects whose second record survived
};

class HistoryCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(HistoryCut, KeepsOnlyCompletePairs)
{
    const std::string date = "2.1.2026"; // 4 + 8 * 4 = 36 bytes
    const std::string second = Block(date, NinePairs(20), 8);
    const std::string bytes = Header("Anna", "1.1.2026") + Block("1.1.2026", NinePairs(0), 8)
        + second.substr(0, GetParam().keepOfSecondBlock);
    const SAVEANALYSE_STRUCT save = Parse(bytes);
    for (std::size_t s = 0; s < 9; ++s) {
        const std::size_t expected = s < GetParam().subjectsWithTwo ? 2 : 1;
        ASSERT_EQ(save.history[s].size(), expected) << "subject " << s;
        // The first block's rights, 0 to 8, survive every cut of the second block.
        EXPECT_EQ(save.history[s][0].right, static_cast<int32_t>(s));
        if (expected == 2) {
            EXPECT_EQ(save.history[s][1].right, static_cast<int32_t>(20 + s));
            EXPECT_EQ(save.history[s][1].wrong, static_cast<int32_t>(120 + s));
            EXPECT_EQ(save.history[s][1].date, date);
        }
    }
}

// The second block is 36 bytes of date, 4 of k and 72 of pairs, 112 in all. 48 = 40 + 8 keeps one
// pair. 40 + 16 + 6 = 62 stops inside the third pair's wrong, keeping two. 104 = 40 + 64 keeps
// eight.
INSTANTIATE_TEST_SUITE_P(
    Cuts, HistoryCut,
    ::testing::Values(CutCase{"whole", 36 + 4 + 72, 9}, CutCase{"nothing", 0, 0}, CutCase{"insideDate", 10, 0},
                      CutCase{"afterDate", 36, 0}, CutCase{"afterK", 40, 0}, CutCase{"afterRightOfFirst", 44, 0},
                      CutCase{"afterFirstPair", 48, 1}, CutCase{"insideWrongOfThird", 40 + 16 + 6, 2},
                      CutCase{"lastPairMissing", 40 + 64, 8}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(HistoryFile, CutHeaderGivesWhatWasRead)
{
    const std::string header = Header("Anna", "1.1.2026");
    // Cutting two bytes off the date leaves the name read and the date empty. Empty input also
    // clears the seeded "alt".
    SAVEANALYSE_STRUCT save = Parse(header.substr(0, header.size() - 2));
    EXPECT_EQ(save.profileName, "Anna");
    EXPECT_EQ(save.profileDate, "");
    EXPECT_EQ(Sizes(save), std::vector<std::size_t>(9, 0));

    save = Parse("");
    EXPECT_EQ(save.profileName, "");
    EXPECT_EQ(Sizes(save), std::vector<std::size_t>(9, 0));
}

TEST(HistoryFile, BlockWithMoreSubjectsThanListsDropsTheExtraPairsAndStaysInStep)
{
    std::vector<std::pair<int32_t, int32_t>> eleven = NinePairs(0);
    eleven.push_back({50, 51});
    eleven.push_back({60, 61});
    // Block a has eleven pairs (k 10); the two beyond the nine lists are skipped. Block b must
    // still be read from its true offset, so history[0][1] holds 30.
    const std::string bytes = Header("Anna", "d") + Block("a", eleven, 10) + Block("b", NinePairs(30), 8);
    const SAVEANALYSE_STRUCT save = Parse(bytes);
    ASSERT_EQ(Sizes(save), std::vector<std::size_t>(9, 2));
    EXPECT_EQ(save.history[8][0].right, 8);
    EXPECT_EQ(save.history[0][1].right, 30);
    EXPECT_EQ(save.history[0][1].date, "b");

    // Fewer lists than the file's subjects (a store without a catalogue) stays safe too.
    EXPECT_EQ(Sizes(Parse(bytes, 0)), std::vector<std::size_t>{});
}

TEST(HistoryFile, ShorterBlockFillsItsSubjectsOnly)
{
    // Block a (k 1) fills subjects 0 and 1, b (k 0) fills subject 0 only, and c fills all nine.
    // This gives 3, 2 and then seven 1s.
    const std::string bytes = Header("Anna", "d") + Block("a", {{1, 2}, {3, 4}}, 1) + Block("b", {{5, 6}}, 0)
        + Block("c", NinePairs(0), 8);
    const SAVEANALYSE_STRUCT save = Parse(bytes);
    EXPECT_EQ(Sizes(save), (std::vector<std::size_t>{3, 2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(save.history[0][1].right, 5);
    EXPECT_EQ(save.history[0][2].date, "c");
}

TEST(HistoryFile, NegativeKEndsTheData)
{
    // The k of -1 in block b stops reading, so block c after it is ignored and each list keeps
    // only block a.
    const std::string bytes = Header("Anna", "d") + Block("a", NinePairs(0), 8) + Block("b", NinePairs(0), -1)
        + Block("c", NinePairs(0), 8);
    EXPECT_EQ(Sizes(Parse(bytes)), std::vector<std::size_t>(9, 1));
}

TEST(HistoryFile, OverlongAndBrokenStrings)
{
    // A name beyond the reader's limit keeps its first 1,021 characters and stays in step.
    std::string bytes = Header(std::string(1500, 'x'), "d") + Block("a", NinePairs(0), 8);
    SAVEANALYSE_STRUCT save = Parse(bytes);
    EXPECT_EQ(save.profileName, std::string(1021, 'x'));
    EXPECT_EQ(save.profileDate, "d");
    EXPECT_EQ(Sizes(save), std::vector<std::size_t>(9, 1));

    // A date whose length is negative or points past the end ends the data.
    for (const int32_t length : {-1, 1000000, INT32_MAX}) {
        std::string broken = Header("Anna", "d") + Block("a", NinePairs(0), 8);
        AppendInt32(broken, length);
        // substr(4) drops the empty date's own length field, so k and the pairs follow the broken
        // length directly.
        broken += Block("", NinePairs(0), 8).substr(4);
        EXPECT_EQ(Sizes(Parse(broken)), std::vector<std::size_t>(9, 1)) << length;
    }
}

TEST(HistoryFile, HugeKReadsToTheEndWithoutIndexingPastTheLists)
{
    std::string bytes = Header("Anna", "d");
    AppendScrambledString(bytes, "a");
    AppendInt32(bytes, INT32_MAX);
    // 1000 ints after the huge k make 500 pairs, of which only the first nine reach a list.
    // Subject 8 takes ints 16 and 17, so its right is 16.
    for (int i = 0; i < 1000; ++i)
        AppendInt32(bytes, i);
    const SAVEANALYSE_STRUCT save = Parse(bytes);
    EXPECT_EQ(Sizes(save), std::vector<std::size_t>(9, 1));
    EXPECT_EQ(save.history[8][0].right, 16);
}

// Where the next block may be appended: behind the last complete one, and never before the
// header, which has nothing of ours to cut back to.
TEST(HistoryFile, CompleteLengthEndsAfterTheLastCompleteBlock)
{
    const std::string header = Header("Anna", "d");
    const std::string two = header + Block("a", NinePairs(0), 8) + Block("b", NinePairs(1), 8);
    std::string negativeDate;
    AppendInt32(negativeDate, -1);
    // The third block is 84 bytes: 8 for the date "c", 4 for k and 72 for pairs, so 50 and 83
    // bytes both leave it incomplete. The shorter block adds 4 + 4 + 4 + 8 = 20 bytes. A cut
    // header counts as complete up to its cut, 9 bytes.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t expected;
    } cases[] = {
        {"header only", header, header.size()},
        {"two blocks", two, two.size()},
        {"third block cut", two + Block("c", NinePairs(2), 8).substr(0, 50), two.size()},
        {"third block without its last byte", two + Block("c", NinePairs(2), 8).substr(0, 83), two.size()},
        {"negative k", two + Block("c", NinePairs(2), -1), two.size()},
        {"huge k", two + Block("c", NinePairs(2), INT32_MAX), two.size()},
        {"negative date length", two + negativeDate, two.size()},
        {"shorter block", header + Block("a", {{1, 2}}, 0), header.size() + 4 + 4 + 4 + 8},
        {"header cut", header.substr(0, 9), 9},
        {"empty file", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteHistoryLength(c.bytes), c.expected) << c.what;
}

} // namespace
