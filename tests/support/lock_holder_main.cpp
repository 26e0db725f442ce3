// Another copy of the program, as far as the data folder's lock goes: takes the lock of the
// folder named by its argument, writes what became of it ("taken", "in use", "unavailable")
// as one line, and holds it until its input closes or it is killed.
#include "datafolderlock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    riredudod::DataFolderLock lock(argv[1]);
    switch (lock.State()) {
    case riredudod::FolderLockState::Taken:
        std::puts("taken");
        break;
    case riredudod::FolderLockState::InUse:
        std::puts("in use");
        break;
    case riredudod::FolderLockState::Unavailable:
        std::puts("unavailable");
        break;
    }
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
