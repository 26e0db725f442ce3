#include "fileio.h"
#include "storage_test_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace riredudod;
using namespace storagetest;
namespace fs = std::filesystem;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return dir.Path() / name; }
    testsupport::TempFolder dir;
};

TEST_F(FileIoTest, ReplaceWritesNewFileAndReplacesOldOneLeavingNoTemporaryFile)
{
    const fs::path target = Path("a.pflc");
    ASSERT_TRUE(ReplaceFileAtomically(target.string(), std::string("one\0two", 7)));
    EXPECT_EQ(ReadBytes(target), std::string("one\0two", 7));
    ASSERT_TRUE(ReplaceFileAtomically(target.string(), "x"));
    EXPECT_EQ(ReadBytes(target), "x");
    ASSERT_TRUE(ReplaceFileAtomically(target.string(), ""));
    EXPECT_EQ(ReadBytes(target), "");
    EXPECT_EQ(FileNames(Path("")), std::vector<std::string>{"a.pflc"});
}

TEST_F(FileIoTest, ReplaceWorksForANameAsLongAsTheFileSystemAllows)
{
    const fs::path target = Path(std::string(255, 'n'));
    ASSERT_TRUE(ReplaceFileAtomically(target.string(), "eins"));
    ASSERT_TRUE(ReplaceFileAtomically(target.string(), "zwei"));
    EXPECT_EQ(ReadBytes(target), "zwei");
    EXPECT_EQ(FileNames(Path("")), std::vector<std::string>{target.filename().string()});
}

TEST_F(FileIoTest, TemporariesOfEndedProcessesGoAtTheNextReplace)
{
    // No process has this id (ids stay below 2^22); the parent, the test runner, still runs.
    const std::string ended = "999999999";
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> leftovers = {".riredudod-" + ended + "-0.tmp", ".riredudod-" + ended + "-17.tmp",
                                                "a.pflc.tmp" + ended + "-3"};
    const std::vector<std::string> kept = {".riredudod-" + running + "-0.tmp", "b.pflc.tmp" + ended + "-3",
                                           ".riredudod-x-1.tmp", ".riredudod--1.tmp", "notes.tmp"};
    for (const std::string& name : leftovers)
        WriteFile(Path(name), "cut");
    for (const std::string& name : kept)
        WriteFile(Path(name), "keep");

    ASSERT_TRUE(ReplaceFileAtomically(Path("a.pflc").string(), "x"));
    std::vector<std::string> expected = kept;
    expected.push_back("a.pflc");
    std::vector<std::string> names = FileNames(Path(""));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(FileIoTest, ReplaceFailsWithoutFolderOrOverDirectory)
{
    EXPECT_FALSE(ReplaceFileAtomically(Path("missing/a.pflc").string(), "x"));
    fs::create_directory(Path("folder"));
    EXPECT_FALSE(ReplaceFileAtomically(Path("folder").string(), "x"));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_EQ(FileNames(Path("")), std::vector<std::string>{"folder"});
}

TEST_F(FileIoTest, ReplaceOnFullDiskKeepsOldFileAndRemovesTemporary)
{
    const fs::path target = Path("a.pflc");
    WriteFile(target, "old content");
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(ReplaceFileAtomically(target.string(), std::string(1000, 'n')));
    }
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(FileNames(Path("")), std::vector<std::string>{"a.pflc"});
}

std::string Octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// The permissions a replaced file has afterwards: those of the file it replaced, or for a new
// file the usual ones, 0666 less the umask.
struct PermissionCase {
    const char* name;
    mode_t before; // 0: no file yet
    mode_t umask;
    bool throughLink;
    mode_t after;
};

void PrintTo(const PermissionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplacePermissionsTest : public FileIoTest, public ::testing::WithParamInterface<PermissionCase> {};

// A file's permission bits as ls and chmod write them, "0600"; "none" when it is missing.
std::string ModeOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? Octal(st.st_mode & 07777) : "none";
}

TEST_P(ReplacePermissionsTest, ReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes)
{
    const PermissionCase& c = GetParam();
    fs::create_directory(Path("elsewhere"));
    const fs::path file = Path(c.throughLink ? "elsewhere/a.pflc" : "a.pflc");
    if (c.before != 0) {
        WriteFile(file, "old unit");
        ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    }
    if (c.throughLink)
        fs::create_symlink(file, Path("a.pflc"));
    const mode_t oldMask = ::umask(c.umask);
    const bool replaced = ReplaceFileAtomically(Path("a.pflc").string(), "new unit");
    ::umask(oldMask);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(ReadBytes(file), "new unit");
    EXPECT_EQ(ModeOf(file), Octal(c.after));
    EXPECT_EQ(fs::is_symlink(Path("a.pflc")), c.throughLink);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacePermissionsTest,
    ::testing::Values(PermissionCase{"private", 0600, 022, false, 0600},
                      PermissionCase{"groupReads", 0640, 022, false, 0640},
                      PermissionCase{"othersRead", 0644, 077, false, 0644},
                      // Replacing needs only the folder to be writable; the file stays read-only.
                      PermissionCase{"readOnly", 0444, 022, false, 0444},
                      PermissionCase{"privateThroughLink", 0600, 022, true, 0600},
                      PermissionCase{"newUnderUmask022", 0, 022, false, 0644},
                      PermissionCase{"newUnderUmask077", 0, 077, false, 0600}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

TEST_F(FileIoTest, CanWriteFileChangesNothingAndCreatesNothing)
{
    WriteFile(Path("Fragen.pdf"), "alte Fragen");
    fs::create_directory(Path("elsewhere"));
    WriteFile(Path("elsewhere/Fragen.pdf"), "verlinkt");
    fs::create_symlink(Path("elsewhere/Fragen.pdf"), Path("Link.pdf"));
    const struct {
        const char* name;
        bool writable;
    } cases[] = {{"Fragen.pdf", true}, {"Link.pdf", true}, {"Neu.pdf", true}, {"fehlt/Neu.pdf", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CanWriteFile(Path(c.name).string()), c.writable) << c.name;
    EXPECT_EQ(ReadBytes(Path("Fragen.pdf")), "alte Fragen");
    EXPECT_EQ(ReadBytes(Path("elsewhere/Fragen.pdf")), "verlinkt");
    EXPECT_EQ(SortedNames(Path("")), (std::vector<std::string>{"Fragen.pdf", "Link.pdf", "elsewhere"}));
}

TEST_F(FileIoTest, AppendCreatesAndExtends)
{
    const fs::path target = Path("p.pfl");
    ASSERT_TRUE(AppendToFile(target.string(), "ab"));
    ASSERT_TRUE(AppendToFile(target.string(), "cd"));
    EXPECT_EQ(ReadBytes(target), "abcd");
    EXPECT_FALSE(AppendToFile(Path("missing/p.pfl").string(), "ab"));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(FileIoTest, ShortAppendIsCutBackToTheOldSize)
{
    const fs::path target = Path("p.pfl");
    WriteFile(target, std::string(50, 'o'));
    {
        FileSizeLimit limit(80);
        EXPECT_FALSE(AppendToFile(target.string(), std::string(100, 'n')));
    }
    EXPECT_EQ(ReadBytes(target), std::string(50, 'o'));
}

} // namespace
