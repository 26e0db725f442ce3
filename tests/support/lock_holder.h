#pragma once
// Test helper: the lock_holder program in a process of its own, holding a data folder's lock
// as a second copy of the program would.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

class LockHolder {
public:
    enum class Start {
        AtOnce, // takes the lock as soon as it runs
        OnGo,   // takes it at each Go() and lets it go at each Drop(), as many starts would
    };

    // Starts the holder on the folder and waits until it has tried to take the lock, or, for
    // one started on go, until it is ready to.
    explicit LockHolder(const std::string& folder, Start start = Start::AtOnce)
    {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = LOCK_HOLDER_PROGRAM;
        std::string argument = folder;
        std::string go = "go";
        char* argv[] = {program.data(), argument.data(), start == Start::OnGo ? go.data() : nullptr, nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
        // The first line: the state, or "ready" for a holder started on go.
        state_ = ReadLine();
    }
    ~LockHolder()
    {
        Kill();
        if (input_ >= 0)
            close(input_);
        if (output_ >= 0)
            close(output_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // A holder started on go takes the lock at the instant, at once when it has passed;
    // State() then waits for its answer.
    void Go(std::chrono::steady_clock::time_point at = {})
    {
        ready_ = Send("g " + std::to_string(at.time_since_epoch().count()) + "\n");
    }
    // It lets the lock go, as the end of a copy does; true once it has.
    bool Drop() { return Send("r\n") && ReadLine() == "released"; }

    // "taken", "in use", "unavailable", "not a file", "unreadable" or "other host" ("ready"
    // before the first Go()); empty when the holder did not start.
    const std::string& State()
    {
        if (ready_) {
            ready_ = false;
            state_ = ReadLine();
        }
        return state_;
    }
    pid_t Pid() const { return pid_; }

    // Ends the holder as a crash would, leaving its lock file behind.
    void Kill()
    {
        if (pid_ > 0)
            kill(pid_, SIGKILL);
        Reap();
    }
    // Ends the holder as a program's normal end does, which releases its lock.
    void Release()
    {
        if (input_ >= 0)
            close(input_);
        input_ = -1;
        Reap();
    }

private:
    bool Send(const std::string& command)
    {
        return input_ >= 0 && write(input_, command.data(), command.size()) == static_cast<ssize_t>(command.size());
    }

    std::string ReadLine()
    {
        std::string line;
        char c = 0;
        while (pid_ > 0 && output_ >= 0 && read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    void Reap()
    {
        int status = 0;
        if (pid_ > 0)
            waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool ready_ = false;
    std::string state_;
};

} // namespace testsupport
