// Replays every input that a fuzzer ever found (and the seeds it starts from) through the
// ordinary file readers.
#include "analyse.h"
#include "constants.h"
#include "fuzz_shapes.h"
#include "qdata.h"
#include "storage_test_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace riredudod;
using namespace storagetest;
namespace fs = std::filesystem;

namespace {

// Collects the regular files in the reader's folder below RIREDUDOD_REGRESSIONS_DIR. A missing
// folder gives an empty list. The list is sorted because directory_iterator returns entries in no
// fixed order, and sorting keeps the parameter indices, and so the test names, the same from run
// to run.
std::vector<std::string> Inputs(const std::string& reader)
{
    std::vector<std::string> files;
    const fs::path dir = fs::path(RIREDUDOD_REGRESSIONS_DIR) / reader;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// The index is appended because different files can map to the same text: "a-b" and "a.b" both
// become "a_b", and end up as "a_b_0" and "a_b_1".
std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = fs::path(info.param).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + std::to_string(info.index);
}

// A progress store with one subject per question count, as the engine builds it.
struct Store {
    // order is declared before analyse, so it is already constructed when its address is handed
    // over. Each count n adds a list of n default entries to order and one subject to analyse, in
    // the same sequence.
    explicit Store(const std::vector<int32_t>& counts) : analyse(&order)
    {
        for (const int32_t n : counts) {
            order.emplace_back(static_cast<std::size_t>(n));
            analyse.AddSubject(n);
        }
    }
    std::vector<std::vector<USER_STRUCT>> order;
    Analyse analyse;
};

class QuestionFileInput : public ::testing::TestWithParam<std::string> {};
class ProfileFileInput : public ::testing::TestWithParam<std::string> {};
class ContinuationFileInput : public ::testing::TestWithParam<std::string> {};

// Loading one question file must give exactly one subject whose size equals the returned count. No
// question text may exceed MaxStringLength, and key2 may hold at most one character.
TEST_P(QuestionFileInput, LoadsWithinBounds)
{
    testsupport::ScopedErrorCapture quiet;
    QDATA catalogue;
    const int32_t count = catalogue.LoadQuestionFile(GetParam());
    ASSERT_EQ(catalogue.subjects.size(), 1u);
    EXPECT_EQ(static_cast<std::size_t>(count), catalogue.subjects[0].size());
    for (const QDATA_STRUCT& q : catalogue.subjects[0]) {
        EXPECT_LE(q.question.size(), static_cast<std::size_t>(MaxStringLength));
        EXPECT_LE(q.key2.size(), 1u);
    }
}

TEST_P(ProfileFileInput, LoadsWithinBounds)
{
    testsupport::ScopedErrorCapture quiet;
    // SubjectCount subjects with one question each, so every subject the file may name has a
    // history list.
    Store store(std::vector<int32_t>(SubjectCount, 1));
    // A file whose stored name is no profile name is refused whole, as the user is told.
    const HistoryLoad result = store.analyse.LoadHistoryFile(GetParam());
    EXPECT_NE(result, HistoryLoad::CannotOpen);
    // A damaged file reports exactly one error and leaves no profile name; any other result
    // reports none.
    EXPECT_EQ(quiet.Errors().size(), result == HistoryLoad::Damaged ? 1u : 0u);
    if (result == HistoryLoad::Damaged) {
        EXPECT_TRUE(store.analyse.save.profileName.empty());
    }
    ASSERT_EQ(store.analyse.save.history.size(), static_cast<std::size_t>(SubjectCount));
    EXPECT_LE(store.analyse.save.profileName.size(), static_cast<std::size_t>(MaxStringLength));
    std::size_t records = 0;
    for (const auto& list : store.analyse.save.history)
        records += list.size();
    // Each stored record takes at least one right/wrong pair of two int32, or 8 bytes, so a reader
    // that invented records would exceed the file's size.
    EXPECT_LE(records * 8, fs::file_size(GetParam()));
}

TEST_P(ContinuationFileInput, IsTakenWholeOrRefused)
{
    testsupport::ScopedErrorCapture capture;
    testsupport::TempFolder folder;
    const std::string profile = (folder.Path() / "p.pfl").string();
    // The continuation file is read from the profile path with "c" appended, as the expected error
    // text below shows.
    fs::copy_file(GetParam(), profile + "c");

    const std::vector<int32_t>& counts = fuzzshapes::QuestionCounts;
    Store store(counts);
    // Requires the first entry of QuestionCounts to be at least 1, since this writes into
    // order[0][0].
    store.order[0][0].answerCode = 99; // marks the lists as they were before
    const auto order = store.order;

    const int32_t mode = store.analyse.LoadProgressFile(profile);
    if (!store.analyse.LastProgressLoadSucceeded()) {
        // A refused file must yield mode 0 and exactly this one message, and must leave order
        // exactly as it was before loading.
        EXPECT_EQ(mode, 0);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(capture.Errors()[0].text,
                  "Die Datei " + profile + "c ist beschädigt oder passt nicht zum geladenen Fragenkatalog!");
        EXPECT_EQ(store.order, order);
        return;
    }
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_TRUE(mode == 0 || mode == 1);
    // An accepted file keeps every list at its catalogue size, gives a state per entry, and keeps
    // every retry position inside its subject.
    for (std::size_t s = 0; s < counts.size(); ++s) {
        ASSERT_EQ(store.order[s].size(), static_cast<std::size_t>(counts[s]));
        ASSERT_EQ(store.analyse.states[s].size(), store.order[s].size());
        for (const RETRY_STRUCT& e : store.analyse.retry[s])
            EXPECT_TRUE(e.position >= 0 && e.position < counts[s]);
    }
    // What was accepted is written back unchanged, apart from the 0/1 form of `correct`.
    store.analyse.SaveProgressFile(profile, mode);
    // A fresh store reading the saved file back must reproduce the mode, order, retry lists and
    // states, which shows the round trip is stable.
    Store again(counts);
    EXPECT_EQ(again.analyse.LoadProgressFile(profile), mode);
    EXPECT_EQ(again.order, store.order);
    EXPECT_EQ(again.analyse.retry, store.analyse.retry);
    EXPECT_EQ(again.analyse.states, store.analyse.states);
}

INSTANTIATE_TEST_SUITE_P(Regressions, QuestionFileInput, ::testing::ValuesIn(Inputs("question_file")), TestName);
INSTANTIATE_TEST_SUITE_P(Regressions, ProfileFileInput, ::testing::ValuesIn(Inputs("profile_file")), TestName);
INSTANTIATE_TEST_SUITE_P(Regressions, ContinuationFileInput, ::testing::ValuesIn(Inputs("continuation_file")),
                         TestName);

} // namespace
