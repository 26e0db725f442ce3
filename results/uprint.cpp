#include "uprint.h"

#include "ui_uprint.h"

#include "platform.h"

TFPrint::TFPrint(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFPrint>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Only closing the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    riredudod::ScaleForScreen(this);
    setFixedSize(size());
}

TFPrint::~TFPrint() = default;
