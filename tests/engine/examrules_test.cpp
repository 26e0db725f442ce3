/*
 * Tests EvaluateExam and LearningUnitTable over nine subject totals. EvaluateExam counts each
 * position left unanswered within the quota as an error, and fails a single subject with more than
 * ten errors. It judges subjects 3 and 4 as one pair and subjects 7 and 8 as another, each on
 * their summed errors, does not judge subject 2, and passes the exam with at most two failures.
 * The result lists failed subjects singles first, then pairs, with a mark for each judged subject
 * or pair and one for the exam.
 */
#include "examrules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <string>
#include <vector>

using namespace riredudod;

namespace {

// Exam quotas with a navigation task of 5 questions.
const std::vector<int32_t> ExamQuotas = {40, 40, 0, 20, 5, 40, 40, 20, 20};

// Every position answered: `errors` wrong per subject, the rest of the quota right.
std::vector<ANALYSE_STRUCT> Answered(const std::vector<int32_t>& errors)
{
    // Asked is left at zero; errors must hold nine entries, since it is indexed without a check.
    std::vector<ANALYSE_STRUCT> totals(9);
    for (std::size_t s = 0; s < 9; ++s) {
        totals[s].wrong = errors[s];
        totals[s].right = ExamQuotas[s] - errors[s];
    }
    return totals;
}

bool MarkPassed(const ExamResult& result, int32_t index)
{
    // Looks the mark up by index; a missing mark is recorded as a test failure and read as not
    // passed, so the comparison fails without a crash.
    for (const ExamMark& mark : result.marks) {
        if (mark.index == index)
            return mark.passed;
    }
    ADD_FAILURE() << "no mark " << index;
    return false;
}

struct ExamCase {
    std::string name;
    std::vector<int32_t> errors; // per subject, all positions answered
    std::vector<int32_t> failed;
    bool passed;
};

// A failing case names itself instead of printing its bytes.
void PrintTo(const ExamCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExamVerdict : public ::testing::TestWithParam<ExamCase> {};

TEST_P(ExamVerdict, FailsSubjectsAndPairsByTheirErrors)
{
    const ExamCase& c = GetParam();
    const ExamResult result = EvaluateExam(Answered(c.errors), ExamQuotas);
    EXPECT_EQ(result.failedSubjects, c.failed);
    EXPECT_EQ(result.passed, c.passed);
    EXPECT_EQ(MarkPassed(result, MarkExam), c.passed);
    EXPECT_EQ(result.unanswered, 0);
    auto failed = [&](int32_t s) {
        return std::find(c.failed.begin(), c.failed.end(), s) != c.failed.end();
    };
    // Subjects 0, 1, 5 and 6 each have their own mark, which passes exactly when the subject is
    // absent from the failed list; each pair's mark follows its failed entry, 3 or 7.
    for (int32_t single : {0, 1, 5, 6})
        EXPECT_EQ(MarkPassed(result, single), !failed(single)) << "mark " << single;
    EXPECT_EQ(MarkPassed(result, MarkNavigationPair), !failed(3));
    EXPECT_EQ(MarkPassed(result, MarkVerhaltenPair), !failed(7));
}

// Ten errors still pass and eleven fail. Pairs sum their errors, so 6 + 5 = 11 fails the
// navigation pair while 6 + 4 = 10 passes, and eleven on subject 3 alone fails it under the single
// entry 3. One or two failures keep the exam passed; three fail it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExamVerdict,
    ::testing::Values(
        ExamCase{"noErrors", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, true},
        ExamCase{"tenErrorsPass", {10, 10, 0, 10, 0, 10, 10, 10, 0}, {}, true},
        ExamCase{"elevenErrorsFail", {11, 0, 0, 0, 0, 0, 0, 0, 0}, {0}, true},
        ExamCase{"navigationPairOnItsSum", {0, 0, 0, 6, 5, 0, 0, 0, 0}, {3}, true},
        ExamCase{"navigationPairTenPasses", {0, 0, 0, 6, 4, 0, 0, 0, 0}, {}, true},
        ExamCase{"navigationAloneFailsThePairOnce", {0, 0, 0, 11, 0, 0, 0, 0, 0}, {3}, true},
        ExamCase{"otherPairOnItsSum", {0, 0, 0, 0, 0, 0, 0, 5, 6}, {7}, true},
        ExamCase{"twoFailedStillPass", {11, 0, 0, 0, 0, 0, 12, 0, 0}, {0, 6}, true},
        ExamCase{"threeFailedFail", {0, 11, 0, 0, 0, 11, 0, 0, 11}, {1, 5, 7}, false},
        ExamCase{"listOrderSinglesThenPairs", {0, 0, 0, 6, 5, 0, 20, 20, 0}, {6, 3, 7}, false},
        ExamCase{"allFailed", {40, 40, 0, 20, 5, 40, 40, 20, 20}, {0, 1, 5, 6, 3, 7}, false}),
    [](const ::testing::TestParamInfo<ExamCase>& info) { return info.param.name; });

TEST(ExamEvaluation, UnansweredPositionsCountAsErrors)
{
    // Flugfunk: 25 right, 5 wrong, 10 never answered: 15 errors.
    std::vector<ANALYSE_STRUCT> totals = Answered({0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The braces fill wrong, right and asked in that order. Answered keeps only the 30 answers
    // given, so the sums show 225 - 10 = 215 answered against a quota total of 225.
    totals[0] = {5, 25, 2};
    const ExamResult result = EvaluateExam(totals, ExamQuotas);
    const ResultColumn& funk = result.table.columns[0];
    EXPECT_EQ(funk.right, 25);
    EXPECT_EQ(funk.wrong, 15);
    EXPECT_EQ(funk.asked, 2);
    EXPECT_EQ(funk.answered, 30);
    EXPECT_EQ(funk.quota, 40);
    EXPECT_EQ(result.unanswered, 10);
    EXPECT_EQ(result.failedSubjects, std::vector<int32_t>{0});
    EXPECT_EQ(result.table.sums.wrong, 15);
    EXPECT_EQ(result.table.sums.answered, 215);
    EXPECT_EQ(result.table.sums.quota, 225);
    EXPECT_EQ(result.table.sums.asked, 2);
}

TEST(ExamEvaluation, ExamStoppedBeforeAnyAnswerFailsEverySubject)
{
    // With nothing answered, every quota position becomes an error, 225 in all, so each column's
    // wrong equals its quota; subject 2, with a quota of zero, stays all zeros.
    const ExamResult result = EvaluateExam(std::vector<ANALYSE_STRUCT>(9), ExamQuotas);
    EXPECT_EQ(result.failedSubjects, (std::vector<int32_t>{0, 1, 5, 6, 3, 7}));
    EXPECT_EQ(result.unanswered, 225);
    EXPECT_FALSE(result.passed);
    for (std::size_t s = 0; s < 9; ++s) {
        const ResultColumn& c = result.table.columns[s];
        EXPECT_EQ(c.right + c.wrong, c.quota) << s;
        EXPECT_EQ(c.answered, 0) << s;
    }
    const ResultColumn& pyro = result.table.columns[2];
    EXPECT_EQ(pyro.right + pyro.wrong + pyro.asked + pyro.answered + pyro.quota, 0);
}

TEST(ExamEvaluation, PyrotechnikIsNeverJudged)
{
    // Even with errors on record it neither fails nor gets a mark.
    std::vector<ANALYSE_STRUCT> totals = Answered({0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 30 wrong against a quota of zero would fail any judged subject under the ten-error rule.
    totals[2] = {30, 0, 0};
    const ExamResult result = EvaluateExam(totals, ExamQuotas);
    EXPECT_TRUE(result.failedSubjects.empty());
    for (const ExamMark& mark : result.marks)
        EXPECT_NE(mark.index, 2);
}

TEST(LearningUnitResult, AnsweredIsRightPlusWrongAndSumsCoverAllSubjects)
{
    std::vector<ANALYSE_STRUCT> totals(9);
    std::vector<int32_t> quotas(9);
    for (int32_t s = 0; s < 9; ++s) {
        totals[static_cast<std::size_t>(s)] = {s, 2 * s, 1};
        quotas[static_cast<std::size_t>(s)] = 10 + s;
    }
    // Unlike EvaluateExam, no unanswered positions are added, so subject 0 keeps 0 wrong against a
    // quota of 10. Sums cover all nine subjects: right 2 * 36 = 72, wrong 36, answered 108, quota
    // 9 * 10 + 36 = 126.
    const ResultTable table = LearningUnitTable(totals, quotas);
    ASSERT_EQ(table.columns.size(), 9u);
    for (int32_t s = 0; s < 9; ++s) {
        const ResultColumn& c = table.columns[static_cast<std::size_t>(s)];
        EXPECT_EQ(c.right, 2 * s);
        EXPECT_EQ(c.wrong, s);
        EXPECT_EQ(c.answered, 3 * s);
        EXPECT_EQ(c.quota, 10 + s);
    }
    EXPECT_EQ(table.sums.right, 72);
    EXPECT_EQ(table.sums.wrong, 36);
    EXPECT_EQ(table.sums.asked, 9);
    EXPECT_EQ(table.sums.answered, 108);
    EXPECT_EQ(table.sums.quota, 126);
}

} // namespace
