// Started by startup_bench: the program's start-up, ended at its first paint, or with the
// argument "ready" when its message loop starts, every window built and the profile started.
#include "application.h"
#include "first_paint.h"
#include "globalwindows.h"

#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    riredudod::Application app(argc, argv);
    FirstPaint firstPaint;
    const bool untilReady = argc > 1 && std::strcmp(argv[1], "ready") == 0;
    if (!untilReady)
        app.installEventFilter(&firstPaint);
    riredudod::StartUp();
    if (untilReady)
        QTimer::singleShot(0, [] { FirstPaint::Finish(); });
    return app.exec();
}
