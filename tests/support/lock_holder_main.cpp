// Another copy of the program, as far as the data folder's lock goes: takes the lock of the
// folder named by its first argument, writes what became of it ("taken", "in use",
// "unavailable", "not a file", "unreadable", "other host", "left over") as one line, followed by
// ": " and the system's error number where there is one, and holds it until its input closes
// or it is killed.
// With "go" as its second argument it starts over and over on command, so that two holders
// can start at the same moment many times: it writes "ready", then takes the lock at each line
// "g <instant>" on its input once the steady clock reaches the instant (in nanoseconds),
// writing the state, and lets it go at each line "r", writing "released".
#include "datafolderlock.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* StateText(riredudod::FolderLockState state)
{
    switch (state) {
    case riredudod::FolderLockState::Taken: return "taken";
    case riredudod::FolderLockState::InUse: return "in use";
    case riredudod::FolderLockState::Unavailable: return "unavailable";
    case riredudod::FolderLockState::NotAFile: return "not a file";
    case riredudod::FolderLockState::Unreadable: return "unreadable";
    case riredudod::FolderLockState::OtherHost: return "other host";
    case riredudod::FolderLockState::LeftOver: return "left over";
    }
    return "?";
}

// Spins rather than sleeps: a sleep wakes too late, and too unevenly, to start two holders
// within a few microseconds of each other.
void WaitUntil(long long instant)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point at{std::chrono::nanoseconds(instant)};
    while (Clock::now() < at) {
    }
}

void Say(const char* text)
{
    std::puts(text);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    std::unique_ptr<riredudod::DataFolderLock> lock;
    if (argc > 2 && std::strcmp(argv[2], "go") == 0) {
        Say("ready");
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            if (line[0] == 'g') {
                WaitUntil(std::atoll(line + 1));
                lock = std::make_unique<riredudod::DataFolderLock>(argv[1]);
                Say(StateText(lock->State()));
            } else if (line[0] == 'r') {
                lock.reset();
                Say("released");
            }
        }
        return 0;
    }
    lock = std::make_unique<riredudod::DataFolderLock>(argv[1]);
    const std::string state = StateText(lock->State());
    Say((lock->Error() != 0 ? state + ": " + std::to_string(lock->Error()) : state).c_str());
    while (std::getchar() != EOF) {
    }
    return 0;
}
