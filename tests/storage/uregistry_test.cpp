#include "constants.h"
#include "fileio.h"
#include "lockfile.h"
#include "odd_files.h"
#include "run_again.h"
#include "storage_test_util.h"
#include "temp_folder.h"
#include "unprivileged.h"
#include "uregistry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace riredudod;
using namespace storagetest;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PointStoreAt(dir.Path().string()); }
    void TearDown() override { PointStoreAt(dir.Path().string() + "/gone"); }

    static void PointStoreAt(const std::string& folder)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder));
    }
    fs::path StoreFile() const { return dir.Path() / "Zerezazud" / "Riredudod.ini"; }

    testsupport::TempFolder dir;
    testsupport::ScopedErrorCapture capture;
};

TEST_F(SettingsStoreTest, FirstReadCreatesTheValueEmpty)
{
    RegistryAccess store(RegistryKey);
    EXPECT_EQ(store.ReadValue(ValueStyle), "");
    const std::string ini = ReadBytes(StoreFile());
    EXPECT_NE(ini.find("[1.00]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("STYLE="), std::string::npos) << ini;

    // Reading again neither changes the file nor the answer.
    EXPECT_EQ(store.ReadValue(ValueStyle), "");
    EXPECT_EQ(ReadBytes(StoreFile()), ini);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(SettingsStoreTest, WrittenValueIsOnDiskAndSeenByAnotherStore)
{
    {
        RegistryAccess writer(RegistryKey);
        writer.WriteValue(ValueProfile, "Jürgen, der Flieger");
        writer.WriteValue(ValueMode, ModeRandom);
        writer.WriteValue(ValueMode, ModeContinue);
        // Already on disk while the writer still lives.
        EXPECT_NE(ReadBytes(StoreFile()).find("CMOD=cnt"), std::string::npos);
    }
    RegistryAccess reader(RegistryKey);
    EXPECT_EQ(reader.ReadValue(ValueProfile), "Jürgen, der Flieger");
    EXPECT_EQ(reader.ReadValue(ValueMode), "cnt");
    EXPECT_EQ(reader.ReadValue(ValueAuto), "");
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(SettingsStoreTest, TextsThatLookLikeOtherTypesComeBackAsWritten)
{
    RegistryAccess store(RegistryKey);
    for (const std::string text : {"a,b", " padded ", "@Invalid()", "1.00", "true", "x;y=z", "\"q\""}) {
        store.WriteValue(ValueProfile, text);
        EXPECT_EQ(RegistryAccess(RegistryKey).ReadValue(ValueProfile), text);
    }
}

TEST_F(SettingsStoreTest, UnwritableStoreReportsTheFile)
{
    // A folder below a regular file cannot be created, not even by root.
    const fs::path blocker = dir.Path() / "blocker";
    WriteFile(blocker, "x");
    PointStoreAt((blocker / "settings").string());
    const std::string file = (blocker / "settings" / "Zerezazud" / "Riredudod.ini").string();

    RegistryAccess store(RegistryKey);
    store.WriteValue(ValueHint, HintOff);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte in " + file + " nicht schreiben!");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");

    // Further values of the same action fail silently: the user hears of it once.
    store.WriteValue(ValueAuto, AutoOn);
    store.WriteValue(ValueMode, ModeRandom);
    EXPECT_EQ(capture.Errors().size(), 1u);

    // Reads still answer; creating the missing values is reported once, not per read.
    const std::size_t before = capture.Errors().size();
    EXPECT_EQ(store.ReadValue(ValueStyle), "");
    EXPECT_EQ(store.ReadValue(ValueCatalogue), "");
    EXPECT_EQ(capture.Errors().size(), before + 1);
}

// A file Qt cannot read would look like a first start, and the next write would replace it.
TEST_F(SettingsStoreTest, DamagedStoreFileIsReportedOnceAndKeptBesideBeforeAnythingIsWritten)
{
    fs::create_directories(StoreFile().parent_path());
    const std::string damaged = "[1.00\nKAT=tsch\n";
    const fs::path kept = StoreFile().string() + ".beschädigt";
    const auto report = [&](const fs::path& keptAs) {
        return "Die Einstellungsdatei " + StoreFile().string() +
               " ist beschädigt und kann nicht gelesen werden. Sie wurde als " + keptAs.string() +
               " aufbewahrt. Das Programm beginnt mit den Grundeinstellungen.";
    };
    WriteFile(StoreFile(), damaged);
    {
        RegistryAccess store(RegistryKey);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(capture.Errors()[0].text, report(kept));
        EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");
        EXPECT_EQ(ReadBytes(kept), damaged);
        // The defaults, as at a first start.
        EXPECT_EQ(store.ReadValue(ValueCatalogue), "");
        store.WriteValue(ValueMode, ModeContinue);
    }
    EXPECT_EQ(RegistryAccess(RegistryKey).ReadValue(ValueMode), "cnt");
    EXPECT_EQ(capture.Errors().size(), 1u);

    // Damaged again: the copy kept before stays as it is.
    const std::string garbage = std::string("\x01\x02\xff binary\0\0", 13);
    WriteFile(StoreFile(), garbage);
    RegistryAccess(RegistryKey).ReadValue(ValueStyle);
    ASSERT_EQ(capture.Errors().size(), 2u);
    const fs::path second = kept.string() + "-2";
    EXPECT_EQ(capture.Errors()[1].text, report(second));
    EXPECT_EQ(ReadBytes(kept), damaged);
    EXPECT_EQ(ReadBytes(second), garbage);

    // On a full disk the damage is kept and reported, and so is the write that fails.
    WriteFile(StoreFile(), damaged);
    {
        FileSizeLimit diskFull(5);
        RegistryAccess(RegistryKey).WriteValue(ValueHint, HintOff);
    }
    ASSERT_EQ(capture.Errors().size(), 4u);
    EXPECT_EQ(capture.Errors()[2].text, report(kept.string() + "-3"));
    EXPECT_EQ(capture.Errors()[3].text, "Konnte in " + StoreFile().string() + " nicht schreiben!");
}

// A store file that is a link to a plain file elsewhere is read and written there, and stays a link.
TEST_F(SettingsStoreTest, LinkedStoreFileIsUsedWhereItPoints)
{
    const fs::path elsewhere = dir.Path() / "elsewhere.ini";
    WriteFile(elsewhere, "[1.00]\nKAT=mosh\n");
    fs::create_directories(StoreFile().parent_path());
    fs::create_symlink(elsewhere, StoreFile());

    RegistryAccess store(RegistryKey);
    EXPECT_EQ(store.ReadValue(ValueCatalogue), "mosh");
    store.WriteValue(ValueMode, ModeContinue);
    EXPECT_TRUE(fs::is_symlink(StoreFile()));
    EXPECT_NE(ReadBytes(elsewhere).find("CMOD=cnt"), std::string::npos) << ReadBytes(elsewhere);
    EXPECT_EQ(RegistryAccess(RegistryKey).ReadValue(ValueMode), "cnt");
    EXPECT_TRUE(capture.Errors().empty());
}

// Something other than a plain file in place of the store file: opening a FIFO would wait for
// its other end for good, and Qt would replace the rest by a file of its own when it writes.
class OddSettingsFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<testsupport::OddFile> {};

TEST_P(OddSettingsFileTest, IsReportedOnceAndTheRunGoesOnWithTheDefaultsInMemory)
{
    fs::create_directories(StoreFile().parent_path());
    ASSERT_TRUE(testsupport::MakeOddFile(GetParam(), StoreFile()));
    const std::vector<std::string> before = SortedNames(StoreFile().parent_path());
    {
        testsupport::FifoWatchdog watchdog(StoreFile());
        RegistryAccess store(RegistryKey);
        EXPECT_EQ(store.ReadValue(ValueCatalogue), "");
        // What the run stores it reads back, as the profile start does with the profile name.
        store.WriteValue(ValueProfile, "Anna");
        store.WriteValue(ValueMode, ModeRandom);
        EXPECT_EQ(store.ReadValue(ValueProfile), "Anna");
        EXPECT_EQ(store.ReadValue(ValueMode), "rnd");
        EXPECT_FALSE(watchdog.Fired()) << "the store waited for the FIFO's other end";
    }
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Die Einstellungsdatei " + StoreFile().string() +
                                            " ist keine gewöhnliche Datei und kann nicht gelesen werden. Das "
                                            "Programm beginnt mit den Grundeinstellungen und speichert "
                                            "Änderungen nicht.");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");
    EXPECT_TRUE(testsupport::StillOddFile(GetParam(), StoreFile()));
    EXPECT_EQ(SortedNames(StoreFile().parent_path()), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(testsupport::DanglingTarget(StoreFile()))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddSettingsFileTest, ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

// A lock file as Qt writes it for a process pid of this program, on this machine in its current
// boot, or on another machine where a host is given.
std::string QtLockText(pid_t pid, const std::string& host = {})
{
    riredudod::LockOwner owner;
    owner.pid = pid;
    owner.program = fs::path(testsupport::ThisTestProgram()).filename().string();
    owner.host = host.empty() ? QSysInfo::machineHostName().toStdString() : host;
    owner.machineId = QSysInfo::machineUniqueId().toStdString();
    owner.bootId = QSysInfo::bootUniqueId().toStdString();
    return riredudod::BuildLockFile(owner);
}

// Qt takes a lock file beside the store for each write and waits for it for good where it
// cannot: the run goes on with the stored settings in memory, saving nothing.
class SettingsLockFileTest : public SettingsStoreTest {
protected:
    fs::path LockFile() const { return StoreFile().string() + ".lock"; }

    void WriteStore()
    {
        fs::create_directories(StoreFile().parent_path());
        WriteFile(StoreFile(), stored);
    }

    // Reads, writes and reads again as a run does; the store must neither wait nor write.
    void UseStoreOnce()
    {
        testsupport::FifoWatchdog watchdog(LockFile());
        testsupport::HangGuard guard("the settings store waited for its lock file");
        RegistryAccess store(RegistryKey);
        EXPECT_EQ(store.ReadValue(ValueCatalogue), "mosh");
        EXPECT_EQ(store.ReadValue(ValueAuto), "");
        store.WriteValue(ValueProfile, "Anna");
        store.WriteValue(ValueMode, ModeContinue);
        EXPECT_EQ(store.ReadValue(ValueProfile), "Anna");
        EXPECT_EQ(store.ReadValue(ValueMode), "cnt");
        EXPECT_FALSE(watchdog.Fired()) << "the store waited for the FIFO's other end";
    }

    // One report since the first `earlier` ones, by default of a lock file that is no file.
    void ExpectOneReport(std::size_t earlier = 0) { ExpectOneReport(NotAFileText(), earlier); }
    void ExpectOneReport(const std::string& text, std::size_t earlier = 0)
    {
        ASSERT_EQ(capture.Errors().size(), earlier + 1);
        EXPECT_EQ(capture.Errors()[earlier].text, text);
        EXPECT_EQ(capture.Errors()[earlier].caption, "Fehler!");
        EXPECT_EQ(ReadBytes(StoreFile()), stored);
    }

    std::string NotAFileText() const
    {
        return "Die Sperrdatei " + LockFile().string() +
               " der Einstellungen ist keine gewöhnliche Datei oder kann nicht gelesen und geschrieben werden. Das "
               "Programm arbeitet mit den gespeicherten Einstellungen und speichert Änderungen nicht. Wenn kein "
               "anderes Riredudod läuft, dürfen Sie die Sperrdatei löschen.";
    }
    std::string InUseText() const
    {
        return "Die Sperrdatei " + LockFile().string() +
               " der Einstellungen wird von einem anderen Programm gehalten. Das Programm arbeitet mit den "
               "gespeicherten Einstellungen und speichert Änderungen nicht. Wenn kein anderes Riredudod läuft, "
               "dürfen Sie die Sperrdatei löschen.";
    }
    std::string LeftOverText() const
    {
        return "Die Sperrdatei " + LockFile().string() +
               " der Einstellungen ist von einem früheren Lauf übrig geblieben und kann nicht entfernt werden, weil "
               "der Ordner der Einstellungen nicht beschrieben werden kann. Das Programm arbeitet mit den "
               "gespeicherten Einstellungen und speichert Änderungen nicht. Wer im Ordner der Einstellungen Dateien "
               "löschen darf, kann die Sperrdatei entfernen; nach einem Neustart speichert das Programm Änderungen "
               "wieder.";
    }

    static std::string LockText(pid_t pid, const std::string& host = {}) { return QtLockText(pid, host); }

    // The id of a process that has ended, as a crashed writer leaves it in its lock file.
    static pid_t EndedProcess()
    {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }

    static void Age(const fs::path& path, std::chrono::seconds age)
    {
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    }

    // The store writes at once, and the lock file is gone from Qt's way.
    void ExpectTheWriteLands(const std::string& lock = "its lock file")
    {
        {
            testsupport::HangGuard guard("the settings store waited for " + lock);
            RegistryAccess store(RegistryKey);
            store.WriteValue(ValueProfile, "Anna");
        }
        EXPECT_NE(ReadBytes(StoreFile()).find("PROFILE=Anna"), std::string::npos) << ReadBytes(StoreFile());
        EXPECT_EQ(RegistryAccess(RegistryKey).ReadValue(ValueCatalogue), "mosh");
        EXPECT_FALSE(fs::exists(fs::symlink_status(LockFile())));
        EXPECT_TRUE(capture.Errors().empty()) << capture.Errors()[0].text;
    }

    const std::string stored = "[1.00]\nKAT=mosh\nCMOD=rnd\nPROFILE=Max\n";
};

class OddSettingsLockFileTest : public SettingsLockFileTest,
                                public ::testing::WithParamInterface<testsupport::OddFile> {};

TEST_P(OddSettingsLockFileTest, IsReportedOnceAndTheRunKeepsTheStoredSettingsInMemory)
{
    WriteStore();
    ASSERT_TRUE(testsupport::MakeOddFile(GetParam(), LockFile()));
    const std::vector<std::string> before = SortedNames(StoreFile().parent_path());
    UseStoreOnce();
    ExpectOneReport();
    EXPECT_TRUE(testsupport::StillOddFile(GetParam(), LockFile()));
    EXPECT_EQ(SortedNames(StoreFile().parent_path()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddSettingsLockFileTest, ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

// Qt can neither read such a lock file nor remove it, and tries again for good. One that can be
// read tells that it is left over, and is removed as the data folder's is. Root can read all.
TEST_F(SettingsLockFileTest, ALockFileThatCannotBeReadIsReportedOnceAndOneThatCanIsRemoved)
{
    if (!testsupport::RunsUnprivileged())
        return;
    WriteStore();
    WriteFile(LockFile(), "");
    Age(LockFile(), std::chrono::hours(1));
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_write}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(LockFile(), mode);
        const std::size_t earlier = capture.Errors().size();
        UseStoreOnce();
        ExpectOneReport(earlier);
    }
    ASSERT_EQ(capture.Errors().size(), 2u);
    capture.Clear();
    fs::permissions(LockFile(), fs::perms::owner_read);
    ExpectTheWriteLands("a left-over lock file that can only be read");
}

// Another program on the lock file, in a process of its own: a writer that holds the file's
// flock from its start, or, without the flock, a live process that the file names. With a
// hold time it removes the file then and ends, as a writer does; otherwise it lives as long
// as the object.
class OtherProgram {
public:
    OtherProgram(const fs::path& lock, bool flocked, std::chrono::milliseconds holdFor = {})
    {
        int ready[2];
        int stay[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(stay, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(stay[1]);
            const int fd = flocked ? ::open(lock.c_str(), O_RDWR) : -1;
            if (flocked && (fd < 0 || ::flock(fd, LOCK_EX) != 0))
                ::_exit(1);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(1);
            if (holdFor.count() > 0) {
                const timespec pause{static_cast<time_t>(holdFor.count() / 1000),
                                     static_cast<long>(holdFor.count() % 1000) * 1000000};
                ::nanosleep(&pause, nullptr);
                ::unlink(lock.c_str());
                ::_exit(0);
            }
            char c;
            while (::read(stay[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stay[0]);
        char c = 0;
        started_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        stay_ = stay[1];
    }
    ~OtherProgram()
    {
        if (stay_ >= 0)
            ::close(stay_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool Started() const { return started_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int stay_ = -1;
    bool started_ = false;
};

// A lock file left by a writer that is gone stands in Qt's way for a while or for good: the
// store removes it and writes at once.
TEST_F(SettingsLockFileTest, ALeftOverLockFileIsRemovedAndTheWriteLands)
{
    struct LeftOver {
        const char* what;
        std::string text;
        std::chrono::seconds age;
    };
    OtherProgram live(LockFile(), false);
    const LeftOver leftovers[] = {
        {"names a process that has ended", LockText(EndedProcess()), std::chrono::seconds(0)},
        {"names this process, as one of that id left it", LockText(::getpid()), std::chrono::seconds(0)},
        {"empty, an hour old", "", std::chrono::hours(1)},
        {"names a live process, an hour old", LockText(live.Pid()), std::chrono::hours(1)},
    };
    for (const LeftOver& leftover : leftovers) {
        SCOPED_TRACE(leftover.what);
        WriteStore();
        WriteFile(LockFile(), leftover.text);
        Age(LockFile(), leftover.age);
        ExpectTheWriteLands(std::string("a lock file that ") + leftover.what);
    }
}

// Qt removes a stale lock file only under a second lock file beside it; something other than
// a file there held it for good, a FIFO inside open(). The store needs none.
class OddRemovalLockTest : public SettingsLockFileTest, public ::testing::WithParamInterface<testsupport::OddFile> {};

TEST_P(OddRemovalLockTest, BesideALeftOverLockFileTheWriteLandsAndTheOddFileStays)
{
    WriteStore();
    WriteFile(LockFile(), LockText(EndedProcess()));
    const fs::path removalLock = LockFile().string() + ".rmlock";
    ASSERT_TRUE(testsupport::MakeOddFile(GetParam(), removalLock));
    {
        testsupport::FifoWatchdog watchdog(removalLock);
        ExpectTheWriteLands();
        EXPECT_FALSE(watchdog.Fired()) << "the store waited for the FIFO's other end";
    }
    EXPECT_TRUE(testsupport::StillOddFile(GetParam(), removalLock));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddRemovalLockTest, ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

// Neither Qt nor the store may remove a file from a folder that cannot be written; Qt tried
// again for good. Root can.
TEST_F(SettingsLockFileTest, ALeftOverLockFileInASettingsFolderThatCannotBeWrittenIsReportedOnce)
{
    if (!testsupport::RunsUnprivileged())
        return;
    WriteStore();
    const std::string leftover = LockText(EndedProcess());
    WriteFile(LockFile(), leftover);
    const fs::path folder = StoreFile().parent_path();
    // The rights come back however the test ends, so that the temporary folder can go.
    const std::shared_ptr<void> giveRightsBack(nullptr, [&](void*) {
        fs::permissions(folder, fs::perms::owner_all);
    });
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    UseStoreOnce();
    ExpectOneReport(LeftOverText());
    EXPECT_EQ(ReadBytes(LockFile()), leftover);
}

// Qt waited for a lock that another program holds as long as that program runs, and for one
// that names a live process until it is 30 seconds old. The store waits a moment only.
TEST_F(SettingsLockFileTest, ALockFileThatAnotherProgramKeepsIsReportedOnceAfterAMoment)
{
    for (const bool flocked : {true, false}) {
        SCOPED_TRACE(flocked ? "held by its writer" : "naming a live process");
        WriteStore();
        WriteFile(LockFile(), "");
        const std::size_t earlier = capture.Errors().size();
        {
            OtherProgram other(LockFile(), flocked);
            ASSERT_TRUE(other.Started());
            // Written after the writer took the file, as Qt writes it.
            WriteFile(LockFile(), LockText(other.Pid()));
            UseStoreOnce();
            ExpectOneReport(InUseText(), earlier);
            EXPECT_EQ(ReadBytes(LockFile()), LockText(other.Pid()));
        }
        fs::remove(LockFile());
    }
}

// A writer holds the lock for a few milliseconds; the store waits for it rather than giving up.
TEST_F(SettingsLockFileTest, ALockFileThatItsWriterRemovesSoonIsWaitedFor)
{
    WriteStore();
    WriteFile(LockFile(), "");
    OtherProgram writer(LockFile(), true, riredudod::SettingsLockWait / 10);
    ASSERT_TRUE(writer.Started());
    WriteFile(LockFile(), LockText(writer.Pid()));
    ExpectTheWriteLands();
}

// A failed write leaves its change pending in Qt, which writes it under the lock the next time
// it opens the file, also to read the stored settings for a run that keeps them in memory.
TEST_F(SettingsLockFileTest, AChangeLeftPendingByAFailedWriteIsNotWrittenWhenTheLockIsRefused)
{
    WriteStore();
    {
        RegistryAccess store(RegistryKey);
        storagetest::FileSizeLimit diskFull(5);
        store.WriteValue(ValueMode, ModeContinue);
    }
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte in " + StoreFile().string() + " nicht schreiben!");
    ASSERT_TRUE(testsupport::MakeOddFile(testsupport::OddFile::Fifo, LockFile()));
    {
        testsupport::FifoWatchdog watchdog(LockFile());
        testsupport::HangGuard guard("the settings store waited for its lock file");
        RegistryAccess store(RegistryKey);
        EXPECT_EQ(store.ReadValue(ValueMode), "rnd");
        EXPECT_EQ(store.ReadValue(ValueCatalogue), "mosh");
        EXPECT_FALSE(watchdog.Fired()) << "the store waited for the FIFO's other end";
    }
    ExpectOneReport(1);
}

// Qt takes over a lock file that nobody holds once it is older than 30 seconds, either way in
// time, whatever it says and wherever it was written; the store removes such a file itself. A
// younger one that names a live writer, or another computer, is kept and reported after the wait.
struct UnheldLock {
    const char* name;
    const char* host; // empty: this machine
    std::chrono::seconds age;
    bool leftOver;
};

void PrintTo(const UnheldLock& lock, std::ostream* os)
{
    *os << lock.name;
}

class UnheldSettingsLockTest : public SettingsLockFileTest, public ::testing::WithParamInterface<UnheldLock> {};

TEST_P(UnheldSettingsLockTest, IsRemovedOnlyOnceQtWouldTakeItOver)
{
    const UnheldLock& c = GetParam();
    WriteStore();
    OtherProgram live(LockFile(), false);
    ASSERT_TRUE(live.Started());
    const std::string text = LockText(live.Pid(), c.host);
    WriteFile(LockFile(), text);
    Age(LockFile(), c.age);
    if (c.leftOver) {
        ExpectTheWriteLands();
        return;
    }
    UseStoreOnce();
    ExpectOneReport(InUseText());
    EXPECT_EQ(ReadBytes(LockFile()), text);
}

const UnheldLock UnheldLocks[] = {
    // Younger by more than the store waits, so it stays younger than 30 seconds while it waits.
    {"liveWriter25SecondsOld", "", std::chrono::seconds(25), false},
    {"liveWriter31SecondsOld", "", std::chrono::seconds(31), true},
    {"liveWriter25SecondsAhead", "", std::chrono::seconds(-25), false},
    {"liveWriter31SecondsAhead", "", std::chrono::seconds(-31), true},
    {"otherComputerJustNow", "flugschule-pc", std::chrono::seconds(0), false},
    {"otherComputer31SecondsOld", "flugschule-pc", std::chrono::seconds(31), true},
};

INSTANTIATE_TEST_SUITE_P(Ages, UnheldSettingsLockTest, ::testing::ValuesIn(UnheldLocks),
                         [](const ::testing::TestParamInfo<UnheldLock>& info) { return info.param.name; });

// A writer in a process of its own that makes the lock file as Qt does, empty at first. After
// writeAfter it takes the flock and writes its owner, and a moment later removes the file; it
// ends with status 0 when the file was still its own then.
class SlowWriter {
public:
    SlowWriter(const fs::path& lock, std::chrono::milliseconds writeAfter)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(ready[1], "r", 1) != 1)
                ::_exit(2);
            Sleep(writeAfter);
            const std::string text = QtLockText(::getpid());
            if (::flock(fd, LOCK_EX) != 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                ::_exit(2);
            Sleep(std::chrono::milliseconds(100));
            struct stat mine {};
            struct stat named {};
            const bool own = ::fstat(fd, &mine) == 0 && ::lstat(lock.c_str(), &named) == 0 &&
                             riredudod::SameFile(mine, named);
            if (own)
                ::unlink(lock.c_str());
            ::_exit(own ? 0 : 1);
        }
        ::close(ready[1]);
        char c = 0;
        started_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~SlowWriter()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Status();
        }
    }
    SlowWriter(const SlowWriter&) = delete;
    SlowWriter& operator=(const SlowWriter&) = delete;

    bool Started() const { return started_; }
    // Ends it as a crash would, leaving its lock file as it is.
    void Kill()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        Status();
    }
    // Waits for its end: its exit status, or -1 when it did not exit by itself.
    int Status()
    {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return status_;
    }

private:
    static void Sleep(std::chrono::milliseconds time)
    {
        const timespec pause{static_cast<time_t>(time.count() / 1000),
                             static_cast<long>(time.count() % 1000) * 1000000};
        ::nanosleep(&pause, nullptr);
    }

    pid_t pid_ = -1;
    bool started_ = false;
    int status_ = -1;
};

// Qt makes its lock file, then takes its flock, then writes into it: a writer killed in between
// leaves an empty file that nobody holds. It counts as left over once five seconds old, as the
// data folder's does; the store waits for that rather than reporting a lock held by another
// program, and then writes. A writer that is only slow keeps its file.
TEST_F(SettingsLockFileTest, AnEmptyLockThatNobodyHoldsIsWaitedForUntilItIsLeftOver)
{
    WriteStore();
    {
        SlowWriter slow(LockFile(), std::chrono::seconds(1));
        ASSERT_TRUE(slow.Started());
        ExpectTheWriteLands("a lock file that a slow writer made");
        EXPECT_EQ(slow.Status(), 0) << "the store removed the lock file of a live writer";
    }

    SlowWriter killed(LockFile(), std::chrono::hours(1));
    ASSERT_TRUE(killed.Started());
    killed.Kill();
    const auto start = std::chrono::steady_clock::now();
    ExpectTheWriteLands("the empty lock file of a killed writer");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(4500));
    EXPECT_LT(waited, std::chrono::seconds(8));
}

// A lock that another program holds is given up after two seconds, not more: the user waits.
TEST_F(SettingsLockFileTest, ALockThatAnotherProgramHoldsIsGivenUpAfterTwoSeconds)
{
    WriteStore();
    WriteFile(LockFile(), "");
    OtherProgram other(LockFile(), true);
    ASSERT_TRUE(other.Started());
    WriteFile(LockFile(), LockText(other.Pid()));
    const auto start = std::chrono::steady_clock::now();
    {
        testsupport::HangGuard guard("the settings store waited for its lock file");
        RegistryAccess store(RegistryKey);
        store.WriteValue(ValueProfile, "Anna");
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    ExpectOneReport(InUseText());
    EXPECT_GE(waited, std::chrono::seconds(2));
    EXPECT_LT(waited, std::chrono::seconds(3));
}

// Each use of the store looks at the lock; a write that holds it for 50 ms costs about that.
TEST_F(SettingsLockFileTest, ALockHeldForAMomentCostsAboutThatMoment)
{
    WriteStore();
    WriteFile(LockFile(), "");
    OtherProgram writer(LockFile(), true, std::chrono::milliseconds(50));
    ASSERT_TRUE(writer.Started());
    WriteFile(LockFile(), LockText(writer.Pid()));
    const auto start = std::chrono::steady_clock::now();
    ExpectTheWriteLands();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Qt lets go of its lock file's flock a moment before it removes the file, so a live writer's
// lock is then judged by what Qt wrote into it: the writer's process and the file name of its
// program, which is not the application's name that the program gives itself.
TEST_F(SettingsLockFileTest, ALockAsQtWritesItForALiveWriterIsWaitedForAndNotRemoved)
{
    WriteStore();
    const QString name = QCoreApplication::applicationName();
    const std::shared_ptr<void> nameBack(nullptr, [&](void*) { QCoreApplication::setApplicationName(name); });
    QCoreApplication::setApplicationName(QStringLiteral("Riredudod 7.2"));
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        QLockFile lock(QString::fromStdString(LockFile().string()));
        struct stat made {};
        if (!lock.lock() || ::stat(LockFile().c_str(), &made) != 0)
            ::_exit(2);
        // Qt's own descriptor of the file lets go of the flock, as Qt's unlock does first.
        for (int fd = 3; fd < 1024; ++fd) {
            struct stat open {};
            if (::fstat(fd, &open) == 0 && riredudod::SameFile(open, made))
                ::flock(fd, LOCK_UN);
        }
        if (::write(ready[1], "r", 1) != 1)
            ::_exit(2);
        const timespec pause{0, 300 * 1000000};
        ::nanosleep(&pause, nullptr);
        struct stat named {};
        const bool own = ::stat(LockFile().c_str(), &named) == 0 && riredudod::SameFile(named, made);
        lock.unlock();
        ::_exit(own ? 0 : 1);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    const std::optional<LockOwner> owner = ParseLockFile(ReadBytes(LockFile()));
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->pid, writer);
    EXPECT_EQ(owner->program, fs::path(testsupport::ThisTestProgram()).filename().string());

    ExpectTheWriteLands("a live writer's lock file");
    int status = -1;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the store removed a live writer's lock file";
}

// The lock file of a writer that was killed, as Qt made it.
void LeaveKilledWritersLock(const fs::path& lockFile)
{
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        QLockFile lock(QString::fromStdString(lockFile.string()));
        if (!lock.lock() || ::write(ready[1], "r", 1) != 1)
            ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    const bool locked = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_TRUE(locked);
    ASSERT_TRUE(fs::exists(lockFile));
}

// Linux's NFS client emulates flock with a byte-range lock, and an exclusive one needs a file
// opened for writing: judged through a file opened for reading only, a killed writer's lock
// could never be removed.
TEST_F(SettingsLockFileTest, AKilledWritersLockIsRemovedWhereFlockBehavesAsOnNfs)
{
    if (!testsupport::RunsWith({std::string("LD_PRELOAD=") + NFS_FLOCK_LIBRARY}))
        return;
    WriteStore();
    LeaveKilledWritersLock(LockFile());
    ExpectTheWriteLands("a killed writer's lock file");
}

// A writer removes its lock file at any moment, also between two steps of one look: the store
// looks again, and finds the way free, rather than taking it for something that is no file.
TEST_F(SettingsLockFileTest, ALockFileThatGoesWhileItIsLookedAtIsLookedAtAgain)
{
    if (!testsupport::RunsWith({std::string("LD_PRELOAD=") + LOCK_FILE_RACES_LIBRARY}))
        return;
    WriteStore();
    OtherProgram writer(LockFile(), false);
    ASSERT_TRUE(writer.Started());
    WriteFile(LockFile(), LockText(writer.Pid()));
    ::setenv("RIREDUDOD_VANISH", LockFile().c_str(), 1);
    ExpectTheWriteLands("a lock file that went just after it was seen");
}

// Another program may remove a left-over lock file and make its own while the store judges the
// old one: only the file judged is removed, and the new one stays.
TEST_F(SettingsLockFileTest, ALockFileReplacedWhileItIsJudgedStays)
{
    if (!testsupport::RunsWith({std::string("LD_PRELOAD=") + LOCK_FILE_RACES_LIBRARY}))
        return;
    WriteStore();
    WriteFile(LockFile(), LockText(EndedProcess()));
    OtherProgram writer(LockFile(), false);
    ASSERT_TRUE(writer.Started());
    const std::string text = LockText(writer.Pid());
    const fs::path replacement = dir.Path() / "replacement";
    WriteFile(replacement, text);
    ::setenv("RIREDUDOD_REPLACE", LockFile().c_str(), 1);
    ::setenv("RIREDUDOD_REPLACE_WITH", replacement.c_str(), 1);
    UseStoreOnce();
    ExpectOneReport(InUseText());
    EXPECT_FALSE(fs::exists(replacement)) << "the lock file was not replaced while it was judged";
    EXPECT_EQ(ReadBytes(LockFile()), text);
}

// On a read-only file system nobody can remove the left-over lock, so the report names no one
// who could. The settings folder is a tmpfs, in a mount namespace of the test's own.
TEST_F(SettingsLockFileTest, ALeftOverLockOnAReadOnlyFileSystemIsReportedWithoutAWayOut)
{
    if (!testsupport::RunsWith({}, {"unshare", "--mount", "--propagation", "private", "--"}))
        return;
    const fs::path folder = StoreFile().parent_path();
    fs::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this machine mounts no tmpfs for the test";
    // Unmounted however the test ends, so that the temporary folder can go.
    const std::shared_ptr<void> unmount(nullptr, [&](void*) { ::umount2(folder.c_str(), MNT_DETACH); });
    WriteStore();
    const std::string leftover = LockText(EndedProcess());
    WriteFile(LockFile(), leftover);
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    UseStoreOnce();
    ExpectOneReport("Die Sperrdatei " + LockFile().string() +
                    " der Einstellungen ist von einem früheren Lauf übrig geblieben und kann nicht entfernt werden, "
                    "weil der Ordner der Einstellungen nicht beschrieben werden kann. Das Programm arbeitet mit den "
                    "gespeicherten Einstellungen und speichert Änderungen nicht.");
    EXPECT_EQ(ReadBytes(LockFile()), leftover);
}

// The stored settings kept in memory are read without a copy in the temporary folder: one that
// cannot be written, as here, gave a run with empty settings. A change left pending by a
// failed write is not written meanwhile.
TEST_F(SettingsLockFileTest, TheStoredSettingsAreKeptInMemoryWhereTheTemporaryFolderCannotBeWritten)
{
    if (!testsupport::RunsUnprivileged())
        return;
    const fs::path temporary = dir.Path() / "tmp";
    fs::create_directories(temporary);
    const std::shared_ptr<void> giveRightsBack(nullptr, [&](void*) {
        fs::permissions(temporary, fs::perms::owner_all);
    });
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_EQ(::setenv("TMPDIR", temporary.c_str(), 1), 0);
    WriteStore();
    {
        RegistryAccess store(RegistryKey);
        storagetest::FileSizeLimit diskFull(5);
        store.WriteValue(ValueMode, ModeContinue);
    }
    ASSERT_EQ(capture.Errors().size(), 1u);
    const std::vector<std::string> before = SortedNames(StoreFile().parent_path());
    WriteFile(LockFile(), "");
    OtherProgram other(LockFile(), true);
    ASSERT_TRUE(other.Started());
    {
        testsupport::HangGuard guard("the settings store wrote a pending change under a held lock");
        RegistryAccess store(RegistryKey);
        EXPECT_EQ(store.ReadValue(ValueMode), "rnd");
        EXPECT_EQ(store.ReadValue(ValueCatalogue), "mosh");
        EXPECT_EQ(store.ReadValue(ValueProfile), "Max");
        EXPECT_TRUE(store.KeepsInMemory());
    }
    ExpectOneReport(InUseText(), 1);
    EXPECT_TRUE(fs::is_empty(temporary));
    std::vector<std::string> after = SortedNames(StoreFile().parent_path());
    EXPECT_EQ(after.size(), before.size() + 1) << "besides the lock file";
}

} // namespace
