#include "application.h"
#include "globalwindows.h"

#include <exception>

int main(int argc, char** argv)
{
    riredudod::Application app(argc, argv);
    try {
        if (riredudod::StartUp())
            app.exec();
    } catch (const std::exception& e) {
        riredudod::ShowException(e.what());
    } catch (...) {
        riredudod::ShowException(riredudod::UnknownErrorText);
    }
    riredudod::DestroyWindows();
    return 0;
}
