/*
 * Checks the progress file: BuildProgressFile writes the order mode, then the order, repeat and
 * state lists as int32 values, each list preceded by its count, and ParseProgressFile reads them
 * back against the number of questions in each subject. SampleUnit and its bytes feed the round
 * trip and the damage cases. Each damage case edits single int32 slots at the offsets listed above
 * Damage. A damaged file must be refused and the target left exactly as it was.
 */
#include "progressfile.h"
#include "scrambledstring.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace riredudod;

namespace {

// A small unit: subject 0 with four questions (one wrong answer in the repeat list, one
// solution looked up), subject 1 empty, subject 2 with two questions.
ProgressLists SampleUnit()
{
    ProgressLists p;
    p.orderMode = 1;
    // Order entries are question index, answer code and correct flag; each subject's indices are a
    // reordering of 0 to its question count minus one, here 2, 0, 3, 1 for four questions.
    p.order = {{{2, 1, true}, {0, 3, false}, {3, 0, false}, {1, 12, true}}, {}, {{1, 0, false}, {0, 2, false}}};
    // Repeat entries are a question index and a position in the subject's order list: {0, 1} names
    // question 0, which order[0][1] holds.
    p.retry = {{{0, 1}}, {}, {{0, 1}}};
    // Three state lists, subject 1's left empty as its order list is.
    p.states.resize(3);
    p.states[0] = {{0, 1, 0}, {1, 0, 2}, {0, 0, 0}, {0, 1, 0}};
    p.states[2] = {{0, 0, 0}, {1, 0, 0}};
    return p;
}

// Matches the sample's list lengths; parsing checks every list against these counts.
const std::vector<int32_t> SampleCounts = {4, 0, 2};

std::string Build(const ProgressLists& p) { return BuildProgressFile(p.orderMode, p.order, p.retry, p.states); }

// Encodes each value as the file does, so expected bytes can be given as plain numbers.
std::string Ints(const std::vector<int32_t>& values)
{
    std::string bytes;
    for (const int32_t v : values)
        AppendInt32(bytes, v);
    return bytes;
}

// The expected values read: mode 0, 2 order lists, 2 entries (1, 3, 0) and (0, 1, 1), 0 for
// subject 1, then 2 repeat lists with one entry (1, 0) and a 0, then 2 state lists with 2 states
// and a final 0.
TEST(ProgressFile, LayoutIsModeThenOrderRepeatAndStateSections)
{
    ProgressLists p;
    p.orderMode = 0;
    p.order = {{{1, 3, false}, {0, 1, true}}, {}};
    p.retry = {{{1, 0}}, {}};
    // Each in-memory state triple {a, b, c} is written as b, c, a: {1, 0, 2} becomes 0, 2, 1 and
    // {0, 1, 0} becomes 1, 0, 0.
    p.states = {{{1, 0, 2}, {0, 1, 0}}, {}};
    // States on disk: right, asked, wrong.
    EXPECT_EQ(Build(p), Ints({0, 2, 2, 1, 3, 0, 0, 1, 1, 0, 2, 1, 1, 0, 0, 2, 2, 0, 2, 1, 1, 0, 0, 0}));
}

TEST(ProgressFile, RoundTripRestoresEqualListsAndTheSameBytes)
{
    const ProgressLists p = SampleUnit();
    const std::string bytes = Build(p);
    ProgressLists loaded;
    ASSERT_TRUE(ParseProgressFile(bytes, SampleCounts, loaded));
    EXPECT_EQ(loaded.orderMode, 1);
    EXPECT_EQ(loaded.order, p.order);
    EXPECT_EQ(loaded.retry, p.retry);
    EXPECT_EQ(loaded.states, p.states);
    // Building again from the loaded lists gives the same bytes, so a valid file loses or rewrites
    // no value.
    EXPECT_EQ(Build(loaded), bytes);
}

TEST(ProgressFile, AnyNonZeroCorrectValueReadsAsTrue)
{
    // One subject with one entry whose correct flag is -7; the repeat list is empty and the single
    // state is right 1, asked 0, wrong 0.
    const std::string bytes = Ints({0, 1, 1, 0, 5, -7, 1, 0, 1, 1, 1, 0, 0});
    ProgressLists loaded;
    ASSERT_TRUE(ParseProgressFile(bytes, {1}, loaded));
    EXPECT_TRUE(loaded.order[0][0].correct);
    EXPECT_EQ(loaded.order[0][0].answerCode, 5);
    // -7 is written back as 1: a nonzero correct flag is accepted and normalised, unlike a state's
    // right flag of 2, which a damage case refuses.
    EXPECT_EQ(Build(loaded), Ints({0, 1, 1, 0, 5, 1, 1, 0, 1, 1, 1, 0, 0}));
}

// Offsets into the sample file, in int32 units: [0] mode, [1] order-list count, [2] count of
// subject 0, [3..14] its entries, [15] count of subject 1, [16] count of subject 2, [17..22]
// its entries, [23] repeat-list count, [24] count, [25] qi, [26] position, [27] count of
// subject 1, [28] count of subject 2, [29] qi, [30] position, [31] state-list count, [32]
// count, [33..44] states of subject 0, [45] count of subject 1, [46] count, [47..52].
struct Damage {
    const char* name;
    // Edits the sample's bytes in place; name also becomes the test name.
    std::function<void(std::string&)> apply;
};

// Lets gtest print a case by its name rather than by the bytes of the function object.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

void SetInt(std::string& bytes, std::size_t index, int32_t value)
{
    std::string v;
    AppendInt32(v, value);
    // Worked: index 26 replaces bytes 104 to 107, the sample's first repeat position.
    bytes.replace(4 * index, 4, v);
}

std::vector<Damage> Damages()
{
    // Offsets follow the map above Damage: cuts at 10, 26 and 50 values end inside the order,
    // repeat and state sections; 2 or 4 at offset 1 miss the three subjects; offset 17 is subject
    // 2's first question index, valid only below 2; offsets 33 to 35 are subject 0's first state
    // on disk as right, asked, wrong, and 36 is the right flag of its second state, whose wrong
    // flag is already 1.
    return {
        {"empty", [](std::string& b) { b.clear(); }},
        {"onlyMode", [](std::string& b) { b.resize(4); }},
        {"cutInsideOrder", [](std::string& b) { b.resize(4 * 10); }},
        {"cutInsideRepeat", [](std::string& b) { b.resize(4 * 26); }},
        {"cutInsideStates", [](std::string& b) { b.resize(4 * 50); }},
        {"lastByteMissing", [](std::string& b) { b.pop_back(); }},
        {"trailingBytes", [](std::string& b) { b += Ints({0}); }},
        {"orderModeTwo", [](std::string& b) { SetInt(b, 0, 2); }},
        {"orderModeNegative", [](std::string& b) { SetInt(b, 0, -1); }},
        {"tooFewOrderLists", [](std::string& b) { SetInt(b, 1, 2); }},
        {"tooManyOrderLists", [](std::string& b) { SetInt(b, 1, 4); }},
        {"negativeOrderListCount", [](std::string& b) { SetInt(b, 1, -3); }},
        {"orderListLongerThanSubject", [](std::string& b) { SetInt(b, 2, 5); }},
        {"orderListShorterThanSubject", [](std::string& b) { SetInt(b, 2, 3); }},
        {"hugeEntryCount", [](std::string& b) { SetInt(b, 2, INT32_MAX); }},
        {"negativeEntryCount", [](std::string& b) { SetInt(b, 2, -1); }},
        {"questionIndexPastCatalogue", [](std::string& b) { SetInt(b, 3, 4); }},
        {"negativeQuestionIndex", [](std::string& b) { SetInt(b, 3, -1); }},
        {"questionIndexPastOtherSubject", [](std::string& b) { SetInt(b, 17, 2); }},
        {"wrongRepeatListCount", [](std::string& b) { SetInt(b, 23, 8); }},
        {"repeatListLongerThanOrder", [](std::string& b) { SetInt(b, 24, 5); }},
        {"repeatQuestionPastCatalogue", [](std::string& b) { SetInt(b, 25, 4); }},
        {"repeatPositionPastOrderList", [](std::string& b) { SetInt(b, 26, 4); }},
        {"negativeRepeatPosition", [](std::string& b) { SetInt(b, 26, -1); }},
        {"repeatEntryInEmptySubject", [](std::string& b) { SetInt(b, 27, 1); }},
        {"repeatQuestionNotTheOneAtItsPosition", [](std::string& b) { SetInt(b, 25, 2); }},
        {"repeatPositionTwice",
         [](std::string& b) {
             SetInt(b, 24, 2);
             // A second pair with position 1 goes in after the first, whose position is also 1,
             // before subject 1's count.
             b.insert(4 * 27, Ints({2, 1}));
         }},
        {"wrongStateListCount", [](std::string& b) { SetInt(b, 31, 9); }},
        {"stateListShorterThanOrder", [](std::string& b) { SetInt(b, 32, 3); }},
        {"stateListLongerThanOrder", [](std::string& b) { SetInt(b, 46, 3); }},
        {"rightFlagTwo", [](std::string& b) { SetInt(b, 33, 2); }},
        {"negativeAskedCount", [](std::string& b) { SetInt(b, 34, -1); }},
        {"wrongFlagNegative", [](std::string& b) { SetInt(b, 35, -1); }},
        {"rightAndWrongAtOnce", [](std::string& b) { SetInt(b, 36, 1); }},
    };
}

class ProgressDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ProgressDamage, IsRejectedAndLeavesTheTargetAlone)
{
    std::string bytes = Build(SampleUnit());
    ProgressLists check;
    // The undamaged bytes must parse, so a refusal below comes from the damage alone.
    ASSERT_TRUE(ParseProgressFile(bytes, SampleCounts, check));
    GetParam().apply(bytes);

    ProgressLists target;
    target.orderMode = 1;
    // A target holding values unlike the sample's, so that any partial write by a failed parse
    // shows.
    target.order = {{{7, 7, true}}};
    EXPECT_FALSE(ParseProgressFile(bytes, SampleCounts, target));
    // Every field keeps its earlier value, the empty repeat and state lists included.
    EXPECT_EQ(target.orderMode, 1);
    EXPECT_EQ(target.order, (std::vector<std::vector<USER_STRUCT>>{{{7, 7, true}}}));
    EXPECT_TRUE(target.retry.empty());
    EXPECT_TRUE(target.states.empty());
}

// Each instance is named after its Damage.
INSTANTIATE_TEST_SUITE_P(Variants, ProgressDamage, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The sample's bytes against other counts, namely 3 questions in subject 2, a fourth subject, and
// no subjects at all, must each be refused.
TEST(ProgressFile, FileOfAnotherCatalogueIsRejected)
{
    const std::string bytes = Build(SampleUnit());
    ProgressLists loaded;
    EXPECT_FALSE(ParseProgressFile(bytes, {4, 0, 3}, loaded));
    EXPECT_FALSE(ParseProgressFile(bytes, {4, 0, 2, 0}, loaded));
    EXPECT_FALSE(ParseProgressFile(bytes, {}, loaded));
}

} // namespace
