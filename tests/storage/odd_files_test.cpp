// Profile, continuation and question files when their name holds something other than a
// plain file: a FIFO, a folder, a link that leads nowhere, a device or a socket. Each is
// refused at once with the file's message and left as it was; a link to a plain file is
// read and written where it points and stays a link.
#include "catalogue_fixture.h"
#include "constants.h"
#include "fileio.h"
#include "historyfile.h"
#include "odd_files.h"
#include "qengine.h"
#include "scrambledstring.h"
#include "storage_test_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace riredudod;
using namespace storagetest;
using testsupport::FifoWatchdog;
using testsupport::OddFile;
namespace fs = std::filesystem;

namespace {

// Nine subjects with these question counts; the engine's order then has nine lists, and the
// question-file test expects list s to hold Counts[s] entries except for the subject whose file is
// refused.
const std::vector<int> Counts = {3, 2, 1, 2, 1, 2, 3, 2, 1};

// Header of a valid profile; the linked test checks that the target file ends larger than this,
// which shows the history entry was appended where the link points.
std::string ProfileHeader()
{
    return BuildProfileHeader("Anna", "1.12.2026");
}

// Each test puts the parameter's kind of odd file at one path, drives the code that opens it, and
// then checks that the same kind still stands there.
class OddFileTest : public ::testing::TestWithParam<OddFile> {
protected:
    // The catalogue's question files are written into the temporary folder; the profile folder is
    // created but the profile file is not, so each test decides what stands at the profile or
    // continuation path.
    void SetUp() override
    {
        std::vector<std::vector<QDATA_STRUCT>> subjects;
        for (const int n : Counts)
            subjects.push_back(testsupport::Questions(n));
        testsupport::WriteCatalogue(work.Path(), CatalogueUltralight, subjects);
        folder = work.Path() / "profile" / "Anna__ul";
        fs::create_directories(folder);
        // The continuation file's name is this path with "c" appended, as the continuation test
        // builds it.
        profile = (folder / "Anna__ul.pfl").string();
    }

    std::unique_ptr<QEngine> NewEngine()
    {
        // The working directory is the temporary folder only while the catalogue loads, since
        // question files are opened by a relative path, as the message naming data/Technik
        // 3ax_Trike.dat shows; it is restored when NewEngine returns.
        testsupport::ScopedWorkingDirectory cwd(work.Path());
        auto engine = std::make_unique<QEngine>();
        engine->LoadCatalogue(CatalogueUltralight);
        return engine;
    }

    // Fails the test, naming the path, when the kind cannot be made there.
    void PutOddFile(const fs::path& path) { ASSERT_TRUE(testsupport::MakeOddFile(GetParam(), path)) << path; }
    // True only while path still holds the parameter's kind, so a replacement by a plain file or a
    // removal fails the test.
    bool StillThere(const fs::path& path) const { return testsupport::StillOddFile(GetParam(), path); }

    // The one message reported since the last call, emptied afterwards.
    std::string TakeMessage()
    {
        const std::vector<testsupport::ReportedError> errors = capture.Errors();
        // Worked: with taken 1 and three captured errors, seen is 1, taken becomes 3 and the
        // result is "<2 messages>", which matches no expected text.
        const std::size_t seen = taken;
        // taken advances even on a wrong count, so one miscounted step does not shift the
        // comparison of the next call.
        taken = errors.size();
        if (errors.size() != seen + 1)
            return "<" + std::to_string(errors.size() - seen) + " messages>";
        // Every message here must carry this caption as well as its text.
        EXPECT_EQ(errors.back().caption, "Fehler!");
        return errors.back().text;
    }

    testsupport::TempFolder work;
    testsupport::ScopedErrorCapture capture;
    // Number of captured messages already consumed by TakeMessage.
    std::size_t taken = 0;
    fs::path folder;
    std::string profile;
};

TEST_P(OddFileTest, EveryFileOperationRefusesAtOnceAndCreatesNothing)
{
    const fs::path path = folder / "a.pflc";
    PutOddFile(path);
    // Names in the folder before any call, so that a temporary or newly made file left behind
    // shows at the end.
    const std::vector<std::string> before = SortedNames(folder);
    {
        // Fired() tells whether an open waited for the other end of a FIFO; it must stay false for
        // every kind.
        FifoWatchdog watchdog(path);
        std::string bytes;
        EXPECT_FALSE(ReadWholeFile(path.string(), bytes));
        EXPECT_FALSE(CanOpenForReading(path.string()));
        EXPECT_FALSE(AppendToFile(path.string(), "block"));
        // An empty append is refused too, so the refusal does not depend on having bytes to write.
        EXPECT_FALSE(AppendToFile(path.string(), ""));
        EXPECT_FALSE(TruncateFile(path.string(), 0));
        // Replacing must fail as well instead of putting a new plain file where the odd one is.
        EXPECT_FALSE(ReplaceFileAtomically(path.string(), "unit"));
        EXPECT_FALSE(watchdog.Fired()) << "an open waited for the FIFO's other end";
    }
    EXPECT_TRUE(StillThere(path));
    EXPECT_EQ(SortedNames(folder), before);
}

TEST_P(OddFileTest, ProfileFileIsRefusedWithItsMessages)
{
    PutOddFile(profile);
    auto engine = NewEngine();
    // A marker name, checked afterwards to show that the refused load changed nothing.
    engine->analyse->save.profileName = "vorher";
    {
        FifoWatchdog watchdog(profile);
        engine->LoadHistory(profile);
        EXPECT_EQ(TakeMessage(), "Konnte " + profile + " nicht öffnen!");
        // AppendHistory writes to the same odd profile and must report the write message, not the
        // open one.
        engine->AppendHistory(profile, "2.12.2026");
        EXPECT_EQ(TakeMessage(), "Konnte in " + profile + " nicht schreiben!");
        EXPECT_FALSE(watchdog.Fired());
    }
    EXPECT_EQ(engine->analyse->save.profileName, "vorher");
    // Every subject's history list stays empty after the refused load.
    for (const auto& list : engine->analyse->save.history)
        EXPECT_TRUE(list.empty());
    EXPECT_TRUE(StillThere(profile));
    // Only the odd profile stands in the folder: no continuation or temporary file was made.
    EXPECT_EQ(SortedNames(folder), std::vector<std::string>{"Anna__ul.pfl"});
}

TEST_P(OddFileTest, ContinuationFileIsRefusedWithItsMessages)
{
    const std::string continuation = profile + "c";
    PutOddFile(continuation);
    auto engine = NewEngine();
    // Starting a unit and answering one question gives the order content, so the unchanged check
    // at the end means something.
    engine->StartUnit(ModeCatalogueOrder, Flugfunk);
    engine->GetQuestion(+1);
    engine->CheckAnswer(2);
    const auto order = engine->order;
    {
        FifoWatchdog watchdog(continuation);
        // SaveProgress writes to the profile's name plus "c", which is the odd file here.
        engine->SaveProgress(profile, 0);
        EXPECT_EQ(TakeMessage(), "Konnte in " + continuation + " nicht schreiben!");
        EXPECT_EQ(engine->LoadProgress(profile), 0);
        EXPECT_EQ(TakeMessage(), "Konnte " + continuation + " nicht öffnen!");
        EXPECT_FALSE(watchdog.Fired());
    }
    EXPECT_FALSE(engine->LastProgressLoadSucceeded());
    // The refused load leaves the order as the answered unit had it.
    EXPECT_EQ(engine->order, order);
    EXPECT_TRUE(StillThere(continuation));
    EXPECT_EQ(SortedNames(folder), std::vector<std::string>{"Anna__ul.pflc"});
}

TEST_P(OddFileTest, QuestionFileIsRefusedAndTheOtherSubjectsLoad)
{
    const fs::path technik = work.Path() / "data" / "Technik 3ax_Trike.dat";
    // The fixture wrote this question file as a plain file; it is removed so the odd file can take
    // its name.
    fs::remove(technik);
    PutOddFile(technik);
    std::unique_ptr<QEngine> engine;
    {
        FifoWatchdog watchdog(technik);
        // The engine is built inside the watchdog's scope because loading the catalogue opens
        // every question file.
        engine = NewEngine();
        EXPECT_FALSE(watchdog.Fired());
    }
    EXPECT_EQ(TakeMessage(), "Konnte data/Technik 3ax_Trike.dat nicht öffnen!");
    ASSERT_EQ(engine->order.size(), Counts.size());
    for (std::size_t s = 0; s < Counts.size(); ++s)
        EXPECT_EQ(engine->order[s].size(), s == Technik ? 0u : static_cast<std::size_t>(Counts[s])) << s;
    EXPECT_TRUE(StillThere(technik));
}

// One instance per kind from OddFileKinds, each named by the printed kind.
INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest,
                         ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

// The user keeps the files elsewhere and links them into the profile folder.
class LinkedFileTest : public ::testing::Test {
protected:
    // Both folders are siblings inside the temporary folder, which the relative link target
    // depends on.
    void SetUp() override
    {
        fs::create_directories(profileFolder);
        fs::create_directories(elsewhere);
    }

    // A link at name in the profile folder to a file of that name elsewhere holding bytes;
    // relative links are resolved from the link's folder.
    fs::path Link(const std::string& name, const std::string& bytes, bool relative = false)
    {
        WriteFile(elsewhere / name, bytes);
        const fs::path link = profileFolder / name;
        // A relative target is "../elsewhere/name", which resolves from the profile folder to the
        // same file as the absolute one.
        fs::create_symlink(relative ? fs::path("../elsewhere") / name : elsewhere / name, link);
        return link;
    }

    void ExpectLinkTo(const fs::path& link, const std::string& bytes)
    {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        // The bytes are read from the target directly, not through the link.
        EXPECT_EQ(ReadBytes(elsewhere / link.filename()), bytes) << link;
    }

    testsupport::TempFolder work;
    testsupport::ScopedErrorCapture capture;
    // Initialised from work, which is declared first and so already exists.
    fs::path profileFolder = work.Path() / "profile";
    fs::path elsewhere = work.Path() / "elsewhere";
};

TEST_F(LinkedFileTest, FilesAreReadAndWrittenWhereTheLinkPointsAndTheLinkStays)
{
    const fs::path appended = Link("a.pfl", "head");
    // "head" plus "+block" gives the ten bytes "head+block"; truncating to 4 then leaves "head" in
    // the target.
    ASSERT_TRUE(AppendToFile(appended.string(), "+block"));
    ExpectLinkTo(appended, "head+block");
    ASSERT_TRUE(TruncateFile(appended.string(), 4));
    ExpectLinkTo(appended, "head");

    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative link" : "absolute link");
        // Different names for the two link kinds, so both links stay side by side for the final
        // listings.
        const fs::path replaced = Link(relative ? "r.pflc" : "a.pflc", "old unit", relative);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(replaced.string(), bytes));
        EXPECT_EQ(bytes, "old unit");
        EXPECT_TRUE(CanOpenForReading(replaced.string()));
        // The new bytes go into the target and the link stays a link; the listings below show no
        // temporary file in either folder.
        ASSERT_TRUE(ReplaceFileAtomically(replaced.string(), "new unit"));
        ExpectLinkTo(replaced, "new unit");
    }
    // No temporary file stays behind in either folder.
    EXPECT_EQ(SortedNames(profileFolder), (std::vector<std::string>{"a.pfl", "a.pflc", "r.pflc"}));
    EXPECT_EQ(SortedNames(elsewhere), (std::vector<std::string>{"a.pfl", "a.pflc", "r.pflc"}));
}

TEST_F(LinkedFileTest, LinkedProfileAndContinuationFilesGrowWhereTheyPoint)
{
    std::vector<std::vector<QDATA_STRUCT>> subjects;
    for (const int n : Counts)
        subjects.push_back(testsupport::Questions(n));
    testsupport::WriteCatalogue(work.Path(), CatalogueUltralight, subjects);
    // The working directory stays the temporary folder for the whole test, so both engines find
    // the question files by relative path.
    testsupport::ScopedWorkingDirectory cwd(work.Path());
    QEngine engine;
    engine.LoadCatalogue(CatalogueUltralight);

    const fs::path profile = Link("Anna__ul.pfl", ProfileHeader());
    // An empty continuation target, which SaveProgress must fill through the link.
    const fs::path continuation = Link("Anna__ul.pflc", "");
    engine.LoadHistory(profile.string());
    engine.StartUnit(ModeCatalogueOrder, Flugfunk);
    engine.GetQuestion(+1);
    engine.CheckAnswer(1);
    engine.AppendHistory(profile.string(), "2.12.2026");
    engine.SaveProgress(profile.string(), 0);
    EXPECT_TRUE(capture.Errors().empty());

    EXPECT_TRUE(fs::is_symlink(profile));
    EXPECT_TRUE(fs::is_symlink(continuation));
    // Growth past the header shows the history entry went into the target, not into a new file at
    // the link's place.
    EXPECT_GT(fs::file_size(elsewhere / "Anna__ul.pfl"), ProfileHeader().size());
    // A second engine reads both files back through the links, as a later run would.
    QEngine other;
    other.LoadCatalogue(CatalogueUltralight);
    other.LoadHistory(profile.string());
    EXPECT_EQ(other.analyse->save.history[Flugfunk].size(), 1u);
    EXPECT_EQ(other.LoadProgress(profile.string()), 0);
    // Success is read here, since LoadProgress returns 0 both here and in the refused case of the
    // odd continuation file.
    EXPECT_TRUE(other.LastProgressLoadSucceeded());
    // The loaded order equals the one saved, so the unit round-tripped through the target.
    EXPECT_EQ(other.order, engine.order);
}

} // namespace
