// Started by startup_bench: a bare Qt window with a menu bar, ended at its first paint.
#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Ansicht"));
    window.menuBar()->addMenu(QStringLiteral("Optionen"));
    window.setCentralWidget(new QWidget);
    window.resize(785, 521);
    window.show();
    return app.exec();
}
