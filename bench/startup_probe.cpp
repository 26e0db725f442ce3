// Started by startup_bench: the program's start-up, ended at its first paint.
#include "application.h"
#include "first_paint.h"
#include "globalwindows.h"

int main(int argc, char** argv)
{
    riredudod::Application app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    riredudod::StartUp();
    return app.exec();
}
