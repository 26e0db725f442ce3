#pragma once
// Test helper: the lock_holder program in a process of its own, holding a data folder's lock
// as a second copy of the program would.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

class LockHolder {
public:
    enum class Start {
        AtOnce, // takes the lock as soon as it runs
        OnGo,   // takes it at each Go() and lets it go at each Drop(), as many starts would
    };

    // How the holder's process is started, besides the folder.
    struct Launch {
        Start start = Start::AtOnce;
        // Added to the holder's environment ("NAME=value").
        std::vector<std::string> settings;
        // A command that runs the holder, given the holder's program and folder as its last
        // two arguments ("unshare", ..., "sh", "-c", script); found through PATH.
        std::vector<std::string> wrapper;
    };

    // Starts the holder on the folder and waits until it has tried to take the lock, or, for
    // one started on go, until it is ready to.
    explicit LockHolder(const std::string& folder, Start start = Start::AtOnce) : LockHolder(folder, Launch{start, {}, {}}) {}
    LockHolder(const std::string& folder, Launch launch)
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
        std::vector<char*> argv;
        for (std::string& word : launch.wrapper)
            argv.push_back(word.data());
        argv.insert(argv.end(), {program.data(), argument.data()});
        if (launch.start == Start::OnGo)
            argv.push_back(go.data());
        argv.push_back(nullptr);
        std::vector<char*> environment;
        for (char** setting = environ; *setting; ++setting)
            environment.push_back(*setting);
        for (std::string& setting : launch.settings)
            environment.push_back(setting.data());
        environment.push_back(nullptr);
        const int spawned = launch.wrapper.empty()
                                ? posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environment.data())
                                : posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environment.data());
        if (spawned != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
        // The first line: the state, or "ready" for a holder started on go.
        TakeState(ReadLine());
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

    // "taken", "in use", "unavailable", "not a file", "unreadable", "other host" or "left over"
    // ("ready" before the first Go()); empty when the holder did not start.
    const std::string& State()
    {
        if (ready_) {
            ready_ = false;
            TakeState(ReadLine());
        }
        return state_;
    }
    // The system's error number the holder gave with its state; 0 when none.
    int Error()
    {
        State();
        return error_;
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

    void TakeState(const std::string& line)
    {
        const std::size_t colon = line.find(": ");
        state_ = line.substr(0, colon);
        error_ = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 2);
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
    int error_ = 0;
};

} // namespace testsupport
