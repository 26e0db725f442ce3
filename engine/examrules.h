#pragma once
// The numbers of the result view: the result table of a learning unit or an exam, and the
// exam's pass rules. Plain rules over the engine's totals, so a test reaches them without a window.
#include "structs.h"

#include <cstdint>
#include <vector>

namespace riredudod {

// A subject, or a merged pair, passes with at most this many errors.
inline constexpr int32_t SubjectErrorLimit = 10;
// This many failed subjects fail the whole exam.
inline constexpr int32_t FailedSubjectsForFail = 3;

// One column of the result table: the rows "Richtig" to "Fragen".
struct ResultColumn {
    int32_t right = 0;
    int32_t wrong = 0;
    int32_t asked = 0;
    int32_t answered = 0;
    int32_t quota = 0;
};

struct ResultTable {
    std::vector<ResultColumn> columns; // one per subject, in SubjectIndex order
    ResultColumn sums;
};

// The mark images of the exam, by the index the window's mark row uses.
enum ExamMarkIndex : int32_t {
    MarkExam = -1,
    MarkFlugfunk = 0,
    MarkTechnik = 1,
    MarkNavigationPair = 4,
    MarkMeteorologie = 5,
    MarkLuftrecht = 6,
    MarkVerhaltenPair = 7,
};

struct ExamMark {
    int32_t index = MarkExam;
    bool passed = false;
};

struct ExamResult {
    ResultTable table; // "Falsch" includes the unanswered positions
    int32_t unanswered = 0;
    // Failed single subjects in subject order, then 3 for the navigation pair, then 7 for the other.
    std::vector<int32_t> failedSubjects;
    // Every mark with its state: the single subjects, the two pairs, then the whole exam.
    std::vector<ExamMark> marks;
    bool passed = false;
};

// A learning unit's table: wrong as the engine counts it, answered = right + wrong.
// totals and quotas are per subject; missing quotas count as 0.
ResultTable LearningUnitTable(const std::vector<ANALYSE_STRUCT>& totals, const std::vector<int32_t>& quotas);

// An exam's table and verdict: every position of the quota left unanswered is an error.
ExamResult EvaluateExam(const std::vector<ANALYSE_STRUCT>& totals, const std::vector<int32_t>& quotas);

} // namespace riredudod
