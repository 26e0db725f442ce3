/*
 * Drives QEngine through answering: each key pair of a loaded question maps to one solution code,
 * and CheckAnswer, GetSolutionCode and AddCurrentToRepeat update the wrong, right and asked flags
 * of a position and the subject's repeat list. In repeat mode a right answer removes the entry
 * under the cursor and a wrong one leaves flags and list as they are. Removing an entry also
 * clears its wrong flag, which the direct Analyse test shows.
 */
#include "engine_fixture.h"

namespace {

struct KeyCase {
    std::string key1;
    std::string key2;
    int32_t solution; // 0: no code is right
};

// gtest prints each parameter through this, so a failing case names its two keys.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << '"' << c.key1 << "\"/\"" << c.key2 << '"';
}

// Every code CheckAnswer is tried with, including 21 and 43, which no key pair in the table
// produces.
const std::vector<int32_t> AllCodes{1, 2, 3, 4, 5, 12, 13, 14, 23, 24, 34, 123, 1234, 21, 43};

} // namespace

class KeyTableTest : public EngineTest, public ::testing::WithParamInterface<KeyCase> {};

// The question is written to a file and loaded, so the keys go the whole way from the file.
TEST_P(KeyTableTest, OnlyTheSolutionCodeIsRight)
{
    const KeyCase& c = GetParam();
    LoadSubjects({{testsupport::Question("Frage", c.key1, c.key2)}});
    engine.StartUnit(0, 0);
    // Stepping +1 from the start makes position 0 current; without a current position CheckAnswer
    // stores nothing.
    engine.GetQuestion(+1);
    EXPECT_EQ(engine.GetSolutionCode(false), c.solution);
    EXPECT_EQ(QEngine::KeyCode(c.key1, c.key2), c.solution);
    for (const int32_t code : AllCodes) {
        SCOPED_TRACE(code);
        const bool right = c.solution != 0 && code == c.solution;
        EXPECT_EQ(engine.CheckAnswer(code), right);
        // Each check overwrites the entry's stored code and outcome, so every iteration sees only
        // its own try.
        EXPECT_EQ(engine.GetCurrentEntry().answerCode, code);
        EXPECT_EQ(engine.GetCurrentEntry().correct, right);
    }
}

// Single keys A to D and "-" give 1 to 5 and ascending pairs give two-digit codes; lower case,
// reversed or repeated pairs, two letters in one key, an empty key, "E" and "-" with a second key
// all give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(KeyCase{"A", "", 1}, KeyCase{"B", "", 2}, KeyCase{"C", "", 3}, KeyCase{"D", "", 4},
                      KeyCase{"-", "", 5}, KeyCase{"A", "B", 12}, KeyCase{"A", "C", 13}, KeyCase{"A", "D", 14},
                      KeyCase{"B", "C", 23}, KeyCase{"B", "D", 24}, KeyCase{"C", "D", 34},
                      // Keys outside the table are never right.
                      KeyCase{"c", "", 0}, KeyCase{"C", "A", 0}, KeyCase{"BD", "", 0}, KeyCase{"", "", 0},
                      KeyCase{"E", "", 0}, KeyCase{"A", "A", 0}, KeyCase{"-", "A", 0}));

TEST_F(EngineTest, WrongAnswerGoesOnTheRepeatListOnce)
{
    // Each question is keyed "A", so code 1 is right and 2 or 3 wrong; mode 1 shuffles the order,
    // hence the question index is read from the entry.
    Load({8});
    engine.StartUnit(1, 0);
    GoTo(4);
    const int32_t question = engine.GetCurrentEntry().questionIndex;

    EXPECT_FALSE(engine.CheckAnswer(2));
    // A wrong answer sets the first flag and lists the pair {question index, position}.
    EXPECT_EQ(engine.analyse->states[0][4], (ANALYSE_STRUCT{1, 0, 0}));
    ASSERT_EQ(engine.analyse->retry[0].size(), 1u);
    EXPECT_EQ(engine.analyse->retry[0][0], (RETRY_STRUCT{question, 4}));

    EXPECT_FALSE(engine.CheckAnswer(3));
    EXPECT_EQ(engine.analyse->retry[0].size(), 1u);

    // A right answer outside repeat mode keeps the entry.
    EXPECT_TRUE(engine.CheckAnswer(1));
    EXPECT_EQ(engine.analyse->states[0][4], (ANALYSE_STRUCT{0, 1, 0}));
    EXPECT_EQ(RepeatPositions(0), std::vector<int32_t>{4});
    // lastPos follows the most recent answer; a later subject change resumes from it.
    EXPECT_EQ(engine.analyse->lastPos[0], 4);
}

TEST_F(EngineTest, AnswersInRepeatModeChangeFlagsOnlyWhenRight)
{
    Load({8});
    engine.StartUnit(0, 0);
    // Positions 2 and 5 are answered wrong and 6 right, so the list is {2, 5}; entering shows 2
    // and the next step reaches 5.
    for (const int p : {2, 5}) {
        GoTo(p);
        engine.CheckAnswer(4);
    }
    GoTo(6);
    engine.CheckAnswer(1);
    EnterRepeatMode();
    EXPECT_EQ(engine.GetQuestion(+1).number, 6);

    EXPECT_FALSE(engine.CheckAnswer(3));
    EXPECT_EQ(engine.analyse->states[0][5], (ANALYSE_STRUCT{1, 0, 0}));
    EXPECT_EQ(RepeatPositions(0), (std::vector<int32_t>{2, 5}));
    // lastPos moves to 5 even though the repeat-mode answer was wrong.
    EXPECT_EQ(engine.analyse->lastPos[0], 5);
    EXPECT_EQ(engine.GetCurrentEntry().answerCode, 3);

    EXPECT_TRUE(engine.CheckAnswer(1));
    EXPECT_EQ(engine.analyse->states[0][5], (ANALYSE_STRUCT{0, 1, 0}));
    EXPECT_EQ(RepeatPositions(0), std::vector<int32_t>{2});
    // Position 2 is still wrong, while positions 5 and 6 are now right.
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{1, 2, 0}));
}

// Only a wrong answer outside repeat mode marks a position wrong: a question answered right
// and put on the repeat list by hand keeps its right flag when it is missed in repeat mode.
TEST_F(EngineTest, WrongAnswerInRepeatModeLeavesARightPositionsFlags)
{
    Load({8});
    engine.StartUnit(0, 0);
    GoTo(3);
    EXPECT_TRUE(engine.CheckAnswer(1));
    ASSERT_TRUE(engine.AddCurrentToRepeat());
    // Number 4 is position 3, the only listed entry.
    EXPECT_EQ(EnterRepeatMode().number, 4);

    EXPECT_FALSE(engine.CheckAnswer(2));
    EXPECT_EQ(engine.analyse->states[0][3], (ANALYSE_STRUCT{0, 1, 0}));
    EXPECT_EQ(RepeatPositions(0), std::vector<int32_t>{3});
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 1, 0}));
}

// After a right answer the cursor already points at the next entry; committing again before
// the next step must not take that other question off the list.
TEST_F(EngineTest, SecondRightCommitWithoutAStepRemovesNoOtherEntry)
{
    Load({8});
    engine.StartUnit(0, 0);
    for (const int p : {1, 4, 6}) {
        GoTo(p);
        engine.CheckAnswer(2);
    }
    EXPECT_EQ(EnterRepeatMode().number, 2);
    EXPECT_TRUE(engine.CheckAnswer(1));
    EXPECT_EQ(engine.GetRepeatEntryAtCursor().position, 4);
    EXPECT_TRUE(engine.CheckAnswer(1));
    EXPECT_EQ(RepeatPositions(0), (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(engine.analyse->states[0][4], (ANALYSE_STRUCT{1, 0, 0}));
    // The step moves on from the entry under the cursor, position 4, to position 6, numbered 7.
    EXPECT_EQ(engine.GetQuestion(+1).number, 7);
}

TEST_F(EngineTest, AddingByHandNeverListsAPositionTwice)
{
    Load({8});
    engine.StartUnit(0, 0);
    EXPECT_FALSE(engine.AddCurrentToRepeat()); // no current position yet
    GoTo(3);
    engine.CheckAnswer(1);
    EXPECT_TRUE(engine.AddCurrentToRepeat());
    // In catalogue order the question index equals the position, hence {3, 3}; adding by hand
    // leaves the right flag as it is.
    EXPECT_EQ(engine.analyse->retry[0][0], (RETRY_STRUCT{3, 3}));
    EXPECT_EQ(engine.analyse->states[0][3], (ANALYSE_STRUCT{0, 1, 0}));
    EXPECT_FALSE(engine.AddCurrentToRepeat());

    GoTo(5);
    engine.CheckAnswer(2);
    // Position 5 is listed already by its wrong answer, so adding it by hand is refused.
    EXPECT_FALSE(engine.AddCurrentToRepeat());
    EXPECT_EQ(RepeatPositions(0), (std::vector<int32_t>{3, 5}));
}

TEST_F(EngineTest, PopHandsOutTheRepeatListInOrderAndEmptiesIt)
{
    Load({8});
    engine.StartUnit(0, 0);
    GoTo(6);
    engine.CheckAnswer(2);
    GoTo(1);
    engine.CheckAnswer(1);
    engine.AddCurrentToRepeat();
    GoTo(4);
    engine.CheckAnswer(3);

    std::vector<std::string> taken;
    QDATA_STRUCT q;
    // Entries come out in the order they were listed, 6, 1 and 4, each filling q with the full
    // question; repeatPos stays 0 throughout.
    while (engine.PopRepeatQuestion(q)) {
        taken.push_back(q.question);
        EXPECT_EQ(q.answers[0], "A " + q.question + " a");
        EXPECT_EQ(q.key1, "A");
        EXPECT_EQ(engine.repeatPos, 0);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"0/6", "0/1", "0/4"}));
    EXPECT_FALSE(engine.HasRepeatEntries());
    // Popping removed all three entries, which cleared the wrong flags of 6 and 4, so only the
    // right flag at 1 remains.
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 1, 0}));
    EXPECT_EQ(engine.analyse->states[0][1], (ANALYSE_STRUCT{0, 1, 0}));
}

TEST_F(EngineTest, SolutionLookUpCountsOnlyWhenAsked)
{
    Load({4});
    engine.StartUnit(0, 0);
    EXPECT_EQ(engine.GetSolutionCode(true), 0); // no current position: nothing counted
    GoTo(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine.GetSolutionCode(true), 1);
    EXPECT_EQ(engine.GetSolutionCode(false), 1);
    GoTo(3);
    engine.GetSolutionCode(true);
    // Three counted lookups at position 2 give asked 3; the uncounted one adds nothing and the one
    // at 3 brings the subject total to 4.
    EXPECT_EQ(engine.analyse->states[0][2].asked, 3);
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 0, 4}));
    EXPECT_EQ(engine.GetCurrentEntry().answerCode, 0); // looking up is not answering
}

TEST_F(EngineTest, LookUpInRepeatModeCountsAtTheQuestionsOwnPosition)
{
    Load({6});
    engine.StartUnit(0, 0);
    GoTo(4);
    engine.CheckAnswer(2);
    GoTo(1);
    EnterRepeatMode();
    // In repeat mode the current question is the listed one at 4, not the kept normal position 1,
    // so the count goes to 4.
    engine.GetSolutionCode(true);
    EXPECT_EQ(engine.analyse->states[0][4].asked, 1);
    EXPECT_EQ(engine.analyse->states[0][1].asked, 0);
}

TEST_F(EngineTest, NoAnswerIsStoredWithoutACurrentPosition)
{
    Load({4});
    engine.StartUnit(0, 0);
    ASSERT_EQ(engine.position, -1);
    const auto order = engine.order;
    EXPECT_FALSE(engine.CheckAnswer(1));
    EXPECT_EQ(engine.order, order);
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 0, 0}));
    EXPECT_FALSE(engine.HasRepeatEntries());
    EXPECT_EQ(engine.analyse->lastPos[0], 0);
    EXPECT_EQ(engine.GetCurrentEntry().answerCode, 0);
}

TEST(Analyse, SumsAndRepeatEntries)
{
    std::vector<std::vector<USER_STRUCT>> order;
    // Analyse works on a caller's order lists; AddSubject(n) gives the new subject n zeroed
    // states, quota n and one history list.
    Analyse analyse(&order);
    analyse.AddSubject(3);
    analyse.AddSubject(0);
    analyse.states[0] = {{1, 0, 2}, {0, 1, 0}, {0, 1, 1}};
    EXPECT_EQ(analyse.SumSubject(0), (ANALYSE_STRUCT{1, 2, 3}));
    EXPECT_EQ(analyse.SumSubject(1), (ANALYSE_STRUCT{0, 0, 0}));
    EXPECT_EQ(analyse.quota, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(analyse.save.history.size(), 2u);

    EXPECT_TRUE(analyse.AddToRepeatList(0, 7, 0));
    // Entries are keyed by position: question 8 at position 0, already listed for question 7, is
    // refused.
    EXPECT_FALSE(analyse.AddToRepeatList(0, 8, 0));
    EXPECT_TRUE(analyse.AddToRepeatList(0, 9, 2));
    EXPECT_EQ(analyse.GetRepeatEntry(0, 1), (RETRY_STRUCT{9, 2}));
    for (const int32_t index : {2, -1})
        EXPECT_EQ(analyse.GetRepeatEntry(0, index), (RETRY_STRUCT{-1, -1}));

    EXPECT_FALSE(analyse.RemoveFromRepeatList(0, 2));
    EXPECT_FALSE(analyse.RemoveFromRepeatList(0, -1));
    // Removing entry 0 clears position 0's wrong flag but keeps its asked count, and the entry for
    // position 2 slides to index 0.
    EXPECT_TRUE(analyse.RemoveFromRepeatList(0, 0));
    EXPECT_EQ(analyse.states[0][0], (ANALYSE_STRUCT{0, 0, 2}));
    EXPECT_EQ(analyse.GetRepeatEntry(0, 0), (RETRY_STRUCT{9, 2}));
    EXPECT_TRUE(analyse.IsNotInRepeatList(0, 0));
    EXPECT_FALSE(analyse.IsNotInRepeatList(0, 2));
}
