/*
 * Makes the application object first, then returns the run's exit status.
 */
#include "application.h"
#include "globalwindows.h"

int main(int argc, char** argv)
{
    riredudod::Application app(argc, argv);
    return riredudod::RunProgram();
}
