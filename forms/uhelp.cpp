#include "uhelp.h"

#include "ui_uhelp.h"

TFHelp::TFHelp(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFHelp>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    // Only closing the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Help pages are laid out by the browser, so this window is not scaled.
    setFixedSize(size());
}

TFHelp::~TFHelp() = default;
