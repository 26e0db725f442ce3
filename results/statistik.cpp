/*
 * The statistics window: the constructor sets up the form, a tab bar with "Gesamt" and then one
 * tab per subject, and the fixed headings of both result grids. ShowLearningUnitResult reads each
 * subject's totals and quota from the main window's engine and has LearningUnitTable turn them
 * into a ResultTable. That table fills the grids and the stacked bars. The line chart and the bar
 * charts are built only on first use, each guarded by a pointer that stays null until then. A
 * program-driven show selects tab 0 and redraws. Closing emits Closed, hides the result view,
 * re-enables the value and axis menus and clears ShownResult.
 */
#include "statistik.h"

#include "ui_statistik.h"

#include "catalogue.h"
#include "constants.h"
#include "deferredchartview.h"
#include "hints.h"
#include "mainwindowstate.h"
#include "qengine.h"
#include "screen.h"
#include "textconversion.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLineSeries>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedBarSeries>
#include <QValueAxis>

// Pictures compiled into a static library are registered by hand.
static void RegisterStatistikPictures()
{
    // Kept outside any namespace, because Q_INIT_RESOURCE must not be used inside one.
    Q_INIT_RESOURCE(statistik);
}

using namespace riredudod;

namespace {

// Rows 1 to 5 of column 0, in the same order as the values WriteResultTable writes: right, wrong,
// asked, answered, quota.
const char* const RowHeadings[] = {"Richtig", "Falsch", "Erfragt", "Gesamt", "Fragen"};

const QColor Red(0xFF, 0, 0);
const QColor Green(0, 0x80, 0);
const QColor Navy(0, 0, 0x80);

// Reuses a cell's existing item so that repeated writes do not replace it; a new item passes to
// the grid, which owns it from then on.
void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    grid->setItem(row, column, item);
}

// SetCell has just made sure the item exists, so it can be dereferenced here; the button brush
// sets headings apart from values.
void SetFixedCell(QTableWidget* grid, int row, int column, const QString& text)
{
    SetCell(grid, row, column, text);
    grid->item(row, column)->setBackground(grid->palette().button());
}

// Rows share the grid's height, so the table keeps its shape on a scaled screen.
void ShapeGrid(QTableWidget* grid)
{
    // Without a minimum of 1, the default minimum section size would stop stretched rows from
    // shrinking on a small scaled grid.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The series is parented to the chart and added to it; axes are attached later, in
// SetUpCurveChart.
QLineSeries* AddLine(QChart* chart, const char* name, const QString& title, const QColor& colour)
{
    auto* series = new QLineSeries(chart);
    series->setObjectName(QString::fromLatin1(name));
    series->setName(title);
    QPen pen(colour);
    pen.setWidth(2);
    series->setPen(pen);
    series->setPointsVisible(true);
    series->setMarkerSize(2);
    chart->addSeries(series);
    return series;
}

// Gives each axis the same bold 13-pixel Arial title font; the caller sets the title text.
QValueAxis* AddAxis(QChart* chart, Qt::Alignment side)
{
    auto* axis = new QValueAxis(chart);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    axis->setTitleFont(font);
    axis->setTitleBrush(Qt::black);
    chart->addAxis(axis, side);
    return axis;
}

} // namespace

TFPStatistik::TFPStatistik(const MainWindowState* mainWindow, QWidget* owner)
    : QMainWindow(owner), ui(std::make_unique<Ui::TFPStatistik>()), MainWindow(mainWindow)
{
    // Before the form, whose legends and marks are among them.
    RegisterStatistikPictures();
    // The pictures must be registered before this call, as the comment above says, or the form's
    // icons load empty.
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Only closing the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Tab 0 shows all subjects, tab s + 1 subject s.
    ui->TTopics->addTab(QStringLiteral("Gesamt"));
    for (const SubjectInfo& subject : Subjects())
        ui->TTopics->addTab(QString::fromUtf8(subject.caption));
    ui->TTopics->setDrawBase(false);
    ui->TTopics->setExpanding(false);
    // All ten tabs in one row, as flat buttons, whatever font the desktop substitutes.
    ui->TTopics->setUsesScrollButtons(false);
    ui->TTopics->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 3px 4px; border: 1px solid transparent; }"
                       "QTabBar::tab:selected { border: 1px solid palette(dark); background: palette(midlight); }"));
    ui->TTopics->setFocus();
    ui->ExamBox->raise();

    ScaleForScreen(this);
    // Fixed size: the window takes the layout's size hint after scaling and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    ShapeGrid(ui->ErgebnisGrid);
    ShapeGrid(ui->SumGrid);
    // Column 0 holds the row headings, so subject id n gets column n + 1; the corner cell at row
    // 0, column 0 stays blank.
    for (int row = 1; row <= 5; ++row)
        SetFixedCell(ui->ErgebnisGrid, row, 0, QString::fromLatin1(RowHeadings[row - 1]));
    SetFixedCell(ui->ErgebnisGrid, 0, 0, QString());
    for (const SubjectInfo& subject : Subjects())
        SetFixedCell(ui->ErgebnisGrid, 0, subject.id + 1, QString::fromUtf8(subject.gridHeading));
    SetFixedCell(ui->SumGrid, 0, 0, QStringLiteral("Summe"));

    connect(ui->TTopics, &QTabBar::currentChanged, this, &TFPStatistik::TTopicsChange);
    connect(ui->MLernEinheiten, &QAction::triggered, this, &TFPStatistik::MLernEinheitenClick);
    connect(ui->MTage, &QAction::triggered, this, &TFPStatistik::MTageClick);
    connect(ui->MAbsolut, &QAction::triggered, this, &TFPStatistik::MAbsolutClick);
    connect(ui->MRelativ, &QAction::triggered, this, &TFPStatistik::MRelativClick);
    connect(ui->BClose, &QPushButton::clicked, this, &TFPStatistik::BCloseClick);
    connect(ui->MBeenden, &QAction::triggered, this, &TFPStatistik::MBeendenClick);
    connect(ui->NeuesProfil1, &QAction::triggered, this, &TFPStatistik::NeuesProfil1Click);
    SetShowHint(this, false);
}

TFPStatistik::~TFPStatistik() = default;

void TFPStatistik::SetProfileWindow(QWidget* window)
{
    ProfileWindow = window;
}

void TFPStatistik::AddQuestionCount(int32_t count)
{
    QuestionCounts.push_back(count);
}

void TFPStatistik::SetUpCurveChart()
{
    // SChartFalse stays null until the first call, so the chart is built only once.
    if (SChartFalse)
        return;
    QChart* chart = ui->SChart->chart();
    chart->legend()->hide();
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(Navy);
    chart->setTitle(QStringLiteral("Lernkurve : Gesamt"));
    SChartFalse = AddLine(chart, "SChartFalse", QStringLiteral("Falsche Antworten"), Red);
    SChartCorrect = AddLine(chart, "SChartCorrect", QStringLiteral("Richtige Antworten"), Green);
    SDiff = AddLine(chart, "SDiff", QStringLiteral("Differenz"), Green);
    SChartLeftAxis = AddAxis(chart, Qt::AlignLeft);
    // The left axis starts at a fixed 0 to 220.
    SChartLeftAxis->setRange(0, 220);
    SChartBottomAxis = AddAxis(chart, Qt::AlignBottom);
    SChartBottomAxis->setTitleText(QStringLiteral("Lern-Einheit"));
    SChartLeftAxis->setLabelFormat(QStringLiteral("%.0f"));
    SChartBottomAxis->setLabelFormat(QStringLiteral("%.0f"));
    // All three series share both axes, so their points line up on one scale.
    for (QLineSeries* series : {SChartFalse, SChartCorrect, SDiff}) {
        series->attachAxis(SChartBottomAxis);
        series->attachAxis(SChartLeftAxis);
    }
    // Must come after the series exist, because it chooses among them.
    ShowValueMode();
}

void TFPStatistik::SetUpBarCharts()
{
    // Bars[0].chart is set only at the end of the first run, so a repeat call returns at once.
    if (Bars[0].chart)
        return;
    // The order matches Bars: entry 0 is all subjects, entry s + 1 is subject s.
    const std::pair<DeferredChartView*, const char*> charts[] = {
        {ui->CAll, "CAll"},     {ui->CFunk, "CFunk"},   {ui->CTech, "CTech"},   {ui->CPyro, "CPyro"},
        {ui->CNav, "CNav"},     {ui->CNAuf, "CNAuf"},   {ui->CMeteo, "CMeteo"}, {ui->CRecht, "CRecht"},
        {ui->CVerh, "CVerh"},   {ui->CLeist, "CLeist"}};
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        const auto& [host, name] = charts[i];
        QChart* chart = host->chart();
        chart->legend()->hide();
        chart->setBackgroundBrush(Qt::white);
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins());
        auto* series = new QStackedBarSeries(chart);
        auto* wrong = new QBarSet(QString(), series);
        wrong->setObjectName(QString::fromLatin1(name) + QStringLiteral("False"));
        wrong->setColor(Red);
        wrong->setBorderColor(Red);
        auto* right = new QBarSet(QString(), series);
        right->setObjectName(QString::fromLatin1(name) + QStringLiteral("Right"));
        right->setColor(Green);
        right->setBorderColor(Green);
        // The wrong set is appended first, so it is drawn at the bottom of the stack.
        series->append(wrong);
        series->append(right);
        series->setBarWidth(1.0);
        chart->addSeries(series);
        // A single hidden category holds the one bar; a bar width of 1.0 fills that category's
        // full width.
        auto* categories = new QBarCategoryAxis(chart);
        categories->append(QStringLiteral("1"));
        categories->setVisible(false);
        chart->addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        auto* axis = new QValueAxis(chart);
        axis->setVisible(false);
        // This range is only a placeholder: SetBarValues replaces it with the unit's quota.
        axis->setRange(0, 1);
        chart->addAxis(axis, Qt::AlignLeft);
        series->attachAxis(axis);
        host->view()->setInteractive(false);
        Bars[i] = {host, wrong, right, axis};
    }
}

void TFPStatistik::SetHistory(SAVEANALYSE_STRUCT history)
{
    // The argument is taken by value, so its parts are moved in rather than copied.
    ProfileName = std::move(history.profileName);
    ProfileDate = std::move(history.profileDate);
    History = std::move(history.history);
}

void TFPStatistik::ShowResultView(const QString& caption, bool learningUnit)
{
    ui->ExamBox->show();
    // These menus stay disabled while the result view shows; FormClose enables them again.
    ui->MWerte->menuAction()->setEnabled(false);
    ui->MXAchse->menuAction()->setEnabled(false);
    ui->ExamBox->setTitle(caption);
    ui->LearnResultBox->setVisible(learningUnit);
    const QEngine* engine = MainWindow ? MainWindow->Engine() : nullptr;
    // Records the profile that is current now, taken from the engine when it exists, so that a
    // later profile change does not redirect the reports.
    ResultProfileName = engine ? engine->analyse->save.profileName : ProfileName;
    ResultProfileFolder = MainWindow ? MainWindow->ProfileFolder() : QString();
}

void TFPStatistik::ReadSubjectTotals(std::vector<ANALYSE_STRUCT>& totals, std::vector<int32_t>& quotas) const
{
    // Both vectors are sized and zeroed first, so with no engine the caller still gets
    // SubjectCount zero entries.
    totals.assign(SubjectCount, ANALYSE_STRUCT{});
    quotas.assign(SubjectCount, 0);
    QEngine* engine = MainWindow ? MainWindow->Engine() : nullptr;
    if (!engine)
        return;
    for (int32_t s = 0; s < SubjectCount; ++s) {
        // GetSubjectTotals and GetQuota read the selected subject, so selecting must come first;
        // the engine is left on the last subject.
        engine->SelectSubject(s);
        totals[static_cast<std::size_t>(s)] = engine->GetSubjectTotals();
        quotas[static_cast<std::size_t>(s)] = engine->GetQuota();
    }
}

void TFPStatistik::WriteResultTable(const ResultTable& table)
{
    auto writeColumn = [](QTableWidget* grid, int column, const ResultColumn& values) {
        const int32_t rows[] = {values.right, values.wrong, values.asked, values.answered, values.quota};
        for (int row = 1; row <= 5; ++row)
            SetCell(grid, row, column, QString::number(rows[row - 1]));
    };
    // Columns beyond SubjectCount are ignored. For example, right = 12 and wrong = 3 put "12" in
    // row 1 and "3" in row 2 of column s + 1.
    for (std::size_t s = 0; s < table.columns.size() && s < SubjectCount; ++s)
        writeColumn(ui->ErgebnisGrid, static_cast<int>(s) + 1, table.columns[s]);
    // The sums go to column 0 of SumGrid, below its "Summe" heading.
    writeColumn(ui->SumGrid, 0, table.sums);
}

void TFPStatistik::ShowLearningUnitResult()
{
    ShowResultView(QStringLiteral("Ergebnis der letzten Lern-Einheit"), true);
    std::vector<ANALYSE_STRUCT> totals;
    std::vector<int32_t> quotas;
    ReadSubjectTotals(totals, quotas);
    const ResultTable table = LearningUnitTable(totals, quotas);
    WriteResultTable(table);
    // Column s goes to subject s's bar, and the sums go to subject -1, the combined bar at
    // Bars[0].
    for (std::size_t s = 0; s < table.columns.size(); ++s)
        SetSubjectBars(static_cast<int32_t>(s), table.columns[s].wrong, table.columns[s].right, table.columns[s].quota);
    SetSubjectBars(-1, table.sums.wrong, table.sums.right, table.sums.quota);
    ShownResult = ResultKind::LearningUnit;
}

TFPStatistik::SubjectBar TFPStatistik::BarOf(int32_t subject)
{
    // Outside -1 to SubjectCount - 1, the result is a bar with a null chart, which SetSubjectBars
    // ignores.
    if (subject < -1 || subject >= SubjectCount)
        return {};
    SetUpBarCharts();
    // For example, subject 2 maps to Bars[3], and -1 maps to Bars[0].
    return Bars[static_cast<std::size_t>(subject + 1)];
}

void TFPStatistik::SetSubjectBars(int32_t subject, int32_t wrong, int32_t right, int32_t quota)
{
    const SubjectBar bar = BarOf(subject);
    if (bar.chart)
        SetBarValues(bar, wrong, right, quota);
}

void TFPStatistik::SetBarValues(const SubjectBar& bar, int32_t wrong, int32_t right, int32_t quota)
{
    // A bar reaches the top when every position of the unit was answered.
    bar.axis->setRange(0, quota);
    // Each set is emptied and given a single value. For example, quota 20, wrong 4 and right 10
    // give a stack that reaches 14 of the axis's 20.
    for (const auto& [set, value] : {std::pair{bar.wrong, wrong}, std::pair{bar.right, right}}) {
        set->remove(0, set->count());
        set->append(value);
    }
}

QString TFPStatistik::SubjectDisplayName(int32_t subject)
{
    // An index outside 0 to SubjectCount - 1 yields an empty string.
    if (subject < 0 || subject >= SubjectCount)
        return QString();
    return QString::fromUtf8(Subjects()[static_cast<std::size_t>(subject)].examName);
}

void TFPStatistik::FormShow()
{
    {
        // Selecting the tab must not draw the curve a second time.
        const QSignalBlocker blocker(ui->TTopics);
        ui->TTopics->setCurrentIndex(0);
    }
    Redraw();
    // ProfileName is stored as Windows-1252, so it is converted before it is shown.
    setWindowTitle(QStringLiteral("Lernverlauf für ") + FromCp1252(ProfileName));
}

void TFPStatistik::TTopicsChange()
{
    Redraw();
}

void TFPStatistik::FormClose()
{
    // Emitted first, so the main window is usable again even before the view is reset.
    emit Closed();
    ui->ExamBox->hide();
    ui->MWerte->menuAction()->setEnabled(true);
    ui->MXAchse->menuAction()->setEnabled(true);
    ShownResult = ResultKind::None;
}

void TFPStatistik::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimized window;
    // only program-driven shows reset the tab and redraw.
    if (!event->spontaneous())
        FormShow();
}

void TFPStatistik::closeEvent(QCloseEvent* event)
{
    // Every close goes through FormClose, so the result view is always reset before the window
    // hides.
    FormClose();
    event->accept();
}
