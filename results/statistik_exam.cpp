/*
 * Shows the exam result. Subject totals and quotas are read and evaluated, the resulting table is
 * written into the grid, and each subject's mark picture is set from the evaluation. When any
 * subject failed, the questions queued for repetition are collected per subject from the engine
 * and go into the verdict text. ShownResult is set last, which tells the report writer that an
 * exam is on screen.
 */
#include "statistik.h"

#include "ui_statistik.h"

#include "answercode.h"
#include "constants.h"
#include "mainwindowstate.h"
#include "picturefile.h"
#include "qengine.h"
#include "textconversion.h"

#include <QPixmap>

using namespace riredudod;

void TFPStatistik::ShowExamResult()
{
    ShowResultView(QStringLiteral("Prüfungsergebnis"), false);
    std::vector<ANALYSE_STRUCT> totals;
    std::vector<int32_t> quotas;
    ReadSubjectTotals(totals, quotas);
    const ExamResult result = EvaluateExam(totals, quotas);
    WriteResultTable(result.table);
    for (const ExamMark& mark : result.marks) {
        // The overall mark is skipped here; ExamResultText sets it from result.passed once the
        // text is written.
        if (mark.index != MarkExam)
            SetResultIcon(mark.index, mark.passed);
    }
    ExamResultText(result);
    ShownResult = ResultKind::Exam;
}

void TFPStatistik::SetResultIcon(int32_t index, bool passed)
{
    QLabel* image = nullptr;
    switch (index) {
    case MarkExam: image = ui->IAll; break;
    case MarkFlugfunk: image = ui->IFunk; break;
    case MarkTechnik: image = ui->ITech; break;
    case MarkNavigationPair: image = ui->INav; break;
    case MarkMeteorologie: image = ui->IMeteo; break;
    case MarkLuftrecht: image = ui->IRecht; break;
    case MarkVerhaltenPair: image = ui->IVerh; break;
    // Any other index has no label and leaves every picture unchanged.
    default: return;
    }
    // Without main window state the folder is empty, so the picture path begins at "/gfx/".
    const QString folder = MainWindow ? MainWindow->WorkFolder() : QString();
    // A missing or unreadable picture leaves the mark neutral; the evaluation goes on.
    const QImage mark = ReadPictureFile(folder + QStringLiteral("/gfx/") + QLatin1String(passed ? "1" : "0") +
                                        QLatin1String(BitmapEnding));
    image->setPixmap(mark.isNull() ? QPixmap(QStringLiteral(":/pictures/mark_neutral.png"))
                                   : QPixmap::fromImage(mark));
}

// The verdict is the evaluation's; the window only shows it.
void TFPStatistik::ExamResultText(const ExamResult& result)
{
    const bool anyFailed = !result.failedSubjects.empty();
    std::vector<WrongAnswerGroup> wrongAnswers;
    // Wrong answers are gathered only when some subject failed; otherwise an empty list goes to
    // the text.
    if (anyFailed)
        wrongAnswers = ListWrongAnswers();
    ui->ExamOutput->setPlainText(
        ExamResultLines(result.passed, result.unanswered, anyFailed, wrongAnswers).join(QLatin1Char('\n')));
    SetResultIcon(MarkExam, result.passed);
}

std::vector<WrongAnswerGroup> TFPStatistik::ListWrongAnswers()
{
    std::vector<WrongAnswerGroup> groups;
    QEngine* engine = MainWindow ? MainWindow->Engine() : nullptr;
    // Without an engine the list stays empty.
    if (!engine)
        return groups;
    for (int32_t s = 0; s < SubjectCount; ++s) {
        // A subject the engine cannot select is left out of the groups, but a selected subject
        // with no repeat questions still gets an empty group.
        if (!engine->SelectSubject(s))
            continue;
        WrongAnswerGroup group;
        group.subjectName = SubjectDisplayName(s);
        QDATA_STRUCT question;
        while (engine->PopRepeatQuestion(question)) {
            WrongAnswer wrong;
            wrong.question = FromCp1252(question.question);
            wrong.answerIndex = AnswerLetterToIndex(question.key1);
            for (std::size_t a = 0; a < wrong.answers.size(); ++a)
                wrong.answers[a] = FromCp1252(question.answers[a]);
            group.questions.push_back(std::move(wrong));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}
