/*
 * Builds the result table by copying each subject's totals into a column and summing them;
 * EvaluateExam reuses that table, adds each subject's unanswered quota positions to its wrong
 * count and judges the subjects. Four subjects are judged alone, while Navigation with NavAufgabe
 * and Verhalten with Leistung are summed into pairs judged against the same limit; the exam fails
 * once FailedSubjectsForFail failures gather.
 */
#include "examrules.h"

#include "constants.h"

namespace riredudod {

namespace {

void AddTo(ResultColumn& sums, const ResultColumn& column)
{
    sums.right += column.right;
    sums.wrong += column.wrong;
    sums.asked += column.asked;
    sums.answered += column.answered;
    sums.quota += column.quota;
}

int32_t QuotaOf(const std::vector<int32_t>& quotas, std::size_t subject)
{
    // Subjects beyond the quotas list get quota 0, so an exam counts none of their positions as
    // unanswered.
    return subject < quotas.size() ? quotas[subject] : 0;
}

} // namespace

ResultTable LearningUnitTable(const std::vector<ANALYSE_STRUCT>& totals, const std::vector<int32_t>& quotas)
{
    ResultTable table;
    for (std::size_t s = 0; s < totals.size(); ++s) {
        ResultColumn column;
        column.right = totals[s].right;
        column.wrong = totals[s].wrong;
        column.asked = totals[s].asked;
        column.answered = column.right + column.wrong;
        column.quota = QuotaOf(quotas, s);
        AddTo(table.sums, column);
        table.columns.push_back(column);
    }
    return table;
}

ExamResult EvaluateExam(const std::vector<ANALYSE_STRUCT>& totals, const std::vector<int32_t>& quotas)
{
    ExamResult result;
    result.table = LearningUnitTable(totals, quotas);
    // Reset because the loop below adds each column again after its unanswered positions have been
    // added to wrong.
    result.table.sums = ResultColumn{};
    int32_t navigationErrors = 0;
    int32_t verhaltenErrors = 0;
    for (std::size_t s = 0; s < result.table.columns.size(); ++s) {
        ResultColumn& column = result.table.columns[s];
        // Example: quota 20 with 15 answered gives 5 unanswered, counted as errors in this column
        // and in result.unanswered.
        const int32_t unanswered = column.quota - column.answered;
        column.wrong += unanswered;
        result.unanswered += unanswered;
        AddTo(result.table.sums, column);
        switch (static_cast<int32_t>(s)) {
        case Navigation:
        case NavAufgabe:
            navigationErrors += column.wrong;
            break;
        case Verhalten:
        case Leistung:
            verhaltenErrors += column.wrong;
            break;
        case Flugfunk:
        case Technik:
        case Meteorologie:
        case Luftrecht: {
            // Example: 10 wrong passes, 11 fails, with SubjectErrorLimit 10.
            const bool passed = column.wrong <= SubjectErrorLimit;
            if (!passed)
                result.failedSubjects.push_back(static_cast<int32_t>(s));
            result.marks.push_back({static_cast<int32_t>(s), passed});
            break;
        }
        default:
            // Pyrotechnik is not part of the exam: it is never judged.
            break;
        }
    }
    const bool navigationPassed = navigationErrors <= SubjectErrorLimit;
    if (!navigationPassed)
        result.failedSubjects.push_back(Navigation);
    result.marks.push_back({MarkNavigationPair, navigationPassed});
    const bool verhaltenPassed = verhaltenErrors <= SubjectErrorLimit;
    if (!verhaltenPassed)
        result.failedSubjects.push_back(Verhalten);
    result.marks.push_back({MarkVerhaltenPair, verhaltenPassed});

    // With FailedSubjectsForFail 3, two failures still pass and three fail.
    result.passed = static_cast<int32_t>(result.failedSubjects.size()) < FailedSubjectsForFail;
    result.marks.push_back({MarkExam, result.passed});
    return result;
}

} // namespace riredudod
