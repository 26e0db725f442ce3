/*
 * Drives QEngine through loading, unit starts and stepping. Modes 0 (catalogue order), 1 (random
 * order), 2 (continuation of the kept lists) and 3 and 4 (exam quotas over random orders) set each
 * subject's order list and quota, and GetQuestion steps round the quota, wrapping at either end.
 * Repeat mode steps round the repeat list and keeps the normal position in savedPos. Damaged
 * entries and subjects outside the nine must give empty questions and refused answers, and a
 * seeded random run checks the list invariants after every call.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace {

// Subjects 0, 1, 5 and 6 exceed the exam cap of 40, subjects 3, 7 and 8 exceed 20, and subject 4
// falls below its cap.
const std::vector<int> ExamCounts{120, 80, 30, 150, 12, 90, 200, 60, 40};

std::vector<int32_t> QuestionIndices(const std::vector<USER_STRUCT>& list)
{
    std::vector<int32_t> indices;
    for (const USER_STRUCT& e : list)
        indices.push_back(e.questionIndex);
    return indices;
}

// Sorting a copy and comparing it with 0 to n - 1 confirms that each question index appears
// exactly once; an empty list passes.
bool IsPermutation(std::vector<int32_t> indices)
{
    std::sort(indices.begin(), indices.end());
    std::vector<int32_t> expected(indices.size());
    std::iota(expected.begin(), expected.end(), 0);
    return indices == expected;
}

} // namespace

TEST_F(EngineTest, LoadedCatalogueHasQuotasOfItsQuestionCounts)
{
    Load(ExamCounts);
    for (int s = 0; s < 9; ++s) {
        // SelectSubject returns false because no subject has repeat entries yet; the position
        // starts at -1, before the first question.
        EXPECT_FALSE(engine.SelectSubject(s));
        EXPECT_EQ(engine.GetQuota(), ExamCounts[s]) << "subject " << s;
        EXPECT_EQ(engine.position, -1);
        EXPECT_EQ(engine.order[s].size(), static_cast<std::size_t>(ExamCounts[s]));
    }
}

TEST_F(EngineTest, CatalogueOrderWrapsToTheFirstAndLastPosition)
{
    Load({0, 4});
    engine.StartUnit(0, 1);
    // Step +1 from -1 gives the first question; numbers count from 1, so number = position + 1.
    QDATA_STRUCT q = engine.GetQuestion(+1);
    EXPECT_EQ(q.number, 1);
    EXPECT_EQ(q.question, Name(1, 0));
    EXPECT_EQ(q.answers[3], "D " + Name(1, 0) + " d");

    // Stepping back from the first position wraps to the last, and a step of 0 stays where it is.
    q = engine.GetQuestion(-1);
    EXPECT_EQ(q.number, 4);
    EXPECT_EQ(q.question, Name(1, 3));
    EXPECT_EQ(engine.GetQuestion(0).number, 4);
    q = engine.GetQuestion(+1);
    EXPECT_EQ(q.number, 1);
    EXPECT_EQ(engine.position, 0);
    // The wrap goes to the very end, never by the remainder.
    EXPECT_EQ(engine.GetQuestion(+1).number, 2);
    EXPECT_EQ(engine.GetQuestion(+1).number, 3);
    EXPECT_EQ(engine.GetQuestion(+1).number, 4);
    EXPECT_EQ(engine.GetQuestion(+1).number, 1);
}

TEST_F(EngineTest, RandomOrderGivesEverySubjectAPermutation)
{
    Load({30, 1, 7, 0, 12, 50, 2, 3, 9});
    engine.StartUnit(1, 2);
    EXPECT_EQ(engine.mode, 1);
    EXPECT_EQ(engine.subject, 2);
    for (std::size_t s = 0; s < 9; ++s) {
        EXPECT_TRUE(IsPermutation(QuestionIndices(engine.order[s]))) << "subject " << s;
        EXPECT_EQ(engine.analyse->quota[s], static_cast<int32_t>(engine.order[s].size()));
    }
    // The question handed out is the one the order names.
    const QDATA_STRUCT q = engine.GetQuestion(+1);
    EXPECT_EQ(q.question, Name(2, engine.order[2][0].questionIndex));
    EXPECT_EQ(q.number, 1);
}

TEST_F(EngineTest, ExamSetsItsQuotasOverFreshRandomOrders)
{
    Load(ExamCounts);
    for (const int32_t examMode : {4, 3}) {
        SCOPED_TRACE(examMode);
        // Each exam start reshuffles every order and caps the quotas at 40 or 20, at the full 12
        // where a subject has fewer, and at 0 for subject 2.
        engine.StartUnit(examMode, 0);
        EXPECT_EQ(engine.analyse->quota, (std::vector<int32_t>{40, 40, 0, 20, 12, 40, 40, 20, 20}));
        for (std::size_t s = 0; s < 9; ++s)
            EXPECT_TRUE(IsPermutation(QuestionIndices(engine.order[s])));

        engine.GetQuestion(+1);
        GoTo(39);
        // The wrap happens at the quota of 40, not at the 120 entries of the order.
        EXPECT_EQ(engine.GetQuestion(+1).number, 1);
        EXPECT_EQ(engine.GetQuestion(-1).number, 40);
    }
}

TEST_F(EngineTest, ExamOverASmallCatalogueStepsOverRealQuestionsOnly)
{
    Load({5, 3, 2, 4, 1, 6, 7, 2, 0});
    engine.StartUnit(4, 0);
    // Below the caps each quota is the full count, so subject 0 shows its five questions once each
    // and the sixth step wraps to the first.
    EXPECT_EQ(engine.analyse->quota, (std::vector<int32_t>{5, 3, 0, 4, 1, 6, 7, 2, 0}));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        const QDATA_STRUCT q = engine.GetQuestion(+1);
        EXPECT_FALSE(q.question.empty());
        seen.push_back(q.question);
    }
    EXPECT_EQ(seen[5], seen[0]);
    std::sort(seen.begin(), seen.end() - 1);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end() - 1),
              (std::vector<std::string>{"0/0", "0/1", "0/2", "0/3", "0/4"}));
}

TEST_F(EngineTest, SubjectWithoutQuestionsGivesAnEmptyQuestion)
{
    Load({3, 0, 2});
    for (const int32_t mode : {0, 1, 2, 4}) {
        SCOPED_TRACE(mode);
        // Subject 1 has no questions: every mode and step direction gives number 0 with empty
        // text, the position stays -1, and answering, lookup and adding are refused.
        engine.StartUnit(mode, 1);
        for (const int32_t step : {+1, 0, -1}) {
            const QDATA_STRUCT q = engine.GetQuestion(step);
            EXPECT_EQ(q.number, 0);
            EXPECT_TRUE(q.question.empty());
            EXPECT_EQ(engine.position, -1);
        }
        EXPECT_FALSE(engine.CheckAnswer(1));
        EXPECT_EQ(engine.GetSolutionCode(true), 0);
        EXPECT_FALSE(engine.AddCurrentToRepeat());
        EXPECT_EQ(engine.GetCurrentEntry().answerCode, 0);
    }
    // Pyrotechnik is not part of the exam: same empty question.
    engine.StartUnit(4, 2);
    EXPECT_EQ(engine.GetQuota(), 0);
    EXPECT_EQ(engine.GetQuestion(+1).number, 0);
}

TEST_F(EngineTest, SubjectChangeReturnsToTheLastAnswer)
{
    Load({10, 5});
    engine.StartUnit(0, 0);
    GoTo(3);
    engine.CheckAnswer(2);
    GoTo(7);
    engine.CheckAnswer(1);
    engine.SelectSubject(1);
    EXPECT_EQ(engine.GetQuestion(+1).number, 1);

    engine.SelectSubject(0);
    // The position is set one before the last answered position 7, so the next +1 shows that
    // question again with its stored code.
    EXPECT_EQ(engine.position, 6);
    const QDATA_STRUCT q = engine.GetQuestion(+1);
    EXPECT_EQ(q.number, 8);
    EXPECT_EQ(engine.GetCurrentEntry().answerCode, 1);
}

TEST_F(EngineTest, SelectSubjectReportsTheRepeatListAndEndsRepeatMode)
{
    Load({10, 5});
    engine.StartUnit(0, 0);
    GoTo(2);
    engine.CheckAnswer(3);
    EnterRepeatMode();
    ASSERT_TRUE(engine.repeatMode);

    // SelectSubject ends repeat mode, sets repeatPos and savedPos to -1 and returns whether the
    // new subject has repeat entries: none for subject 1, one for subject 0.
    EXPECT_FALSE(engine.SelectSubject(1));
    EXPECT_FALSE(engine.repeatMode);
    EXPECT_EQ(engine.repeatPos, -1);
    EXPECT_EQ(engine.savedPos, -1);
    EXPECT_FALSE(engine.HasRepeatEntries());

    EXPECT_TRUE(engine.SelectSubject(0));
    EXPECT_TRUE(engine.HasRepeatEntries());
    EXPECT_EQ(engine.data->pickSubject, 0);
}

TEST_F(EngineTest, ContinuedUnitKeepsItsListsAndStartsEachSubjectAtItsFirstPosition)
{
    Load({6, 4});
    engine.StartUnit(1, 0);
    engine.ResetUnit();
    // What a continuation file brings back.
    engine.order[0][2] = {engine.order[0][2].questionIndex, 3, false};
    engine.analyse->states[0][2] = {1, 0, 2};
    engine.analyse->retry[0] = {{engine.order[0][2].questionIndex, 2}};
    const auto order = engine.order;
    const auto states = engine.analyse->states;

    // Mode 2 keeps order, flags and repeat list, rebuilds the quotas ResetUnit zeroed from the
    // order sizes, and restarts stepping at position 0.
    engine.StartUnit(2, 0);
    EXPECT_EQ(engine.mode, 2);
    EXPECT_EQ(engine.order, order);
    EXPECT_EQ(engine.analyse->states, states);
    EXPECT_EQ(RepeatPositions(0), std::vector<int32_t>{2});
    EXPECT_EQ(engine.analyse->quota, (std::vector<int32_t>{6, 4, 0, 0, 0, 0, 0, 0, 0}));
    const QDATA_STRUCT q = engine.GetQuestion(+1);
    EXPECT_EQ(q.number, 1);
    EXPECT_EQ(q.question, Name(0, order[0][0].questionIndex));
}

TEST_F(EngineTest, NewUnitClearsTheProgressOfTheLastOne)
{
    Load({6, 4});
    engine.StartUnit(0, 0);
    engine.GetQuestion(+1);
    engine.CheckAnswer(2);
    engine.GetSolutionCode(true);
    engine.StartUnit(0, 0);
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 0, 0}));
    EXPECT_FALSE(engine.HasRepeatEntries());
    EXPECT_EQ(engine.GetQuestion(+1).number, 1);
    EXPECT_EQ(engine.GetCurrentEntry().answerCode, 0);
}

TEST_F(EngineTest, ResetUnitClearsProgressAndQuotasButKeepsTheOrder)
{
    Load({6, 4});
    engine.StartUnit(1, 0);
    engine.GetQuestion(+1);
    engine.CheckAnswer(2);
    engine.GetSolutionCode(true);
    EnterRepeatMode();
    const auto order = engine.order;

    // ResetUnit sets savedPos to 0, unlike SelectSubject's -1; the states keep one entry per
    // ordered question while the quotas stay 0 until the next start.
    engine.ResetUnit();
    EXPECT_EQ(engine.position, -1);
    EXPECT_EQ(engine.repeatPos, -1);
    EXPECT_EQ(engine.savedPos, 0);
    EXPECT_FALSE(engine.repeatMode);
    EXPECT_EQ(engine.order, order);
    for (int s = 0; s < 9; ++s) {
        engine.SelectSubject(s);
        EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 0, 0}));
        EXPECT_FALSE(engine.HasRepeatEntries());
        EXPECT_EQ(engine.GetQuota(), 0);
    }
    EXPECT_EQ(engine.analyse->states[0].size(), 6u);
    EXPECT_EQ(engine.analyse->lastPos, std::vector<int32_t>(9, 0));
}

// Repeat mode.

TEST_F(EngineTest, RepeatModeStepsRoundTheRepeatList)
{
    // List {5, 9}: entering from 11 shows 5, +1 shows 9, +1 wraps back to 5, -1 goes back to 9 and
    // 0 stays; in catalogue order each entry's question index equals its position.
    Load({12});
    engine.StartUnit(0, 0);
    for (const int p : {5, 9}) {
        GoTo(p);
        engine.CheckAnswer(2);
    }
    GoTo(11);
    QDATA_STRUCT q = EnterRepeatMode();
    EXPECT_EQ(q.number, 6);
    EXPECT_EQ(q.question, Name(0, 5));
    EXPECT_EQ(engine.GetRepeatEntryAtCursor(), (RETRY_STRUCT{5, 5}));
    EXPECT_EQ(engine.GetQuestion(+1).number, 10);
    EXPECT_EQ(engine.position, 9);
    EXPECT_EQ(engine.GetQuestion(+1).number, 6);
    EXPECT_EQ(engine.GetQuestion(-1).number, 10);
    EXPECT_EQ(engine.GetQuestion(0).number, 10);
    EXPECT_EQ(engine.GetRepeatEntryAtCursor(), (RETRY_STRUCT{9, 9}));
}

TEST_F(EngineTest, LastRightAnswerLeavesRepeatModeByTheRules)
{
    struct Case {
        int entered;   // position at which repeat mode is entered
        int listed;    // the only position on the repeat list
        int expected;  // position after the next +1
    };
    Load({12});
    // Entered and listed at 9, the step after the list empties returns to 9 and moves on to 10; at
    // 11 it wraps to 0. Entered at 2 with only 9 listed, it lands on 2 itself.
    for (const Case c : {Case{9, 9, 10}, Case{11, 11, 0}, Case{2, 9, 2}}) {
        SCOPED_TRACE(c.entered);
        engine.StartUnit(0, 0);
        GoTo(c.listed);
        engine.CheckAnswer(2);
        GoTo(c.entered);
        EnterRepeatMode();
        ASSERT_EQ(engine.savedPos, c.entered);
        ASSERT_EQ(engine.position, c.listed);
        EXPECT_TRUE(engine.CheckAnswer(1));
        EXPECT_FALSE(engine.HasRepeatEntries());
        EXPECT_TRUE(engine.repeatMode); // until the next step finds the list empty

        const QDATA_STRUCT q = engine.GetQuestion(+1);
        EXPECT_FALSE(engine.repeatMode);
        EXPECT_EQ(engine.repeatPos, -1);
        EXPECT_EQ(engine.position, c.expected);
        EXPECT_EQ(q.number, c.expected + 1);
    }
}

TEST_F(EngineTest, LeavingByHandKeepsTheCursorForTheNextVisit)
{
    Load({15});
    engine.StartUnit(0, 0);
    for (const int p : {3, 7, 9}) {
        GoTo(p);
        engine.CheckAnswer(2);
    }
    GoTo(12);
    // Leaving returns to the kept position 12; entering again moves the cursor one on, from 3 to
    // 7.
    EXPECT_EQ(EnterRepeatMode().number, 4);
    EXPECT_EQ(LeaveRepeatMode().number, 13);
    EXPECT_EQ(engine.position, 12);
    EXPECT_EQ(EnterRepeatMode().number, 8);
}

TEST_F(EngineTest, RightAnswerRemovesTheEntryUnderTheCursor)
{
    Load({10});
    engine.StartUnit(0, 0);
    for (const int p : {1, 4, 6}) {
        GoTo(p);
        engine.CheckAnswer(3);
    }
    EXPECT_EQ(EnterRepeatMode().number, 2);
    // After removing 1, repeatPos 0 names position 4, yet +1 steps past it to 6 and only the
    // following step wraps to 4.
    EXPECT_TRUE(engine.CheckAnswer(1));
    EXPECT_EQ(RepeatPositions(0), (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(engine.repeatPos, 0);
    EXPECT_EQ(engine.GetQuestion(+1).number, 7);
    EXPECT_EQ(engine.GetQuestion(+1).number, 5);
}

TEST_F(EngineTest, SwitchingRepeatModeKeepsAndRestoresTheNormalPosition)
{
    struct Case {
        const char* name;
        std::vector<int> listed; // positions answered wrong
        bool inRepeat;           // repeat mode is on before the switch
        bool answerRight;        // the entry shown is answered right before the switch
        // The mode requested by the switch under test.
        bool on;
        bool repeatMode;         // after the switch
        int position;
        int savedPos;
    };
    Load({12});
    for (const Case& c : {
             // Entering from 9 keeps 9 in savedPos and switching off returns to it; switching on
             // while on moves to the next entry, 7. With no entries the switch is refused and
             // savedPos stays -1; once a right answer empties the list, the next switch ends
             // repeat mode back at 9.
             Case{"onAtTheFirstEntry", {3, 7}, false, false, true, true, 3, 9},
             Case{"offBackToTheKeptPosition", {3, 7}, true, false, false, false, 9, 9},
             Case{"onAgainStepsToTheNextEntry", {3, 7}, true, false, true, true, 7, 9},
             Case{"onRefusedWithoutEntries", {}, false, false, true, false, 9, -1},
             Case{"offWhileOffStays", {3}, false, false, false, false, 9, -1},
             Case{"lastEntryAnsweredRightEndsItWhereItBegan", {3}, true, true, true, false, 9, 9},
         }) {
        SCOPED_TRACE(c.name);
        engine.StartUnit(0, 0);
        for (const int p : c.listed) {
            GoTo(p);
            engine.CheckAnswer(2);
        }
        GoTo(9);
        if (c.inRepeat)
            engine.SwitchRepeatMode(true);
        if (c.answerRight)
            engine.CheckAnswer(1);

        const QDATA_STRUCT q = engine.SwitchRepeatMode(c.on);
        EXPECT_EQ(engine.repeatMode, c.repeatMode);
        EXPECT_EQ(engine.position, c.position);
        // The returned number is position + 1 in every case, including a refused switch.
        EXPECT_EQ(q.number, c.position + 1);
        EXPECT_EQ(engine.savedPos, c.savedPos);
    }
}

// Entries that lie outside the catalogue or the lists, as a damaged continuation file can
// bring them.

TEST_F(EngineTest, QuestionIndexOutsideTheCatalogueGivesAnEmptyQuestionWithItsNumber)
{
    Load({4});
    engine.StartUnit(0, 0);
    // Index 99 lies past the four questions and -5 before them.
    engine.order[0][1].questionIndex = 99;
    engine.order[0][2].questionIndex = -5;
    engine.GetQuestion(+1);
    QDATA_STRUCT q = engine.GetQuestion(+1);
    EXPECT_EQ(q.number, 2);
    EXPECT_TRUE(q.question.empty());
    EXPECT_EQ(engine.GetQuestion(+1).number, 3);
    // Position 2 holds index -5, so it has no solution and every code is wrong.
    EXPECT_FALSE(engine.CheckAnswer(1));
    EXPECT_EQ(engine.GetSolutionCode(false), 0);
    EXPECT_EQ(RepeatPositions(0), std::vector<int32_t>{2}); // the wrong answer still counts

    // A repeat entry with question 77 at position 3: the number comes from the position while the
    // text stays empty.
    engine.analyse->retry[0] = {{77, 3}};
    q = EnterRepeatMode();
    EXPECT_EQ(q.number, 4);
    EXPECT_TRUE(q.question.empty());
    // popped starts as a real question, so the check shows that PopRepeatQuestion overwrote it
    // with the empty one.
    QDATA_STRUCT popped = engine.data->subjects[0][0];
    EXPECT_TRUE(engine.PopRepeatQuestion(popped));
    EXPECT_TRUE(popped.question.empty());
}

TEST_F(EngineTest, RepeatEntryOutsideTheOrderListIsNoCurrentPosition)
{
    Load({4});
    engine.StartUnit(0, 0);
    engine.GetQuestion(+1);
    // Positions 40 and -3 lie outside the four-entry order, yet the number is still position + 1,
    // giving 41 and -2.
    engine.analyse->retry[0] = {{1, 40}, {2, -3}};
    for (const int expectedNumber : {41, -2}) {
        const QDATA_STRUCT q = EnterRepeatMode();
        EXPECT_EQ(q.number, expectedNumber);
        EXPECT_FALSE(engine.CheckAnswer(1));
        EXPECT_EQ(engine.GetSolutionCode(true), 0);
        EXPECT_FALSE(engine.AddCurrentToRepeat());
        EXPECT_EQ(engine.GetCurrentEntry().answerCode, 0);
        // Leaving and entering again moves the cursor on to the second entry.
        LeaveRepeatMode();
    }
    EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 0, 0}));
    EXPECT_TRUE(engine.analyse->RemoveFromRepeatList(0, 0));
    // Both entries can still be removed, each time as entry 0.
    EXPECT_TRUE(engine.analyse->RemoveFromRepeatList(0, 0));
    EXPECT_FALSE(engine.HasRepeatEntries());
}

TEST_F(EngineTest, SubjectOutsideTheCatalogueIsHarmless)
{
    Load({4});
    engine.StartUnit(0, 0);
    // Subjects 9 and -1 lie outside the nine; every call falls back to an empty result or a
    // refusal.
    for (const int32_t s : {9, -1}) {
        EXPECT_FALSE(engine.SelectSubject(s));
        EXPECT_EQ(engine.GetQuota(), 0);
        EXPECT_EQ(engine.GetQuestion(+1).number, 0);
        EXPECT_FALSE(engine.CheckAnswer(1));
        EXPECT_EQ(engine.GetSubjectTotals(), (ANALYSE_STRUCT{0, 0, 0}));
        QDATA_STRUCT out;
        EXPECT_FALSE(engine.PopRepeatQuestion(out));
        EXPECT_EQ(engine.GetRepeatEntryAtCursor(), (RETRY_STRUCT{-1, -1}));
    }
}

// Random use as the windows drive the engine; the lists' invariants must hold throughout.
TEST_F(EngineTest, RandomUseKeepsTheListsConsistent)
{
    Load({7, 3, 0, 25, 1, 41, 2, 5, 12});
    // The fixed seed makes the sequence of calls repeat from run to run with the same standard
    // library.
    std::mt19937 random(11);
    // pick(n) returns a uniform integer from 0 to n - 1.
    auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    const int32_t codes[] = {1, 2, 3, 4, 5, 12, 24};
    engine.StartUnit(0, 0);
    for (int step = 0; step < 20000; ++step) {
        // Of the twelve branches, cases 0 and 5 act only on 1 pick in 20 and 1 in 50; the default
        // takes six of the twelve values, answering and then stepping -1, 0 or +1.
        switch (pick(12)) {
        case 0:
            if (pick(20) == 0)
                engine.StartUnit(std::vector<int32_t>{0, 1, 2, 4}[static_cast<std::size_t>(pick(4))], pick(9));
            break;
        case 1:
            engine.CheckAnswer(codes[pick(7)]);
            // Answering, switching subject and then stepping exercises the return to lastPos and
            // the end of repeat mode.
            engine.SelectSubject(pick(9));
            engine.GetQuestion(+1);
            break;
        case 2:
            if (!engine.repeatMode && engine.HasRepeatEntries())
                EnterRepeatMode();
            else if (engine.repeatMode)
                LeaveRepeatMode();
            break;
        case 3:
            engine.AddCurrentToRepeat();
            break;
        case 4:
            engine.GetSolutionCode(pick(2) == 0);
            break;
        case 5:
            if (pick(50) == 0)
                engine.ResetUnit();
            break;
        default:
            engine.CheckAnswer(codes[pick(7)]);
            engine.GetQuestion(pick(3) - 1);
            break;
        }
        ASSERT_EQ(engine.analyse->states.size(), 9u);
        for (std::size_t s = 0; s < 9; ++s) {
            // Flags exist for exactly the ordered questions, repeat positions are unique and
            // inside the order, and no position is both wrong and right.
            ASSERT_EQ(engine.analyse->states[s].size(), engine.order[s].size());
            std::set<int32_t> listed;
            for (const RETRY_STRUCT& e : engine.analyse->retry[s]) {
                ASSERT_TRUE(listed.insert(e.position).second) << "position listed twice";
                ASSERT_GE(e.position, 0);
                ASSERT_LT(e.position, static_cast<int32_t>(engine.order[s].size()));
            }
            for (const ANALYSE_STRUCT& a : engine.analyse->states[s])
                ASSERT_FALSE(a.wrong && a.right);
        }
        // With a non-empty quota and a current position, the position must lie below the quota.
        if (!engine.repeatMode && engine.GetQuota() > 0 && engine.position != -1) {
            ASSERT_GE(engine.position, 0);
            ASSERT_LT(engine.position, engine.GetQuota());
        }
    }
}
