#include "datafolderlock.h"
#include "lock_holder.h"
#include "storage_test_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace riredudod;
using namespace storagetest;
using testsupport::LockHolder;
namespace fs = std::filesystem;

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    std::string Folder() const { return folder.Path().string(); }
    fs::path LockFile() const { return folder.Path() / LockFileName; }
    // The process id the lock file names, from its first line.
    std::string Owner() const
    {
        const std::string text = ReadBytes(LockFile());
        return text.substr(0, text.find('\n'));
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

// Killed between creating the file and writing its process id into it.
TEST_F(DataFolderLockTest, AnEmptyLockFileIsTakenOverUnlessACopyHoldsIt)
{
    WriteFile(LockFile(), "");
    {
        DataFolderLock next(Folder());
        EXPECT_EQ(next.State(), FolderLockState::Taken);
        EXPECT_EQ(Owner(), std::to_string(getpid()));
    }

    // The same file while the copy that made it still runs: it stays that copy's.
    LockHolder running(Folder());
    ASSERT_EQ(running.State(), "taken");
    fs::resize_file(LockFile(), 0);
    EXPECT_EQ(DataFolderLock(Folder()).State(), FolderLockState::InUse);
}

TEST_F(DataFolderLockTest, AFolderWithoutRoomForTheLockIsUnavailable)
{
    const std::string missing = (folder.Path() / "missing").string();
    EXPECT_EQ(DataFolderLock(missing).State(), FolderLockState::Unavailable);
    EXPECT_FALSE(fs::exists(missing));
}

} // namespace
