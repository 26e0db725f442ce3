#pragma once
#include "examrules.h"
#include "reporttext.h"
#include "structs.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DeferredChartView;
class QBarSet;
class QLineSeries;
class QValueAxis;

namespace riredudod {
class MainWindowState;
}

namespace Ui {
class TFPStatistik;
}

// The statistics window: learning curves, and over them the result of the last unit or exam.
class TFPStatistik : public QMainWindow {
    Q_OBJECT

public:
    // The results are read from the main window's engine; without its state there is none.
    explicit TFPStatistik(const riredudod::MainWindowState* mainWindow = nullptr, QWidget* owner = nullptr);
    ~TFPStatistik() override;
    // The window that "Neues Profil" shows and hides, and closing the result view hides.
    void SetProfileWindow(QWidget* window);
    // The question count of the catalogue's next subject, for the curves in percent.
    void AddQuestionCount(int32_t count);

    // Learning history and the learning-unit result.
    void SetHistory(SAVEANALYSE_STRUCT history);
    // Fill the result view from the main window's engine; the engine is left with the last
    // subject selected.
    void ShowLearningUnitResult();
    // The exam's evaluation in the result view; the wrong answers it lists are taken off the
    // engine's repeat lists, and the engine is left with the last subject selected.
    void ShowExamResult();

    // Reached only by the tests (tests/support/statistik_testing.h): the form, the charts'
    // parts, state and the handlers they drive.
    struct Testing;

signals:
    // The window was closed: the main window, disabled while it shows, is usable again.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the result view shows; the reports follow it, not the main window's mode.
    enum class ResultKind { None, LearningUnit, Exam };

    // One stacked bar: the wrong answers at the bottom, the right ones on top.
    struct SubjectBar {
        DeferredChartView* chart = nullptr;
        QBarSet* wrong = nullptr;
        QBarSet* right = nullptr;
        QValueAxis* axis = nullptr;
    };

    // subject -1 is all subjects together; any other number outside 0 to 8 does nothing.
    void SetSubjectBars(int32_t subject, int32_t wrong, int32_t right, int32_t quota);
    void SetBarValues(const SubjectBar& bar, int32_t wrong, int32_t right, int32_t quota);
    static QString SubjectDisplayName(int32_t subject);
    void FormShow();
    void TTopicsChange();
    void FormClose();

    // Exam evaluation.
    void SetResultIcon(int32_t index, bool passed);
    // The verdict with its overall mark, the unanswered count and the wrong answers.
    void ExamResultText(const riredudod::ExamResult& result);
    // Takes the wrongly answered questions off the engine's repeat lists.
    std::vector<riredudod::WrongAnswerGroup> ListWrongAnswers();

    // Learning curves.
    void Redraw();
    void CurveByUnit(int tab);
    void CurveByDay(int tab);
    void MLernEinheitenClick();
    void MTageClick();
    void MAbsolutClick();
    void MRelativClick();

    // Reports.
    void BCloseClick();
    void MBeendenClick();
    void NeuesProfil1Click();
    QString LearningReportPath() const;
    QString ExamReportPath() const;

    // The bar of a subject, -1 for all; none outside -1 to 8.
    SubjectBar BarOf(int32_t subject);

    // The charts are filled when first needed, so they do not slow the program's start.
    void SetUpCurveChart();
    void SetUpBarCharts();
    // The series and the left-axis title of the ticked value mode.
    void ShowValueMode();
    void DrawCurve(int tab, bool byDay);
    void ShowResultView(const QString& caption, bool learningUnit);
    // Each subject's totals and quota from the main window's engine, selecting each in turn.
    void ReadSubjectTotals(std::vector<ANALYSE_STRUCT>& totals, std::vector<int32_t>& quotas) const;
    void WriteResultTable(const riredudod::ResultTable& table);
    // Writes the report of the result shown; false when the result view should stay so that
    // the user can try again.
    bool WriteReport();
    void CloseResult();

    std::unique_ptr<Ui::TFPStatistik> ui;
    // The curve chart's parts, built when the curve is first drawn.
    QLineSeries* SChartFalse = nullptr;
    QLineSeries* SChartCorrect = nullptr;
    QLineSeries* SDiff = nullptr;
    QValueAxis* SChartLeftAxis = nullptr;
    QValueAxis* SChartBottomAxis = nullptr;

    std::string ProfileName; // Windows-1252, as stored in the profile file
    std::string ProfileDate;
    std::vector<std::vector<SAVEDATA_STRUCT>> History;
    // Per subject, the number of questions of the loaded catalogue; appended once at start.
    std::vector<int32_t> QuestionCounts;
    ResultKind ShownResult = ResultKind::None;
    // The profile whose unit the result view shows; its reports go to that profile, even when
    // another profile is chosen while the view is open.
    std::string ResultProfileName;
    // The folder of the profile file the program loaded: the reports' paths never follow the
    // name read out of that file.
    QString ResultProfileFolder;

    // Index 0 is all subjects, index s + 1 subject s.
    std::array<SubjectBar, 10> Bars;
    const riredudod::MainWindowState* MainWindow = nullptr;
    QPointer<QWidget> ProfileWindow;
};
