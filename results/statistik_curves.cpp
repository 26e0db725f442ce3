#include "statistik.h"

#include "ui_statistik.h"

#include "constants.h"
#include "curves.h"
#include "messagebox.h"

#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace riredudod;

namespace {

// The values at x = 0, 1, 2, ..., replaced at once: point by point a long history redraws
// slowly. A long curve gets only the points that show in the chart's pixel columns.
void ReplacePoints(QLineSeries* series, const std::vector<double>& values, std::size_t columns)
{
    const std::vector<std::size_t> drawn = DrawnPositions(values, columns);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(drawn.size()));
    for (std::size_t x : drawn)
        points.append(QPointF(static_cast<double>(x), values[x]));
    series->replace(points);
}

// Ticks at a round step (1, 2 or 5 times a power of ten) from 0, about `ticks` of them.
void SetRoundTicks(QValueAxis* axis, double maximum, double ticks)
{
    const double rough = std::max(maximum, 1.0) / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double factor : {2.0, 5.0, 10.0}) {
        if (step >= rough)
            break;
        step = factor * power;
    }
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(std::max(step, 1.0));
}

} // namespace

void TFPStatistik::Redraw()
{
    const int tab = ui->TTopics->currentIndex();
    try {
        if (ui->MLernEinheiten->isChecked())
            CurveByUnit(tab);
        else if (ui->MTage->isChecked())
            CurveByDay(tab);
    } catch (const std::exception&) {
        // The window stays usable; the chart keeps what it had drawn.
        MessageBox(QStringLiteral("Die Lernkurve konnte nicht gezeichnet werden."), QString::fromLatin1(ErrorCaption),
                   MessageButtons::Ok, MessageIcon::Error, this);
    }
}

void TFPStatistik::CurveByUnit(int tab)
{
    DrawCurve(tab, false);
}

void TFPStatistik::CurveByDay(int tab)
{
    DrawCurve(tab, true);
}

void TFPStatistik::DrawCurve(int tab, bool byDay)
{
    SetUpCurveChart();
    ui->SChart->chart()->setTitle(QStringLiteral("Lernkurve : ") + ui->TTopics->tabText(tab));
    SChartBottomAxis->setTitleText(byDay ? QStringLiteral("Tag") : QStringLiteral("Lern-Einheit"));
    const LearningCurve curve = BuildLearningCurve(History, QuestionCounts, tab, byDay, ui->MRelativ->isChecked());
    // Both axes before the points: each change of an axis lays out every point again.
    const std::size_t points = std::max({curve.wrong.size(), curve.right.size(), curve.percent.size()});
    const double last = std::max<double>(1, static_cast<double>(points) - 1);
    SChartBottomAxis->setRange(0, last);
    SetRoundTicks(SChartBottomAxis, last, 8);
    SChartLeftAxis->setRange(0, curve.maximum);
    SetRoundTicks(SChartLeftAxis, curve.maximum, 5);
    // Point marks only while they can be told apart; beyond that they only cost painting time.
    const bool marks = static_cast<int>(points) <= ui->SChart->width() / 2;
    for (QLineSeries* series : {SChartFalse, SChartCorrect, SDiff})
        series->setPointsVisible(marks);
    const auto columns = static_cast<std::size_t>(std::max(ui->SChart->width(), 1));
    ReplacePoints(SChartFalse, curve.wrong, columns);
    ReplacePoints(SChartCorrect, curve.right, columns);
    ReplacePoints(SDiff, curve.percent, columns);
}

void TFPStatistik::MLernEinheitenClick()
{
    ui->MTage->setChecked(false);
    ui->MLernEinheiten->setChecked(true);
    Redraw();
}

void TFPStatistik::MTageClick()
{
    ui->MTage->setChecked(true);
    ui->MLernEinheiten->setChecked(false);
    Redraw();
}

void TFPStatistik::MAbsolutClick()
{
    ui->MAbsolut->setChecked(true);
    ui->MRelativ->setChecked(false);
    ShowValueMode();
    Redraw();
}

void TFPStatistik::MRelativClick()
{
    ui->MAbsolut->setChecked(false);
    ui->MRelativ->setChecked(true);
    ShowValueMode();
    Redraw();
}

void TFPStatistik::ShowValueMode()
{
    if (!SChartFalse)
        return; // the chart shows the mode when it is built
    const bool percent = ui->MRelativ->isChecked();
    SChartFalse->setVisible(!percent);
    SChartCorrect->setVisible(!percent);
    SDiff->setVisible(percent);
    SChartLeftAxis->setTitleText(percent ? QStringLiteral("Fragen (Prozent)") : QStringLiteral("Fragen (Anzahl)"));
}
