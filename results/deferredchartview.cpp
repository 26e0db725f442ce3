/*
 * Builds the QChartView and its zero-margin layout on the first call to view() or chart(); every
 * later call returns that same view.
 */
#include "deferredchartview.h"

#include <QChartView>
#include <QVBoxLayout>

DeferredChartView::DeferredChartView(QWidget* parent) : QWidget(parent) {}

QChartView* DeferredChartView::view()
{
    if (!view_) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new QChartView(this);
        // The view's name is derived from this widget's name, so set that name before the first
        // call.
        view_->setObjectName(objectName() + QStringLiteral("View"));
        layout->addWidget(view_);
        view_->lower(); // pictures laid on the chart stay on top
        view_->show();
    }
    return view_;
}

QChart* DeferredChartView::chart()
{
    return view()->chart();
}
