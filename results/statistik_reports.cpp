#include "statistik.h"

#include "ui_statistik.h"

#include "clock.h"
#include "constants.h"
#include "messagebox.h"
#include "reportfile.h"
#include "screen.h"
#include "textconversion.h"

#include <exception>

using namespace riredudod;

namespace {

// The report files' names: the profile name followed by these.
const QString LearningReportEnding = QStringLiteral("-Lernverlauf.rtf");
const QString ExamReportEnding = QStringLiteral("-Prüfung.rtf");

ReportColumn GridColumn(const QTableWidget* grid, int column)
{
    auto cell = [grid, column](int row) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    return {cell(0), {cell(1), cell(2), cell(3), cell(4)}};
}

} // namespace

// File names are UTF-8, the stored name Windows-1252.
QString TFPStatistik::LearningReportPath() const
{
    return ResultProfileFolder + QLatin1Char('/') + FromCp1252(ResultProfileName) + LearningReportEnding;
}

QString TFPStatistik::ExamReportPath() const
{
    return ResultProfileFolder + QLatin1Char('/') + FromCp1252(ResultProfileName) + ExamReportEnding;
}

bool TFPStatistik::WriteReport()
{
    if (ShownResult == ResultKind::None)
        return true;
    const bool exam = ShownResult == ResultKind::Exam;
    const QString path = exam ? ExamReportPath() : LearningReportPath();
    const QString fileName = FromCp1252(ResultProfileName) + (exam ? ExamReportEnding : LearningReportEnding);
    ReportStatus status = ReportStatus::CannotWrite;
    try {
        if (exam) {
            status = WriteExamReport(path, ui->ExamOutput->toPlainText().split(QLatin1Char('\n')));
        } else {
            // Date and time of the moment the report is written.
            std::vector<ReportColumn> subjects;
            for (int column = 1; column <= SubjectCount; ++column)
                subjects.push_back(GridColumn(ui->ErgebnisGrid, column));
            const ReportBlock block =
                LearningReportBlock(TodayText(), NowTimeText(), subjects, GridColumn(ui->SumGrid, 0));
            status = AppendLearningReport(path, block.paragraphs, block.tabStops);
        }
    } catch (const std::exception&) {
        status = ReportStatus::CannotWrite;
    }
    switch (status) {
    case ReportStatus::Written:
        return true;
    case ReportStatus::CannotOpen:
        MessageBox(QStringLiteral("Speichern ist nicht möglich. Biete schließen Sie erst die Datei : ") + fileName,
                   QStringLiteral("Fehler !"), MessageButtons::Ok, MessageIcon::None, this);
        return false;
    case ReportStatus::NotRtf:
        // No later try can change that, and the unit's figures are in the profile already, so
        // the view closes as after a written report.
        MessageBox(QStringLiteral("Die Datei ") + fileName +
                       QStringLiteral(" ist kein RTF-Dokument. Sie bleibt unverändert, "
                                      "der Bericht wird nicht gespeichert."),
                   QStringLiteral("Fehler !"), MessageButtons::Ok, MessageIcon::None, this);
        return true;
    case ReportStatus::CannotWrite:
        break;
    }
    MessageBox(QStringLiteral("Konnte in ") + path + QStringLiteral(" nicht schreiben!"),
               QString::fromLatin1(ErrorCaption), MessageButtons::Ok, MessageIcon::Error, this);
    return false;
}

void TFPStatistik::CloseResult()
{
    close();
    if (ProfileWindow)
        ProfileWindow->hide();
}

void TFPStatistik::BCloseClick()
{
    // On a failed report the result view stays, so the user can try again.
    if (WriteReport())
        CloseResult();
}

void TFPStatistik::MBeendenClick()
{
    if (!ui->ExamBox->isHidden())
        BCloseClick();
    else
        CloseResult();
}

void TFPStatistik::NeuesProfil1Click()
{
    if (!ProfileWindow)
        return;
    const QPoint place = pos() + QPoint(254, 50);
    if (ProfileWindow->isVisible()) {
        PlaceWindow(ProfileWindow, place);
        ProfileWindow->hide();
        return;
    }
    // Placed after showing, since the profile window centres itself when first shown.
    ProfileWindow->show();
    PlaceWindow(ProfileWindow, place);
}
