#include "unav.h"

#include "ui_unav.h"

#include "platform.h"

TFNav::TFNav(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFNav>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Only closing the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    riredudod::ScaleForScreen(this);
    setFixedSize(size());
}

TFNav::~TFNav() = default;
