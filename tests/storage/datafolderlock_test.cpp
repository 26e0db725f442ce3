#include "datafolderlock.h"
#include "lock_holder.h"
#include "lockfile.h"
#include "odd_files.h"
#include "storage_test_util.h"
#include "temp_folder.h"
#include "unprivileged.h"

#include <QLockFile>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace riredudod;
using namespace storagetest;
using testsupport::LockHolder;
namespace fs = std::filesystem;

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    std::string Folder() const { return folder.Path().string(); }
    fs::path LockFile() const { return folder.Path() / LockFileName; }
    // The process id the lock file names, from its first line; in the data folder or in the
    // folder given.
    std::string Owner(const fs::path& in = {}) const
    {
        const std::string text = ReadBytes(in.empty() ? LockFile() : in / LockFileName);
        return text.substr(0, text.find('\n'));
    }

    // The owner this machine writes into a lock file for the process and program given.
    static LockOwner OwnerOnThisMachine(long long pid, const std::string& program)
    {
        LockOwner owner;
        owner.pid = pid;
        owner.program = program;
        owner.host = QSysInfo::machineHostName().toStdString();
        owner.machineId = QSysInfo::machineUniqueId().toStdString();
        owner.bootId = QSysInfo::bootUniqueId().toStdString();
        return owner;
    }

    testsupport::TempFolder folder;
};

TEST_F(DataFolderLockTest, ASecondCopyFindsTheFolderInUseUntilTheFirstEnds)
{
    LockHolder first(Folder());
    ASSERT_EQ(first.State(), "taken");
    EXPECT_EQ(Owner(), std::to_string(first.Pid()));
    {
        DataFolderLock second(Folder());
        EXPECT_EQ(second.State(), FolderLockState::InUse);
    }
    // A copy that has run for an hour still holds its folder.
    fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
    EXPECT_EQ(Owner(), std::to_string(first.Pid()));

    first.Release();
    EXPECT_FALSE(fs::exists(LockFile()));
    DataFolderLock next(Folder());
    EXPECT_EQ(next.State(), FolderLockState::Taken);
    EXPECT_EQ(LockHolder(Folder()).State(), "in use");
}

TEST_F(DataFolderLockTest, TheLockOfAKilledCopyIsTakenOver)
{
    LockHolder crashed(Folder());
    ASSERT_EQ(crashed.State(), "taken");
    crashed.Kill();
    ASSERT_TRUE(fs::exists(LockFile()));

    DataFolderLock next(Folder());
    EXPECT_EQ(next.State(), FolderLockState::Taken);
    EXPECT_EQ(Owner(), std::to_string(getpid()));
}

// Killed between creating the file and writing its process id into it; while the file is
// young, a copy may still be about to write into it.
TEST_F(DataFolderLockTest, AnEmptyLockFileIsTakenOverOnceOldUnlessACopyHoldsIt)
{
    WriteFile(LockFile(), "");
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
    EXPECT_EQ(ReadBytes(LockFile()), "");
    fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - LockFileWriteTime);
    {
        DataFolderLock next(Folder());
        EXPECT_EQ(next.State(), FolderLockState::Taken);
        EXPECT_EQ(Owner(), std::to_string(getpid()));
    }

    // The same file while the copy that made it still runs: it stays that copy's.
    LockHolder running(Folder());
    ASSERT_EQ(running.State(), "taken");
    fs::resize_file(LockFile(), 0);
    fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
}

TEST_F(DataFolderLockTest, AFolderWithoutRoomForTheLockIsUnavailable)
{
    const std::string missing = (folder.Path() / "missing").string();
    DataFolderLock lock(missing);
    EXPECT_EQ(lock.State(), FolderLockState::Unavailable);
    EXPECT_EQ(lock.Error(), ENOENT);
    EXPECT_FALSE(fs::exists(missing));
}

// The lock file reads as QLockFile wrote it before, so the program's earlier files are judged
// as before and a user reading it finds the same lines.
TEST_F(DataFolderLockTest, TheLockFileSaysWhoHoldsItAsBefore)
{
    LockHolder holder(Folder());
    ASSERT_EQ(holder.State(), "taken");
    qint64 pid = 0;
    QString host;
    QString program;
    ASSERT_TRUE(QLockFile(QString::fromStdString(LockFile().string())).getLockInfo(&pid, &host, &program));
    EXPECT_EQ(pid, holder.Pid());
    EXPECT_EQ(host, QSysInfo::machineHostName());
    EXPECT_EQ(program, QStringLiteral("lock_holder"));
    const std::optional<LockOwner> owner = ParseLockFile(ReadBytes(LockFile()));
    ASSERT_TRUE(owner);
    EXPECT_EQ(BuildLockFile(*owner), ReadBytes(LockFile()));
    EXPECT_EQ(owner->bootId, QSysInfo::bootUniqueId().toStdString());
}

// A crash between creating the lock file and writing into it leaves it empty. Two copies that
// start together over such a file each judge it left over; only the one that removes that very
// file may go on, or the second removes the file the first has just made and both hold the folder.
// The same holds for the lock file of a killed copy.
TEST_F(DataFolderLockTest, TwoCopiesStartingTogetherOverALeftLockFileNeverBothTakeIt)
{
    std::string leftByKilledCopy;
    {
        LockHolder killed(Folder());
        ASSERT_EQ(killed.State(), "taken");
        killed.Kill();
        leftByKilledCopy = ReadBytes(LockFile());
    }
    LockHolder a(Folder(), LockHolder::Start::OnGo);
    LockHolder b(Folder(), LockHolder::Start::OnGo);
    ASSERT_EQ(a.State(), "ready");
    ASSERT_EQ(b.State(), "ready");
    int bothTook = 0;
    int noneTook = 0;
    for (int round = 0; round < 1500; ++round) {
        WriteFile(LockFile(), round % 3 == 2 ? leftByKilledCopy : "");
        fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        // Each starts first in turn, the second up to 40 microseconds later.
        LockHolder& first = round % 2 ? a : b;
        LockHolder& second = round % 2 ? b : a;
        const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        first.Go(at);
        second.Go(at + std::chrono::microseconds(round / 2 % 40));
        const std::string states[] = {a.State(), b.State()};
        const int took = (states[0] == "taken") + (states[1] == "taken");
        bothTook += took == 2;
        noneTook += took == 0;
        for (const std::string& state : states)
            ASSERT_TRUE(state == "taken" || state == "in use") << state << " in round " << round;
        ASSERT_TRUE(a.Drop() && b.Drop());
        ASSERT_FALSE(fs::exists(fs::symlink_status(LockFile()))) << "in round " << round;
    }
    EXPECT_EQ(bothTook, 0);
    EXPECT_EQ(noneTook, 0);
}

// A lock file that no process holds, judged by the process it names, whatever its age.
TEST_F(DataFolderLockTest, ALockFileNotHeldIsJudgedByTheProcessItNames)
{
    // A live process that runs the program named in the file, as a copy on a file system
    // without flocks would be.
    testsupport::TempFolder elsewhere;
    LockHolder running(elsewhere.Path().string());
    ASSERT_EQ(running.State(), "taken");
    const LockOwner live = OwnerOnThisMachine(running.Pid(), "lock_holder");

    LockOwner otherProgram = live; // its process id now used by another program
    otherProgram.program = "riredudod";
    LockOwner beforeBoot = live; // written before this machine last started
    beforeBoot.bootId = "e0e07a4d-1b5e-4a8c-8f6c-000000000000";
    LockOwner thisProcess = OwnerOnThisMachine(getpid(), "storage_tests"); // a process of this id once
    LockOwner otherHost = live; // a copy on another machine sharing the folder, or this one renamed
    otherHost.host = "flugschule-pc";
    LockOwner otherMachine = live; // another machine with the same name
    otherMachine.machineId = "0123456789abcdef0123456789abcdef";

    const std::pair<const LockOwner*, FolderLockState> cases[] = {
        {&live, FolderLockState::InUse},           {&otherProgram, FolderLockState::Taken},
        {&beforeBoot, FolderLockState::Taken},     {&thisProcess, FolderLockState::Taken},
        {&otherHost, FolderLockState::OtherHost},  {&otherMachine, FolderLockState::OtherHost},
    };
    for (const auto& [owner, expected] : cases) {
        SCOPED_TRACE(owner->program + " on " + owner->host + ", process " + std::to_string(owner->pid));
        const std::string text = BuildLockFile(*owner);
        WriteFile(LockFile(), text);
        // However old: a copy holds its folder as long as it runs.
        fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        {
            DataFolderLock lock(Folder());
            EXPECT_EQ(lock.State(), expected);
            if (expected == FolderLockState::Taken)
                EXPECT_EQ(Owner(), std::to_string(getpid()));
            else
                EXPECT_EQ(ReadBytes(LockFile()), text);
        }
        fs::remove(LockFile());
    }
}

// Linux's NFS client emulates flock with a byte-range lock, and an exclusive one needs a file
// opened for writing: a lock file opened for reading only could never be judged, and a killed
// copy's lock kept every later start out.
TEST_F(DataFolderLockTest, TheLockOfAKilledCopyIsTakenOverWhereFlockBehavesAsOnNfs)
{
    const LockHolder::Launch onNfs{LockHolder::Start::AtOnce, {std::string("LD_PRELOAD=") + NFS_FLOCK_LIBRARY}, {}};
    LockHolder crashed(Folder(), onNfs);
    ASSERT_EQ(crashed.State(), "taken");
    EXPECT_EQ(LockHolder(Folder(), onNfs).State(), "in use");
    crashed.Kill();
    ASSERT_TRUE(fs::exists(LockFile()));

    LockHolder next(Folder(), onNfs);
    EXPECT_EQ(next.State(), "taken");
    EXPECT_EQ(Owner(), std::to_string(next.Pid()));
}

// A copy killed, or a machine that failed, while the lock file was written leaves it cut short.
// A host name cut short names no other computer: the file is judged by the process it names.
TEST_F(DataFolderLockTest, ALockFileCutShortInsideItsHostLineIsJudgedOnThisMachine)
{
    testsupport::TempFolder elsewhere;
    LockHolder running(elsewhere.Path().string());
    ASSERT_EQ(running.State(), "taken");
    LockHolder killed(Folder());
    ASSERT_EQ(killed.State(), "taken");
    killed.Kill();
    const std::string leftByKilledCopy = ReadBytes(LockFile());
    const auto cutInsideHost = [](const std::string& text) {
        const std::size_t hostStart = text.find('\n', text.find('\n') + 1) + 1;
        return text.substr(0, hostStart + 1);
    };
    const std::pair<std::string, FolderLockState> cases[] = {
        {cutInsideHost(leftByKilledCopy), FolderLockState::Taken},
        {cutInsideHost(BuildLockFile(OwnerOnThisMachine(running.Pid(), "lock_holder"))), FolderLockState::InUse},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        WriteFile(LockFile(), text);
        fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        {
            DataFolderLock lock(Folder());
            EXPECT_EQ(lock.State(), expected);
            if (expected != FolderLockState::Taken) {
                EXPECT_EQ(ReadBytes(LockFile()), text);
            }
        }
        fs::remove(LockFile());
    }
}

// A data folder that several users share: a copy that another user ran and that was killed left
// its lock file, which this user may read but not write. Opened for reading, it is judged and
// removed as any other; in a folder with the sticky bit only its owner may remove it, and the
// box names the reason. Root may do all, so the new copy runs unprivileged.
TEST_F(DataFolderLockTest, AnotherUsersLeftOverLockInASharedFolderIsTakenOverWhereTheFolderAllows)
{
    if (!testsupport::HasPrivileges())
        GTEST_SKIP() << "another user's file takes root's rights to make";
    const std::vector<std::string> unprivileged = testsupport::UnprivilegedCommand(LOCK_HOLDER_PROGRAM);
    // The file and the folder belong to a user other than the one the new copy runs as.
    const uid_t other = testsupport::UnprivilegedUser(LOCK_HOLDER_PROGRAM) == 0 ? 65534 : 0;
    const fs::path shared = folder.Path() / "shared";
    const struct {
        const char* name;
        fs::perms mode;
        const char* state;
        int error;
    } cases[] = {
        {"shared folder", fs::perms::all, "taken", 0},
        {"shared folder with the sticky bit", fs::perms::all | fs::perms::sticky_bit, "left over", EPERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(shared);
        const fs::path lock = shared / LockFileName;
        {
            LockHolder killed(shared.string());
            ASSERT_EQ(killed.State(), "taken");
            killed.Kill();
        }
        const std::string left = ReadBytes(lock);
        ASSERT_EQ(::chown(lock.c_str(), other, other), 0);
        fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
        ASSERT_EQ(::chown(shared.c_str(), other, other), 0);
        fs::permissions(shared, c.mode);

        LockHolder next(shared.string(), LockHolder::Launch{LockHolder::Start::AtOnce, {}, unprivileged});
        EXPECT_EQ(next.State(), c.state);
        EXPECT_EQ(next.Error(), c.error);
        if (c.error == 0) {
            EXPECT_EQ(Owner(shared), std::to_string(next.Pid()));
        } else {
            EXPECT_EQ(ReadBytes(lock), left);
        }
        next.Release();
        fs::remove_all(shared);
    }
}

// A lock file that goes between two steps of a look, or is replaced by another copy's while it
// is judged, is looked at again: the folder is taken once free, and a new copy's file stays.
TEST_F(DataFolderLockTest, ALockFileThatGoesOrIsReplacedWhileItIsLookedAtIsLookedAtAgain)
{
    const std::string races = std::string("LD_PRELOAD=") + LOCK_FILE_RACES_LIBRARY;
    const fs::path replacement = folder.Path() / "replacement";
    const std::string mine = BuildLockFile(OwnerOfThisProcess());
    const struct {
        const char* name;
        std::vector<std::string> settings;
        const char* state;
    } cases[] = {
        {"goes", {races, "RIREDUDOD_VANISH=" + LockFile().string()}, "taken"},
        {"replaced",
         {races, "RIREDUDOD_REPLACE=" + LockFile().string(), "RIREDUDOD_REPLACE_WITH=" + replacement.string()},
         "in use"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            LockHolder killed(Folder());
            ASSERT_EQ(killed.State(), "taken");
            killed.Kill();
        }
        // The new file names this process, which runs the test program named in it.
        WriteFile(replacement, mine);
        LockHolder next(Folder(), LockHolder::Launch{LockHolder::Start::AtOnce, c.settings, {}});
        EXPECT_EQ(next.State(), c.state);
        if (std::string(c.state) == "in use") {
            EXPECT_FALSE(fs::exists(replacement)) << "the lock file was not replaced while it was judged";
            EXPECT_EQ(ReadBytes(LockFile()), mine);
        }
        next.Release();
        fs::remove(LockFile());
        fs::remove(replacement);
    }
}

// A process that runs under the id a lock file names, but whose program cannot be seen (another
// user's, such as process 1), may be the copy that wrote the file: the folder is in use.
TEST_F(DataFolderLockTest, ALiveProcessWhoseProgramCannotBeSeenHoldsTheLock)
{
    if (!testsupport::RunsUnprivileged())
        return;
    // Where this user can see process 1's program after all, the file names that program, and
    // process 1 counts as a copy that runs it.
    char seen[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/1/exe", seen, sizeof seen - 1);
    const std::string program = length > 0 ? fs::path(std::string(seen, length)).filename().string() : "riredudod";
    const std::string text = BuildLockFile(OwnerOnThisMachine(1, program));
    WriteFile(LockFile(), text);
    fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
    EXPECT_EQ(ReadBytes(LockFile()), text);
}

// The user may delete the lock file of a copy that still runs, as the boxes allow when no
// other copy runs; a second copy then takes the folder. The first, at its end, must not
// remove the second's file.
TEST_F(DataFolderLockTest, AtItsEndACopyRemovesOnlyItsOwnLockFile)
{
    LockHolder first(Folder());
    ASSERT_EQ(first.State(), "taken");
    fs::remove(LockFile());
    LockHolder second(Folder());
    ASSERT_EQ(second.State(), "taken");
    const std::string seconds = ReadBytes(LockFile());

    first.Release();
    ASSERT_TRUE(fs::exists(LockFile()));
    EXPECT_EQ(ReadBytes(LockFile()), seconds);
    EXPECT_EQ(Owner(), std::to_string(second.Pid()));
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
}

// A full disk and a read-only file system refuse the lock file for reasons of their own, which
// the program names. Each holder runs in a mount namespace of its own, on a small tmpfs at the
// folder; where this machine allows no such mount, there is nothing to try.
TEST_F(DataFolderLockTest, AFullDiskOrAReadOnlyFileSystemGivesItsReason)
{
    struct Case {
        const char* name;
        const char* mount;
        int error;
    };
    const Case cases[] = {
        // The empty file fits in the inode; its first bytes do not.
        {"full", "mount -t tmpfs -o size=4k tmpfs \"$1\" && head -c 65536 /dev/zero >\"$1/fill\" 2>/dev/null; ",
         ENOSPC},
        {"read-only", "mount -t tmpfs -o ro tmpfs \"$1\" && ", EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = std::string("if ! { ") + c.mount +
                                   "true; }; then echo 'no mount'; exit 0; fi; exec \"$0\" \"$1\"";
        LockHolder::Launch onTmpfs;
        onTmpfs.wrapper = {"unshare", "--mount", "--propagation", "private", "--", "sh", "-c", script};
        LockHolder holder(Folder(), onTmpfs);
        if (holder.State() == "no mount" || holder.State().empty())
            GTEST_SKIP() << "this machine mounts no tmpfs for the test";
        EXPECT_EQ(holder.State(), "unavailable");
        EXPECT_EQ(holder.Error(), c.error);
    }
    // Nothing was left on the folder itself.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// Something other than a file where the lock file belongs: opening a FIFO waited for good,
// and a folder or link was taken for a lock held for ever.
class OddLockFileTest : public DataFolderLockTest, public ::testing::WithParamInterface<testsupport::OddFile> {};

TEST_P(OddLockFileTest, IsRefusedAtOnceAndLeftAsItIs)
{
    ASSERT_TRUE(testsupport::MakeOddFile(GetParam(), LockFile()));
    const std::vector<std::string> before = SortedNames(folder.Path());
    {
        testsupport::FifoWatchdog watchdog(LockFile());
        EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::NotAFile);
        EXPECT_FALSE(watchdog.Fired()) << "the lock waited for the FIFO's other end";
    }
    EXPECT_TRUE(testsupport::StillOddFile(GetParam(), LockFile()));
    EXPECT_EQ(SortedNames(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddLockFileTest, ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

// What root may do anyway, tried as nobody.
TEST_F(DataFolderLockTest, WithoutTheRightsToTheFolderOrTheFileNoLockIsTaken)
{
    if (!testsupport::RunsUnprivileged())
        return;
    const fs::path profiles = folder.Path() / "profile" / "Max__ul";
    fs::create_directories(profiles);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;

    // The data folder read-only, the profile folders below it writable.
    fs::permissions(folder.Path(), readOnly);
    {
        DataFolderLock lock(Folder());
        EXPECT_EQ(lock.State(), FolderLockState::Unavailable);
        EXPECT_EQ(lock.Error(), EACCES);
    }
    EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{"profile"});

    // A lock left by a killed copy in the read-only folder: known to be left over, but it stays.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    {
        LockHolder killed(Folder());
        ASSERT_EQ(killed.State(), "taken");
        killed.Kill();
    }
    const std::string left = ReadBytes(LockFile());
    fs::permissions(folder.Path(), readOnly);
    {
        DataFolderLock lock(Folder());
        EXPECT_EQ(lock.State(), FolderLockState::LeftOver);
        EXPECT_EQ(lock.Error(), EACCES);
    }
    EXPECT_EQ(ReadBytes(LockFile()), left);
    // While a copy runs there, the folder is in use as anywhere else.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    fs::remove(LockFile());
    {
        LockHolder running(Folder());
        ASSERT_EQ(running.State(), "taken");
        fs::permissions(folder.Path(), readOnly);
        EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
        fs::permissions(folder.Path(), fs::perms::owner_all);
    }

    // A lock file that cannot be read says nothing of its owner.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    fs::permissions(LockFile(), fs::perms::none);
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::Unreadable);
    EXPECT_TRUE(fs::exists(LockFile()));
    fs::permissions(LockFile(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(LockFileText, ParsesWhatQLockFileAndThisProgramWrite)
{
    const std::pair<std::string, std::optional<long long>> cases[] = {
        {"4242\nriredudod\nvm\nabc\ndef\n", 4242},
        {"4242\nriredudod\nvm\n", 4242}, // without the machine's ids
        {"4242", 4242},                     // cut short after the process id
        {"4242\r\nriredudod\r\n", 4242},
        {"", std::nullopt},                 // a crash before anything was written
        {"\n", std::nullopt},
        {"0\nriredudod\n", std::nullopt},
        {"-1\nriredudod\n", std::nullopt},
        {"42a\nriredudod\n", std::nullopt},
        {"99999999999\nriredudod\n", std::nullopt},
        {std::string("\0\0\0\0", 4), std::nullopt},
    };
    for (const auto& [text, pid] : cases) {
        const std::optional<LockOwner> owner = ParseLockFile(text);
        ASSERT_EQ(owner.has_value(), pid.has_value()) << text;
        if (owner) {
            EXPECT_EQ(owner->pid, *pid) << text;
        }
    }
    LockOwner owner;
    owner.pid = 17;
    owner.program = "riredudod";
    owner.host = "vm";
    owner.machineId = "m";
    owner.bootId = "b";
    EXPECT_EQ(BuildLockFile(owner), "17\nriredudod\nvm\nm\nb\n");
    const std::optional<LockOwner> back = ParseLockFile(BuildLockFile(owner));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::make_tuple(back->pid, back->program, back->host, back->machineId, back->bootId),
              std::make_tuple(owner.pid, owner.program, owner.host, owner.machineId, owner.bootId));

    // A line the file stops inside of was not written to its end: it says nothing.
    const std::pair<std::string, std::tuple<std::string, std::string, std::string>> cut[] = {
        {"4242\nrired", {"", "", ""}},
        {"4242\nriredudod\nv", {"riredudod", "", ""}},
        {"4242\nriredudod\nvm\n0123", {"riredudod", "vm", ""}},
    };
    for (const auto& [text, fields] : cut) {
        const std::optional<LockOwner> parsed = ParseLockFile(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(std::make_tuple(parsed->program, parsed->host, parsed->machineId), fields) << text;
    }
}

TEST(LockFileVerdict, AnEmptyFileIsLeftOverOnlyWhenNoStartingCopyCanStillBeWritingIt)
{
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    LockOwner self;
    self.host = "vm";
    const auto never = [](const LockOwner&) {
        ADD_FAILURE() << "an empty file names no process";
        return false;
    };
    const std::pair<milliseconds, LockVerdict> cases[] = {
        {milliseconds(0), LockVerdict::Held},
        {seconds(4), LockVerdict::Held},
        {seconds(5), LockVerdict::LeftOver},
        {std::chrono::hours(1), LockVerdict::LeftOver},
        {-seconds(1), LockVerdict::Held}, // a shared folder's clock a little ahead
        {-std::chrono::hours(1), LockVerdict::LeftOver}, // the clock set back since
    };
    for (const auto& [age, verdict] : cases)
        EXPECT_EQ(JudgeLockFile(std::nullopt, age, self, never), verdict) << age.count() << " ms";
}

TEST(LockFileVerdict, AFileNamingAProcessIsJudgedOnItsMachineByThatProcess)
{
    LockOwner self;
    self.host = "vm";
    self.machineId = "m1";
    self.bootId = "b1";
    struct Case {
        std::string host, machineId, bootId;
        bool runs;
        LockVerdict verdict;
    };
    const Case cases[] = {
        {"vm", "m1", "b1", true, LockVerdict::Held},
        {"vm", "m1", "b1", false, LockVerdict::LeftOver},
        {"vm", "", "", true, LockVerdict::Held}, // written without the machine's ids
        {"", "", "", false, LockVerdict::LeftOver},
        {"vm", "m1", "b0", true, LockVerdict::LeftOver}, // before the machine last started
        {"pc2", "m1", "b1", false, LockVerdict::OtherHost}, // the machine renamed, or another one
        {"pc2", "m2", "b2", true, LockVerdict::OtherHost},
        {"vm", "m2", "b2", false, LockVerdict::OtherHost},
    };
    for (const Case& c : cases) {
        LockOwner owner;
        owner.pid = 4242;
        owner.host = c.host;
        owner.machineId = c.machineId;
        owner.bootId = c.bootId;
        const auto runs = [&](const LockOwner& asked) {
            EXPECT_EQ(asked.pid, 4242);
            return c.runs;
        };
        EXPECT_EQ(JudgeLockFile(owner, std::chrono::hours(1), self, runs), c.verdict)
            << c.host << " " << c.machineId << " " << c.bootId << " runs " << c.runs;
    }
}

} // namespace
