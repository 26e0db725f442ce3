#include "info.h"

#include "ui_info.h"

#include "screen.h"

#include <QPixmap>

TFInfo::TFInfo(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFInfo>())
{
    ui->setupUi(this);
    riredudod::MakeSecondaryWindow(this, Qt::WindowStaysOnTopHint);
    riredudod::ScaleForScreen(this);
    setFixedSize(size());
}

TFInfo::~TFInfo() = default;

void TFInfo::showEvent(QShowEvent* event)
{
    // Decoded when the box is first shown: most runs never open it, and start-up stays quick.
    if (ui->Image1->pixmap().isNull())
        ui->Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about.jpg")));
    QWidget::showEvent(event);
}
