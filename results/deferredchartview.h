#pragma once
#include <QWidget>

class QChart;
class QChartView;

// A chart view that is built when its chart is first asked for: the statistics window holds
// eleven charts, and building them all at start-up would slow the program's start.
class DeferredChartView : public QWidget {
    Q_OBJECT

public:
    explicit DeferredChartView(QWidget* parent = nullptr);

    QChart* chart();
    QChartView* view();

private:
    QChartView* view_ = nullptr;
};
