#pragma once
// Test helper: the lock_holder program in a process of its own, holding a data folder's lock
// as a second copy of the program would.
#include <csignal>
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
    // Starts the holder on the folder and waits until it has tried to take the lock.
    explicit LockHolder(const std::string& folder)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = LOCK_HOLDER_PROGRAM;
        std::string argument = folder;
        char* argv[] = {program.data(), argument.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        char c = 0;
        while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            state_ += c;
        close(out[0]);
    }
    ~LockHolder()
    {
        Kill();
        if (input_ >= 0)
            close(input_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // "taken", "in use" or "unavailable"; empty when the holder did not start.
    const std::string& State() const { return state_; }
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
    void Reap()
    {
        int status = 0;
        if (pid_ > 0)
            waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int input_ = -1;
    std::string state_;
};

} // namespace testsupport
