#include "fileio.h"
#include "storage_test_util.h"
#include "temp_folder.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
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

// The group of a file, links followed; -1 when it is missing.
gid_t GroupOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

TEST_F(FileIoTest, ReplacedFileKeepsItsGroupAlsoThroughALink)
{
    const group* adm = ::getgrnam("adm");
    if (!adm)
        GTEST_SKIP() << "This machine has no group adm to give the file.";
    const gid_t admGroup = adm->gr_gid;
    fs::create_directory(Path("elsewhere"));
    fs::create_symlink(Path("elsewhere/Max-Lernverlauf.rtf"), Path("Link.rtf"));
    for (const bool throughLink : {false, true}) {
        const fs::path file = Path(throughLink ? "elsewhere/Max-Lernverlauf.rtf" : "Max-Lernverlauf.rtf");
        WriteFile(file, "old report");
        if (::chown(file.c_str(), static_cast<uid_t>(-1), admGroup) != 0)
            GTEST_SKIP() << "Only root or a member of adm can give a file group adm.";
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        ASSERT_TRUE(ReplaceFileAtomically((throughLink ? Path("Link.rtf") : file).string(), "new report"));
        EXPECT_EQ(ReadBytes(file), "new report");
        EXPECT_EQ(GroupOf(file), admGroup) << file;
        EXPECT_EQ(ModeOf(file), "0640") << file;
    }
    EXPECT_TRUE(fs::is_symlink(Path("Link.rtf")));
}

// A user of two groups replaces files that root laid out: in a plain folder, and in a setgid
// folder of group adm, where every new file starts in group adm. A group the user belongs to
// is kept; where the user may not give the new file the old one's group, it stays in the group
// it was made in, and that group, like anyone outside the old group, gets no rights the old
// group lacked, so no one can read the file who could not read the old one.
enum class GroupOfFile { Users, Adm, Own }; // Own: the group the user's new files start in

struct GroupCase {
    const char* file; // below the folder that root laid out
    GroupOfFile before;
    mode_t modeBefore;
    GroupOfFile after;
    mode_t modeAfter;
};

const GroupCase GroupCases[] = {
    {"plain/member.rtf", GroupOfFile::Users, 0640, GroupOfFile::Users, 0640},
    {"plain/foreign.rtf", GroupOfFile::Adm, 0640, GroupOfFile::Own, 0600},
    {"plain/foreignAllRead.rtf", GroupOfFile::Adm, 0644, GroupOfFile::Own, 0604},
    {"plain/foreignGroupShutOut.rtf", GroupOfFile::Adm, 0604, GroupOfFile::Own, 0600},
    {"setgid/member.rtf", GroupOfFile::Users, 0640, GroupOfFile::Users, 0640},
    {"setgid/folderGroup.rtf", GroupOfFile::Adm, 0640, GroupOfFile::Adm, 0640},
};

constexpr const char* LaidOutFolder = "RIREDUDOD_TEST_GROUP_FOLDER";

TEST_F(FileIoTest, ReplaceByAUserOfTwoGroupsKeepsTheGroupOrTakesItsRightsAway)
{
    // getgrnam's answer lasts until its next call.
    const group* users = ::getgrnam("users");
    const gid_t usersGroup = users ? users->gr_gid : 0;
    const group* adm = ::getgrnam("adm");
    const gid_t admGroup = adm ? adm->gr_gid : 0;
    if (!users || !adm)
        GTEST_SKIP() << "This machine lacks the group users or adm.";
    const auto gid = [&](GroupOfFile g) {
        return g == GroupOfFile::Users ? usersGroup : g == GroupOfFile::Adm ? admGroup : ::getegid();
    };

    // Only root can put a file in a group that its user does not belong to, so root lays out
    // the files and the test goes on without root's rights, as a member of users.
    const bool privileged = testsupport::HasPrivileges();
    if (privileged) {
        fs::permissions(Path(""), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                      | fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(Path("plain"));
        fs::create_directory(Path("setgid"));
        ASSERT_EQ(::chmod(Path("plain").c_str(), 0777), 0);
        ASSERT_EQ(::chown(Path("setgid").c_str(), static_cast<uid_t>(-1), admGroup), 0);
        ASSERT_EQ(::chmod(Path("setgid").c_str(), 02777), 0);
        for (const GroupCase& c : GroupCases) {
            WriteFile(Path(c.file), "old report");
            ASSERT_EQ(::chown(Path(c.file).c_str(), static_cast<uid_t>(-1), gid(c.before)), 0) << c.file;
            ASSERT_EQ(::chmod(Path(c.file).c_str(), c.modeBefore), 0) << c.file;
        }
        ASSERT_EQ(::setenv(LaidOutFolder, Path("").c_str(), 1), 0);
    }
    const bool unprivileged = testsupport::RunsUnprivileged({usersGroup});
    if (privileged)
        ::unsetenv(LaidOutFolder);
    if (!unprivileged)
        return;
    const char* laidOut = std::getenv(LaidOutFolder);
    if (!laidOut)
        GTEST_SKIP() << "Without root's rights no file can be put in a group of another user.";

    for (const GroupCase& c : GroupCases) {
        const fs::path file = fs::path(laidOut) / c.file;
        ASSERT_EQ(GroupOf(file), gid(c.before)) << c.file;
        ASSERT_TRUE(ReplaceFileAtomically(file.string(), "new report")) << c.file;
        EXPECT_EQ(ReadBytes(file), "new report") << c.file;
        EXPECT_EQ(GroupOf(file), gid(c.after)) << c.file;
        EXPECT_EQ(ModeOf(file), Octal(c.modeAfter)) << c.file;
    }
}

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
