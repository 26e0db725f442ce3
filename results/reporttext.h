#pragma once
// The texts of the result view and the reports: the learning report's block and the exam's
// result text.
#include "rtf.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace riredudod {

// One column of the result table as the grid shows it: its heading and the rows
// "Richtig", "Falsch", "Erfragt" and "Gesamt".
struct ReportColumn {
    QString heading;
    std::array<QString, 4> values;
};

// The block one learning unit adds to the learning report: its paragraphs and the tab stops
// that set each value under its heading and each sum under its column.
struct ReportBlock {
    QStringList paragraphs;
    std::vector<TabStops> tabStops;
};
ReportBlock LearningReportBlock(const QString& date, const QString& time, const std::vector<ReportColumn>& subjects,
                                const ReportColumn& sums);

// A wrongly answered question of an exam and its right answer: answerIndex 0 to 3 names an
// answer text, 4 is "no answer", -1 an unknown key whose answer is not listed.
struct WrongAnswer {
    QString question;
    int32_t answerIndex = -1;
    std::array<QString, 4> answers;
};

struct WrongAnswerGroup {
    QString subjectName;
    std::vector<WrongAnswer> questions;
};

// The exam's result text, line by line: the verdict, the unanswered count, the wrong answers
// (only when a subject failed) and the rules.
QStringList ExamResultLines(bool passed, int32_t unanswered, bool anySubjectFailed,
                            const std::vector<WrongAnswerGroup>& wrongAnswers);

} // namespace riredudod
