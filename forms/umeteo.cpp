#include "umeteo.h"

#include "ui_umeteo.h"

#include "platform.h"

TFMeteo::TFMeteo(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFMeteo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Only closing the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    riredudod::ScaleForScreen(this);
    setFixedSize(size());
}

TFMeteo::~TFMeteo() = default;
