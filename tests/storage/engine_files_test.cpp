/*
 * Exercises the engine's file handling end to end against a temporary catalogue of nine subjects.
 * It covers the continuation file that SaveProgress writes and LoadProgress reads, the profile
 * file whose history blocks AppendHistory appends and LoadHistory reads, and WriteNewProfileFile.
 * Each test builds engines through the fixture and plays answers through the public engine calls.
 * It then compares the bytes on disk, the engine's order, retry and state lists, and the messages
 * the error capture collected. Failure cases use a missing folder or a file size limit to make
 * writes fail, and check that older files and the lists in memory stay as they were.
 */
#include "catalogue_fixture.h"
#include "constants.h"
#include "historyfile.h"
#include "progressfile.h"
#include "qengine.h"
#include "scrambledstring.h"
#include "storage_test_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace riredudod;
using namespace storagetest;
using testsupport::Questions;
namespace fs = std::filesystem;

namespace {

// Question counts of the nine subjects of the test catalogue.
const std::vector<int> Counts = {6, 5, 0, 4, 3, 5, 6, 4, 3};

// Builds one question list per count, in order, so index i of the result is subject i; a count of
// 0 gives an empty subject, as Counts[2] does.
std::vector<std::vector<QDATA_STRUCT>> CatalogueOf(const std::vector<int>& counts)
{
    std::vector<std::vector<QDATA_STRUCT>> subjects;
    for (const int n : counts)
        subjects.push_back(Questions(n)); // every key is "A"
    return subjects;
}

// Each test gets its own temporary folder holding the catalogue and an empty profile folder, plus
// an error capture. Tests read capture.Errors() before and after a call to count the messages that
// call added.
class EngineFilesTest : public ::testing::Test {
protected:
    // The profile file itself is not created here; tests that need a readable profile call
    // WriteProfileHeader first. The continuation file is always addressed as the profile path with
    // c appended.
    void SetUp() override
    {
        testsupport::WriteCatalogue(work.Path(), CatalogueUltralight, CatalogueOf(Counts));
        fs::create_directories(work.Path() / "profile" / "Anna__ul");
        profile = (work.Path() / "profile" / "Anna__ul" / "Anna__ul.pfl").string();
    }

    // Loads the catalogue while the working directory is the temporary folder; the scoped object
    // restores the previous directory on return, so each engine reads the catalogue as last
    // written by WriteCatalogue.
    std::unique_ptr<QEngine> NewEngine()
    {
        testsupport::ScopedWorkingDirectory cwd(work.Path());
        auto engine = std::make_unique<QEngine>();
        engine->LoadCatalogue(CatalogueUltralight);
        return engine;
    }

    // A unit in catalogue order: in subject 0 position 0 right, position 1 wrong and its
    // solution looked up twice; in subject 3 position 2 wrong.
    static void PlayUnit(QEngine& engine)
    {
        engine.StartUnit(ModeCatalogueOrder, Flugfunk);
        // Every key is A, so answer code 1 is the right one and codes 2 and 4 are wrong, as the
        // expectations on order[0] below confirm.
        engine.GetQuestion(+1);
        engine.CheckAnswer(1);
        engine.GetQuestion(+1);
        engine.GetSolutionCode(true);
        engine.GetSolutionCode(true);
        engine.CheckAnswer(2);
        engine.SelectSubject(Navigation);
        // Starting fresh in the new subject, three forward steps land on position 2, which then
        // gets the wrong answer 4.
        for (int i = 0; i < 3; ++i)
            engine.GetQuestion(+1);
        engine.CheckAnswer(4);
    }

    // Writes only the two scrambled strings a profile starts with, so the file holds no history
    // blocks yet.
    static void WriteProfileHeader(const std::string& path)
    {
        std::string bytes;
        AppendScrambledString(bytes, "Anna");
        AppendScrambledString(bytes, "1.12.2026");
        WriteFile(path, bytes);
    }

    // Expected text of the error shown when a continuation file cannot be parsed or does not fit
    // the loaded catalogue.
    std::string Damaged(const std::string& path) const
    {
        return "Die Datei " + path + " ist beschädigt oder passt nicht zum geladenen Fragenkatalog!";
    }

    testsupport::TempFolder work;
    // Records the errors reported during the test as text and caption pairs, in the order they
    // occur.
    testsupport::ScopedErrorCapture capture;
    // Path of the profile file; the continuation file lives beside it under the same name with c
    // appended.
    std::string profile;
};

TEST_F(EngineFilesTest, ContinuationRoundTripRestoresTheUnitAndWritesTheSameBytes)
{
    auto engine = NewEngine();
    PlayUnit(*engine);
    // LoadProgress below returns the 1 passed here, so the file carries the order mode it was
    // saved with.
    engine->SaveProgress(profile, 1);
    const std::string bytes = ReadBytes(profile + "c");

    auto other = NewEngine();
    EXPECT_EQ(other->LoadProgress(profile), 1);
    EXPECT_TRUE(other->LastProgressLoadSucceeded());
    EXPECT_EQ(other->order, engine->order);
    EXPECT_EQ(other->analyse->retry, engine->analyse->retry);
    EXPECT_EQ(other->analyse->states, engine->analyse->states);

    // Saving from the restored engine must reproduce the bytes exactly, so nothing is lost or
    // reordered in the round trip.
    other->SaveProgress(profile, 1);
    EXPECT_EQ(ReadBytes(profile + "c"), bytes);
    EXPECT_TRUE(capture.Errors().empty());
}

// Whatever a unit went through, the continuation file the engine writes loads back whole
// into a fresh engine, continues with the same lists and is written again byte for byte.
TEST_F(EngineFilesTest, FilesWrittenAfterRealUnitsAlwaysLoadBack)
{
    auto engine = NewEngine();
    // Saves the engine's current lists, loads them into a fresh engine and checks, subject by
    // subject, that continuing there replays the same questions and totals. An ASSERT inside
    // returns only from the lambda, so later stages still run.
    const auto expectLoadsBack = [&](int32_t orderMode, const char* stage) {
        SCOPED_TRACE(stage);
        engine->SaveProgress(profile, orderMode);
        const std::string bytes = ReadBytes(profile + "c");

        auto other = NewEngine();
        ASSERT_EQ(other->LoadProgress(profile), orderMode);
        ASSERT_TRUE(other->LastProgressLoadSucceeded());
        EXPECT_EQ(other->order, engine->order);
        EXPECT_EQ(other->analyse->retry, engine->analyse->retry);
        EXPECT_EQ(other->analyse->states, engine->analyse->states);
        for (int32_t s = 0; s < SubjectCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            other->StartUnit(ModeContinueUnit, s);
            EXPECT_EQ(other->GetQuota(), Counts[i]);
            EXPECT_EQ(other->GetSubjectTotals(), engine->analyse->SumSubject(s));
            EXPECT_EQ(other->HasRepeatEntries(), !engine->analyse->retry[i].empty());
            // Every key is A, so the question text is what identifies which catalogue question the
            // restored order serves at each position.
            for (const USER_STRUCT& entry : engine->order[i])
                EXPECT_EQ(other->GetQuestion(+1).question,
                          Questions(Counts[i])[static_cast<std::size_t>(entry.questionIndex)].question);
        }
        other->SaveProgress(profile, orderMode);
        EXPECT_EQ(ReadBytes(profile + "c"), bytes);
    };
    const auto answer = [&](int32_t code) { engine->CheckAnswer(code); };
    const auto enterRepeatMode = [&] { engine->SwitchRepeatMode(true); };
    const auto leaveRepeatMode = [&] { engine->SwitchRepeatMode(false); };

    // A unit in random order: right, wrong, looked-up, marked and unanswered positions, repeat
    // mode with a right and a wrong answer, a repeat question taken off the list, and an
    // attempt to answer in the subject without questions.
    engine->StartUnit(ModeRandomOrder, Flugfunk);
    engine->GetQuestion(+1);
    answer(1);
    engine->GetQuestion(+1);
    answer(2);
    engine->GetQuestion(+1);
    for (int i = 0; i < 3; ++i)
        engine->GetSolutionCode(true);
    answer(3);
    engine->GetQuestion(+1);
    answer(1);
    engine->AddCurrentToRepeat();
    engine->GetQuestion(+1);
    answer(5);
    enterRepeatMode();
    answer(1);
    engine->GetQuestion(+1);
    answer(4);
    leaveRepeatMode();
    engine->SelectSubject(Navigation);
    engine->GetQuestion(+1);
    answer(2);
    engine->GetQuestion(+1);
    answer(34);
    QDATA_STRUCT popped;
    // Takes one question off the repeat list; the popped copy itself is not checked.
    engine->PopRepeatQuestion(popped);
    engine->SelectSubject(Pyrotechnik);
    engine->GetQuestion(+1);
    answer(1);
    engine->AddCurrentToRepeat();
    // The unit really reached what the file is to carry.
    EXPECT_EQ(engine->analyse->retry[Flugfunk].size(), 3u);
    EXPECT_EQ(engine->analyse->retry[Navigation].size(), 1u);
    EXPECT_EQ(engine->analyse->SumSubject(Flugfunk).asked, 3);
    // The stage name goes into SCOPED_TRACE, so a failure shows which step of the unit broke the
    // round trip.
    expectLoadsBack(1, "random unit");

    // The unit ends: the engine is reset, the continue mode loads the file again and the
    // unit goes on.
    engine->ResetUnit();
    // After ResetUnit the engine's lists are compared as they are. The engine then restores them
    // from the file before the unit goes on, so the continued stage starts from what was on disk.
    expectLoadsBack(1, "after ResetUnit");
    engine->SaveProgress(profile, 1);
    ASSERT_EQ(engine->LoadProgress(profile), 1);
    engine->StartUnit(ModeContinueUnit, Flugfunk);
    // Moves backward rather than forward, so the restored order is walked in the other direction
    // as well.
    engine->GetQuestion(-1);
    answer(2);
    enterRepeatMode();
    answer(1);
    leaveRepeatMode();
    expectLoadsBack(1, "continued after ResetUnit");

    // An exam in between leaves the last learning unit's file loadable; the exam's own lists
    // would load back as well.
    engine->SaveProgress(profile, 1);
    engine->StartUnit(ModeExam, Luftrecht);
    for (int i = 0; i < 4; ++i) {
        engine->GetQuestion(+1);
        answer(i % 2 == 0 ? 1 : 3);
    }
    engine->GetSolutionCode(true);
    auto afterExam = NewEngine();
    EXPECT_EQ(afterExam->LoadProgress(profile), 1);
    EXPECT_TRUE(afterExam->LastProgressLoadSucceeded());
    // Now the exam lists themselves are saved with mode 0, so from here on LoadProgress returns 0.
    expectLoadsBack(0, "exam lists");
    engine->ResetUnit();
    ASSERT_EQ(engine->LoadProgress(profile), 0);
    engine->StartUnit(ModeContinueUnit, Luftrecht);
    engine->GetQuestion(+1);
    answer(2);
    expectLoadsBack(0, "continued after an exam");

    // A new unit in catalogue order with every position of a subject wrong and marked.
    engine->StartUnit(ModeCatalogueOrder, Meteorologie);
    for (int i = 0; i < Counts[Meteorologie]; ++i) {
        engine->GetQuestion(+1);
        answer(2);
        engine->AddCurrentToRepeat();
    }
    enterRepeatMode();
    for (int i = 0; i < 2; ++i) {
        answer(1);
        // In repeat mode two of the marked questions are answered right, with GetQuestion(0)
        // called after each answer.
        engine->GetQuestion(0);
    }
    leaveRepeatMode();
    expectLoadsBack(0, "catalogue order");
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(EngineFilesTest, WrongAnswerIsWrittenInAllThreeSections)
{
    auto engine = NewEngine();
    PlayUnit(*engine);
    engine->SaveProgress(profile, 0);

    ProgressLists file;
    // ParseProgressFile checks the file against the per-subject question counts, hence the copy of
    // Counts as int32_t.
    std::vector<int32_t> counts(Counts.begin(), Counts.end());
    ASSERT_TRUE(ParseProgressFile(ReadBytes(profile + "c"), counts, file));
    EXPECT_EQ(file.orderMode, 0);
    ASSERT_EQ(file.order.size(), 9u);
    // Position 0 holds question 0 with answer 1 and the flag true; position 1 holds question 1
    // with answer 2 and the flag false; position 2 was never answered, so its code is 0.
    EXPECT_EQ(file.order[0][0], (USER_STRUCT{0, 1, true}));
    EXPECT_EQ(file.order[0][1], (USER_STRUCT{1, 2, false}));
    EXPECT_EQ(file.order[0][2], (USER_STRUCT{2, 0, false}));
    EXPECT_EQ(file.states[0][1], (ANALYSE_STRUCT{1, 0, 2})); // wrong 1, right 0, asked 2
    // Question 0 ends with asked 0, while question 1, whose solution was looked up twice, ends
    // with asked 2.
    EXPECT_EQ(file.states[0][0], (ANALYSE_STRUCT{0, 1, 0}));
    // Each wrong answer leaves one repeat entry, one in subject 0 and one in subject 3; the right
    // answer leaves none.
    EXPECT_EQ(file.retry[0], (std::vector<RETRY_STRUCT>{{1, 1}}));
    EXPECT_EQ(file.retry[3], (std::vector<RETRY_STRUCT>{{2, 2}}));
    // The subject without questions is written with count 0 in every section.
    EXPECT_TRUE(file.order[2].empty() && file.retry[2].empty() && file.states[2].empty());
}

TEST_F(EngineFilesTest, ContinuedUnitKeepsTheRestoredLists)
{
    auto engine = NewEngine();
    PlayUnit(*engine);
    engine->SaveProgress(profile, 0);
    engine->ResetUnit();

    EXPECT_EQ(engine->LoadProgress(profile), 0);
    EXPECT_TRUE(engine->LastProgressLoadSucceeded());
    // The first forward step lands on the entry saved with answer code 1. The subject's asked
    // total is 0 + 2 = 2, the sum of the saved states of questions 0 and 1.
    engine->StartUnit(ModeContinueUnit, Flugfunk);
    EXPECT_TRUE(engine->HasRepeatEntries());
    EXPECT_EQ(engine->GetQuota(), Counts[0]);
    EXPECT_EQ(engine->GetQuestion(+1).number, 1);
    EXPECT_EQ(engine->GetCurrentEntry().answerCode, 1);
    EXPECT_EQ(engine->GetSubjectTotals().asked, 2);
}

TEST_F(EngineFilesTest, MissingContinuationFileLeavesTheListsAlone)
{
    auto engine = NewEngine();
    PlayUnit(*engine);
    const auto order = engine->order;
    const auto states = engine->analyse->states;
    // No continuation file was ever saved, so loading returns 0 with exactly one open error, and
    // the lists from PlayUnit stay as they were.
    EXPECT_EQ(engine->LoadProgress(profile), 0);
    EXPECT_FALSE(engine->LastProgressLoadSucceeded());
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte " + profile + "c nicht öffnen!");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");
    EXPECT_EQ(engine->order, order);
    EXPECT_EQ(engine->analyse->states, states);
}

TEST_F(EngineFilesTest, DamagedOrStaleContinuationFileIsRefusedWithItsMessage)
{
    auto writer = NewEngine();
    PlayUnit(*writer);
    writer->SaveProgress(profile, 1);
    const std::string good = ReadBytes(profile + "c");

    // The question files changed since: Technik has one question more.
    std::vector<int> changed = Counts;
    // Counts[1] goes from 5 to 6, while the good file was written against 5.
    ++changed[1];
    testsupport::WriteCatalogue(work.Path(), CatalogueUltralight, CatalogueOf(changed));
    // stale loads the rewritten catalogue, so the unchanged good file no longer fits it.
    auto stale = NewEngine();

    auto engine = NewEngine();
    PlayUnit(*engine);
    // The cut copy lacks the file's last four bytes.
    const std::string cut = good.substr(0, good.size() - 4);
    // The truncated file goes to engine and the intact but now stale one to stale. Each must be
    // refused with one new error, while its order, retry and state lists keep what they held
    // before the call.
    for (QEngine* target : {engine.get(), stale.get()}) {
        const auto order = target->order;
        const auto retry = target->analyse->retry;
        const auto states = target->analyse->states;
        WriteFile(profile + "c", target == stale.get() ? good : cut);
        const std::size_t before = capture.Errors().size();

        EXPECT_EQ(target->LoadProgress(profile), 0);
        EXPECT_FALSE(target->LastProgressLoadSucceeded());
        ASSERT_EQ(capture.Errors().size(), before + 1);
        EXPECT_EQ(capture.Errors().back().text, Damaged(profile + "c"));
        EXPECT_EQ(capture.Errors().back().caption, "Fehler!");
        EXPECT_EQ(target->order, order);
        EXPECT_EQ(target->analyse->retry, retry);
        EXPECT_EQ(target->analyse->states, states);
    }
}

TEST_F(EngineFilesTest, FailedContinuationWriteKeepsTheOldFile)
{
    auto engine = NewEngine();
    PlayUnit(*engine);

    const std::string nowhere = (work.Path() / "missing" / "Anna__ul.pfl").string();
    // The folder does not exist, so the write fails with one error, and, as checked below, the
    // save does not create the folder.
    engine->SaveProgress(nowhere, 0);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte in " + nowhere + "c nicht schreiben!");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");
    EXPECT_FALSE(fs::exists(work.Path() / "missing"));

    WriteFile(profile + "c", "previous unit");
    {
        // With the 64-byte size limit in force the save fails; the limit is lifted when this block
        // closes.
        FileSizeLimit diskFull(64);
        engine->SaveProgress(profile, 0);
    }
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(capture.Errors()[1].text, "Konnte in " + profile + "c nicht schreiben!");
    EXPECT_EQ(ReadBytes(profile + "c"), "previous unit");
    // Only the old file remains in the folder, so the failed save left no temporary or partial
    // file beside it.
    EXPECT_EQ(FileNames(fs::path(profile).parent_path()), std::vector<std::string>{"Anna__ul.pflc"});
}

TEST_F(EngineFilesTest, NewProfileFileStartsAfreshWithoutTheOldUnit)
{
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    engine->LoadHistory(profile);
    PlayUnit(*engine);
    engine->AppendHistory(profile, "2.12.2026");
    // Both the profile and its continuation file exist before the new profile file is written.
    engine->SaveProgress(profile, 0);
    ASSERT_TRUE(fs::exists(profile + "c"));

    // Afterwards the profile holds only a fresh header and the continuation file is gone, leaving
    // the pfl file alone in the folder.
    ASSERT_TRUE(WriteNewProfileFile(profile, "Anna", "5.12.2026"));
    EXPECT_EQ(ReadBytes(profile), BuildProfileHeader("Anna", "5.12.2026"));
    EXPECT_EQ(FileNames(fs::path(profile).parent_path()), std::vector<std::string>{"Anna__ul.pfl"});
    // Reloading shows the new date and no history left from the earlier unit.
    engine->LoadHistory(profile);
    EXPECT_EQ(engine->analyse->save.profileDate, "5.12.2026");
    EXPECT_TRUE(engine->analyse->save.history[Flugfunk].empty());
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(EngineFilesTest, NewProfileFileThatCannotBeWrittenKeepsTheOldFiles)
{
    const std::string nowhere = (work.Path() / "missing" / "Anna__ul.pfl").string();
    // Fails without creating the missing folder.
    EXPECT_FALSE(WriteNewProfileFile(nowhere, "Anna", "5.12.2026"));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte in " + nowhere + " nicht schreiben!");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");
    EXPECT_FALSE(fs::exists(work.Path() / "missing"));

    WriteProfileHeader(profile);
    WriteFile(profile + "c", "previous unit");
    {
        // Eight bytes are too few for the new header, so the write fails and both the old header
        // and the continuation file survive unchanged.
        FileSizeLimit diskFull(8);
        EXPECT_FALSE(WriteNewProfileFile(profile, "Bernd", "5.12.2026"));
    }
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(capture.Errors()[1].text, "Konnte in " + profile + " nicht schreiben!");
    EXPECT_EQ(ReadBytes(profile), BuildProfileHeader("Anna", "1.12.2026"));
    EXPECT_EQ(ReadBytes(profile + "c"), "previous unit");
}

TEST_F(EngineFilesTest, HistoryBlocksAreAppendedAndReadBack)
{
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    // A header-only profile sets name and date and leaves every subject's history empty.
    engine->LoadHistory(profile);
    EXPECT_EQ(engine->analyse->save.profileName, "Anna");
    EXPECT_EQ(engine->analyse->save.profileDate, "1.12.2026");

    PlayUnit(*engine);
    engine->AppendHistory(profile, "2.12.2026");
    // ResetUnit clears the unit's answers, so the second block records zero totals.
    engine->ResetUnit();
    engine->AppendHistory(profile, "3.12.2026"); // a unit without answers: all totals 0

    const auto& history = engine->analyse->save.history;
    // Each append also adds one entry per subject in memory: nine lists of two entries.
    ASSERT_EQ(history.size(), 9u);
    for (const auto& list : history)
        ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(history[0][0].right, 1);
    EXPECT_EQ(history[0][0].wrong, 1);
    EXPECT_EQ(history[3][0].wrong, 1);
    EXPECT_EQ(history[5][0].right + history[5][0].wrong, 0);
    EXPECT_EQ(history[0][1].right + history[0][1].wrong, 0);
    EXPECT_EQ(history[8][1].date, "3.12.2026");

    // The file holds exactly the two blocks: 9 pairs each, k = 8.
    std::string expected;
    AppendScrambledString(expected, "Anna");
    AppendScrambledString(expected, "1.12.2026");
    // Rebuilds the expected file: the header, then for each block the date, the int32 8, and for
    // each of the nine subjects right followed by wrong.
    for (const auto& [date, unit] : {std::pair<const char*, int>{"2.12.2026", 0}, {"3.12.2026", 1}}) {
        AppendScrambledString(expected, date);
        AppendInt32(expected, 8);
        for (int s = 0; s < 9; ++s) {
            AppendInt32(expected, history[s][unit].right);
            AppendInt32(expected, history[s][unit].wrong);
        }
    }
    EXPECT_EQ(ReadBytes(profile), expected);

    auto reader = NewEngine();
    reader->LoadHistory(profile);
    // Loading twice must not double the entries; each subject still has exactly two, so
    // LoadHistory replaces the lists in memory rather than adding to them.
    reader->LoadHistory(profile);
    for (int s = 0; s < 9; ++s) {
        ASSERT_EQ(reader->analyse->save.history[s].size(), 2u);
        for (int unit = 0; unit < 2; ++unit) {
            EXPECT_EQ(reader->analyse->save.history[s][unit].right, history[s][unit].right);
            EXPECT_EQ(reader->analyse->save.history[s][unit].wrong, history[s][unit].wrong);
            EXPECT_EQ(reader->analyse->save.history[s][unit].date, history[s][unit].date);
        }
    }
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(EngineFilesTest, FailedHistoryWritesLeaveFileAndMemoryUnchanged)
{
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    engine->LoadHistory(profile);
    PlayUnit(*engine);

    const std::string nowhere = (work.Path() / "missing" / "Anna__ul.pfl").string();
    // The write to a missing folder fails with one error.
    engine->AppendHistory(nowhere, "2.12.2026");
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte in " + nowhere + " nicht schreiben!");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");

    const std::string before = ReadBytes(profile);
    {
        FileSizeLimit diskFull(before.size() + 20); // room for part of the block only
        engine->AppendHistory(profile, "2.12.2026");
    }
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(capture.Errors()[1].text, "Konnte in " + profile + " nicht schreiben!");
    // The partly written block does not remain; the file keeps exactly its earlier bytes.
    EXPECT_EQ(ReadBytes(profile), before);
    // Neither failed append added an entry in memory, so the lists loaded from the header-only
    // profile stay empty.
    for (const auto& list : engine->analyse->save.history)
        EXPECT_TRUE(list.empty());
}

TEST_F(EngineFilesTest, TornBlockAtTheEndIsCutBeforeTheNextBlock)
{
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    PlayUnit(*engine);
    engine->AppendHistory(profile, "2.12.2026");
    const std::string intact = ReadBytes(profile);
    engine->AppendHistory(profile, "3.12.2026");
    // torn is the whole second block, taken from where the first one ends.
    const std::string torn = ReadBytes(profile).substr(intact.size());
    // 4 + 36 + 4 + 72 = 116 bytes: the date's length, the date, k, and nine pairs of eight bytes.
    ASSERT_EQ(torn.size(), 4u + 9 * 4 + 4 + 9 * 8);

    // Cut inside the date's length, inside its characters, before and after k, inside the pairs.
    for (const std::size_t cut : {2u, 20u, 40u, 44u, 48u, 60u, 115u}) {
        SCOPED_TRACE(cut);
        WriteFile(profile, intact + torn.substr(0, cut));
        // The append first cuts the file back to the last whole block. The file then holds the
        // intact block plus one new block the same size as the torn one.
        engine->AppendHistory(profile, "4.12.2026");
        const std::string bytes = ReadBytes(profile);
        ASSERT_EQ(bytes.size(), intact.size() + torn.size());
        EXPECT_EQ(bytes.substr(0, intact.size()), intact);

        auto reader = NewEngine();
        reader->LoadHistory(profile);
        for (const auto& list : reader->analyse->save.history) {
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1].date, "4.12.2026");
        }
        // The new block carries PlayUnit's totals, since the engine was never reset: one right and
        // one wrong in subject 0.
        EXPECT_EQ(reader->analyse->save.history[0][1].right, 1);
        EXPECT_EQ(reader->analyse->save.history[0][1].wrong, 1);
    }
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(EngineFilesTest, LongestProfileNameSavesItsContinuationFile)
{
    // Longer than any name the profile window takes; the euro sign takes three bytes each.
    std::string name;
    for (int i = 0; i < 80; ++i)
        name += "\xE2\x82\xAC";
    name += "__ul";
    const fs::path folder = work.Path() / "profile" / name;
    fs::create_directories(folder);
    // 80 three-byte signs make 240 bytes, plus four for the suffix and five for .pflc: a 249-byte
    // continuation file name.
    const std::string longProfile = (folder / (name + ".pfl")).string();

    auto engine = NewEngine();
    PlayUnit(*engine);
    engine->SaveProgress(longProfile, 0);
    // The second save must replace an existing file at this name length too, and still leave only
    // the pflc file in the folder.
    engine->SaveProgress(longProfile, 0);
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{name + ".pflc"});

    auto reader = NewEngine();
    reader->LoadProgress(longProfile);
    EXPECT_TRUE(reader->LastProgressLoadSucceeded());
    EXPECT_EQ(reader->order, engine->order);
}

TEST_F(EngineFilesTest, LeftoversOfAKilledSaveGoAtTheNextSaveOrLoad)
{
    const fs::path folder = fs::path(profile).parent_path();
    const auto leaveLeftovers = [&] {
        // Saves killed in earlier runs: the present short name and the older long one.
        WriteFile(folder / ".riredudod-999999999-4.tmp", "cut");
        WriteFile(folder / "Anna__ul.pflc.tmp999999999-0", "cut");
    };
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    PlayUnit(*engine);

    leaveLeftovers();
    engine->SaveProgress(profile, 0);
    // After the save only the profile and its continuation file remain, so both leftovers are
    // gone.
    EXPECT_EQ(FileNames(folder).size(), 2u);

    leaveLeftovers();
    // LoadProgress clears leftovers too; the sorted listing holds just the two real files.
    engine->LoadProgress(profile);
    std::vector<std::string> names = FileNames(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Anna__ul.pfl", "Anna__ul.pflc"}));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(EngineFilesTest, UnreadableProfileKeepsTheHistoryInMemory)
{
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    engine->LoadHistory(profile);
    // One append after loading gives each subject one history entry.
    engine->AppendHistory(profile, "2.12.2026");

    const std::string missing = (work.Path() / "profile" / "Bert__ul" / "Bert__ul.pfl").string();
    // Loading a profile that does not exist reports one open error and keeps the name and the
    // single history entry per subject already in memory.
    engine->LoadHistory(missing);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].text, "Konnte " + missing + " nicht öffnen!");
    EXPECT_EQ(capture.Errors()[0].caption, "Fehler!");
    EXPECT_EQ(engine->analyse->save.profileName, "Anna");
    EXPECT_EQ(engine->analyse->save.history[0].size(), 1u);
}

} // namespace

// The program builds the paths of the reports from the stored name, so a name that the
// profile window would refuse when typed marks the file as damaged, whatever follows it.
TEST_F(EngineFilesTest, StoredNameThatCouldNotBeTypedRefusesTheFile)
{
    WriteProfileHeader(profile);
    auto engine = NewEngine();
    // LoadHistory returns a HistoryLoad result: Loaded here, Damaged for the refused names below.
    ASSERT_EQ(engine->LoadHistory(profile), HistoryLoad::Loaded);
    engine->AppendHistory(profile, "2.12.2026");

    // A second profile file in the same folder, rewritten for each stored name, while the profile
    // in use stays at its own path.
    const std::string other = (work.Path() / "profile" / "Anna__ul" / "Other__ul.pfl").string();
    const auto storeName = [&](const std::string& stored) {
        std::string bytes;
        AppendScrambledString(bytes, stored);
        AppendScrambledString(bytes, "1.12.2026");
        WriteFile(other, bytes);
    };
    // Each of these is refused: a slash or a backslash, the parent folder name, an empty name, a
    // tab, 80 characters, and the byte-escaped last name.
    for (const std::string& stored :
         {std::string("../x"), std::string("a/b"), std::string(".."), std::string(), std::string("Tab\tname"),
          std::string("a\\b"), std::string(80, 'x'), std::string("\x81name")}) {
        SCOPED_TRACE(stored);
        storeName(stored);
        const std::size_t before = capture.Errors().size();
        EXPECT_EQ(engine->LoadHistory(other), HistoryLoad::Damaged);
        ASSERT_EQ(capture.Errors().size(), before + 1);
        EXPECT_EQ(capture.Errors().back().text,
                  "Die Datei " + other +
                      " ist beschädigt: Sie enthält keinen gültigen Profil-Namen. Das Profil wird nicht geladen.");
        EXPECT_EQ(capture.Errors().back().caption, "Fehler!");
        // The profile in use stays as it was.
        EXPECT_EQ(engine->analyse->save.profileName, "Anna");
        EXPECT_EQ(engine->analyse->save.history[0].size(), 1u);
    }

    // Accepted: a plain name, a leading space with a dot inside, a byte-escaped name, and 79
    // characters, one below the refused 80.
    for (const std::string& stored :
         {std::string("Max"), std::string(" a.b"), std::string("\xD6zlem"), std::string(79, 'x')}) {
        SCOPED_TRACE(stored);
        storeName(stored);
        const std::size_t before = capture.Errors().size();
        EXPECT_EQ(engine->LoadHistory(other), HistoryLoad::Loaded);
        EXPECT_EQ(capture.Errors().size(), before);
        // A name that loads replaces the profile in use, so each accepted name becomes the current
        // profileName.
        EXPECT_EQ(engine->analyse->save.profileName, stored);
    }
}
