// The demo set as the program meets it: the question files in build/work/data, the pictures in
// gfx/ and the attachment folders, checked against the readable sources in catalogue/.
#include "attachment.h"
#include "catalogue_fixture.h"
#include "constants.h"
#include "qdata.h"
#include "qengine.h"
#include "questionsource.h"
#include "scrambledstring.h"
#include "temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace riredudod;
using namespace testsupport;

namespace {

// Each DemoCatalogue test runs in this folder, so relative paths such as the "data/Flugfunk.dat"
// that CatalogueFileNames returns resolve inside it.
const fs::path WorkDir = DEMO_WORK_DIR;
// Folder of the readable .txt sources that the loaded question files are compared with.
const fs::path CatalogueDir = DEMO_CATALOGUE_DIR;
// The four ids the parameterised suite runs over; DemoSet.ShowsEveryFeature walks the same list.
const std::vector<std::string> CatalogueIds = {CatalogueUltralight, CatalogueGyroplane, CatalogueParamotor,
                                               CatalogueHelicopter};

// The questions of a source, read the way the compiler reads them. "data/Flugfunk.dat" reads
// catalogue/Flugfunk.txt.
std::vector<QDATA_STRUCT> SourceQuestions(const std::string& dataFile)
{
    // Only the stem of the data file counts, so its "data/" folder and ".dat" ending drop:
    // "data/Technik MS.dat" reads catalogue/Technik MS.txt.
    const fs::path source = CatalogueDir / (fs::path(dataFile).stem().string() + ".txt");
    std::string text;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; after a failed read, parsing goes on with whatever text holds.
    EXPECT_TRUE(ReadWholeFile(source.string(), text)) << source;
    const questionsource::ParsedSource parsed = questionsource::ParseSource(text);
    // The message gives the line of the first error, or 0 when there is none, so errors[0] is
    // never read from an empty list.
    EXPECT_TRUE(parsed.errors.empty()) << source << ":" << (parsed.errors.empty() ? 0 : parsed.errors[0].line);
    return parsed.questions;
}

// What the question display calls up for a question: a picture name, the paramotor
// attachment-folder button, or nothing.
struct Attachment {
    // Set only when the choice shows the attachment window; it holds the picture's base name,
    // without the JPEG ending.
    std::optional<std::string> picture;
    // True only when the choice shows the navigation button.
    bool folderButton = false;
};

// The question display's own attachment rules, on the whole question text.
Attachment AttachmentOf(const std::string& catalogue, int subject, const std::string& text)
{
    const AttachmentChoice choice = ChooseAttachment(text, subject, catalogue);
    Attachment a;
    // Leave and Hide both leave picture empty, so a rule that keeps or closes the window counts as
    // no picture here.
    if (choice.window == AttachmentShow::Show)
        a.picture = choice.picture;
    // Leave and Hide both give false.
    a.folderButton = choice.navigationButton == AttachmentShow::Show;
    return a;
}

class DemoCatalogue : public ::testing::TestWithParam<std::string> {
protected:
    // Members are built before the test body runs, so every test of the suite starts in WorkDir.
    ScopedWorkingDirectory cwd{WorkDir};
    // Collects the errors reported while the test runs; the tests check the list is empty after
    // loading.
    ScopedErrorCapture errors;
};

} // namespace

TEST_P(DemoCatalogue, EveryQuestionFileLoadsAsItsSourceWrites)
{
    QEngine engine;
    ASSERT_TRUE(engine.LoadCatalogue(GetParam()));
    // The streamed message is only evaluated when the expectation fails, that is when the list
    // holds an error, so Errors()[0] exists then.
    EXPECT_TRUE(errors.Errors().empty()) << errors.Errors()[0].text;

    const std::vector<std::string> files = CatalogueFileNames(GetParam());
    // One question list per subject, in the order of CatalogueFileNames, so files[s] names the
    // source of subject s.
    ASSERT_EQ(engine.data->subjects.size(), static_cast<std::size_t>(SubjectCount));
    for (int s = 0; s < SubjectCount; ++s) {
        SCOPED_TRACE(files[s]);
        const std::vector<QDATA_STRUCT> expected = SourceQuestions(files[s]);
        const std::vector<QDATA_STRUCT>& loaded = engine.data->subjects[s];
        // Each demo subject must carry at least 12 questions.
        EXPECT_GE(expected.size(), 12u);
        // ASSERT, so the index loop below never runs past either list.
        ASSERT_EQ(loaded.size(), expected.size());
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            // Compared field by field: the text, all four answers and both halves of the key.
            EXPECT_EQ(loaded[i].question, expected[i].question);
            EXPECT_EQ(loaded[i].answers, expected[i].answers);
            EXPECT_EQ(loaded[i].key1, expected[i].key1);
            EXPECT_EQ(loaded[i].key2, expected[i].key2);
        }
        // Before a unit, a subject's quota is its number of questions: the window counts on it.
        engine.SelectSubject(s);
        EXPECT_EQ(engine.GetQuota(), static_cast<int32_t>(expected.size()));
    }
}

TEST_P(DemoCatalogue, KeysAreInTheKeyTableAndTextsCarryTheirLeadIn)
{
    // Loads the files straight into QDATA, without an engine.
    QDATA catalogue;
    for (const std::string& file : CatalogueFileNames(GetParam()))
        catalogue.LoadQuestionFile(file);
    ASSERT_TRUE(errors.Errors().empty());
    for (int s = 0; s < SubjectCount; ++s) {
        for (const QDATA_STRUCT& q : catalogue.subjects[s]) {
            SCOPED_TRACE(q.question);
            // KeyCode gives 0 for a pair that is no row of the key table, so a nonzero code means
            // the key is known.
            EXPECT_NE(QEngine::KeyCode(q.key1, q.key2), 0) << "key " << q.key1 << "," << q.key2;
            // The window shows a text from after its first blank; the print layout prints the
            // part up to it (the question number) as the lead-in.
            ASSERT_FALSE(q.question.empty());
            // The lead-in must start with a digit, as in "6.3 Welchen Wind?".
            EXPECT_TRUE(q.question[0] >= '0' && q.question[0] <= '9');
            EXPECT_NE(q.question.find(' '), std::string::npos);
            static const char letters[] = "ABCD";
            for (int a = 0; a < 4; ++a) {
                // Pyrotechnik is the one subject whose fourth answer must be empty.
                if (s == Pyrotechnik && a == 3) {
                    EXPECT_EQ(q.answers[3], "") << "Pyrotechnik questions have three answers";
                    continue;
                }
                // Elsewhere an empty fourth answer is allowed, as for a question with three
                // answers, and skips the letter check.
                if (q.answers[a].empty() && a == 3)
                    continue;
                // Each answer keeps its letter and a blank in front, as the compiler writes it ("C
                // Viel"); the size check then demands text after them.
                EXPECT_EQ(q.answers[a].substr(0, 2), std::string(1, letters[a]) + " ");
                EXPECT_GT(q.answers[a].size(), 2u);
            }
        }
    }
}

TEST_P(DemoCatalogue, EveryAttachmentNamedInATextExists)
{
    QDATA catalogue;
    for (const std::string& file : CatalogueFileNames(GetParam()))
        catalogue.LoadQuestionFile(file);
    for (int s = 0; s < SubjectCount; ++s) {
        for (const QDATA_STRUCT& q : catalogue.subjects[s]) {
            // The picture and button are worked out from the whole question text, lead-in
            // included.
            const Attachment a = AttachmentOf(GetParam(), s, q.question);
            if (a.picture) {
                // Pictures live in gfx/ under their name plus JpegEnding; the "JPEG" argument
                // makes QImage read the file as JPEG whatever its ending.
                const fs::path picture = WorkDir / "gfx" / (*a.picture + JpegEnding);
                QImage image;
                EXPECT_TRUE(image.load(QString::fromStdString(picture.string()), "JPEG"))
                    << picture << " for: " << q.question;
                // The attachment window grows to the picture; it must fit on a screen.
                EXPECT_LE(image.width(), 810);
                EXPECT_LE(image.height(), 655);
            }
            if (a.folderButton) {
                // Every folder button leads to the one folder Anlagen/Motorschirm, which must
                // exist and hold at least one entry.
                const fs::path folder = WorkDir / "Anlagen" / "Motorschirm";
                EXPECT_TRUE(fs::is_directory(folder) && !fs::is_empty(folder)) << q.question;
            }
        }
    }
}

// Runs the three DemoCatalogue tests once for each id in CatalogueIds and names each run after its
// id.
INSTANTIATE_TEST_SUITE_P(AllCatalogues, DemoCatalogue, ::testing::ValuesIn(CatalogueIds));

// The demo set is there to show every feature: each attachment rule, the three-answer
// Pyrotechnik questions, a two-answer question and a question whose key is no answer.
TEST(DemoSet, ShowsEveryFeature)
{
    // This test is no DemoCatalogue, so it enters WorkDir itself.
    ScopedWorkingDirectory cwd{WorkDir};
    std::set<std::string> pictures;
    bool folderButton = false, pairKey = false, noAnswerKey = false;
    for (const std::string& id : CatalogueIds) {
        QDATA catalogue;
        for (const std::string& file : CatalogueFileNames(id))
            catalogue.LoadQuestionFile(file);
        for (int s = 0; s < SubjectCount; ++s) {
            for (const QDATA_STRUCT& q : catalogue.subjects[s]) {
                const Attachment a = AttachmentOf(id, s, q.question);
                if (a.picture)
                    pictures.insert(*a.picture);
                folderButton = folderButton || a.folderButton;
                // A non-empty second key half marks a two-answer question.
                pairKey = pairKey || !q.key2.empty();
                // A first key of "-" marks a question whose key is no answer.
                noAnswerKey = noAnswerKey || q.key1 == "-";
            }
        }
    }
    // The pictures are gathered over all four catalogues, so each name must turn up in at least
    // one of them; in a set its count is 1 if present.
    for (const char* name : {"M1", "M2", "ULHU_A1", "MOSH_A1", "MOSH_V2"})
        EXPECT_EQ(pictures.count(name), 1u) << name;
    EXPECT_TRUE(folderButton);
    EXPECT_TRUE(pairKey);
    EXPECT_TRUE(noAnswerKey);
}

TEST(DemoSet, MarksAndTaskDocumentsAreInstalled)
{
    for (const char* mark : {"0", "1"}) {
        QImage image;
        // The marks "0" and "1" are BMP files in gfx/, 17 by 17 pixels each.
        const fs::path path = WorkDir / "gfx" / (std::string(mark) + BitmapEnding);
        ASSERT_TRUE(image.load(QString::fromStdString(path.string()), "BMP")) << path;
        EXPECT_EQ(image.size(), QSize(17, 17));
    }
    const fs::path task = WorkDir / "Navigationsaufgabe" / "NavaufgabeAnlagen.pdf";
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(task.string(), bytes)) << task;
    // Only the PDF signature at the start of the file is checked, not what follows it.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

TEST(DemoSet, WindowPicturesHaveTheirSizes)
{
    // Window pictures are read from the source tree's resources folder, not the work folder.
    const fs::path resources = fs::path(DEMO_SOURCE_DIR) / "resources";
    const std::map<std::string, QSize> sizes = {
        {"start.jpg", QSize(793, 529)}, {"about.jpg", QSize(758, 498)}, {"mark_neutral.png", QSize(17, 17)}};
    for (const auto& [name, size] : sizes) {
        QImage image;
        // No format given, so Qt picks the reader from the file.
        ASSERT_TRUE(image.load(QString::fromStdString((resources / name).string()))) << name;
        EXPECT_EQ(image.size(), size) << name;
    }
    // The legend pictures only need to load; their sizes are not fixed.
    for (const char* name : {"legend_chart.png", "legend_bars.png"})
        EXPECT_FALSE(QImage(QString::fromStdString((resources / name).string())).isNull()) << name;
}

TEST(DemoSet, HelpPageLinksLeadToItsOwnSections)
{
    std::string page;
    ASSERT_TRUE(ReadWholeFile((fs::path(DEMO_SOURCE_DIR) / "hilfe" / "hilfe.htm").string(), page));
    // The page must declare UTF-8 in its own meta tag.
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    std::size_t pos = 0;
    int links = 0;
    // Walks every in-page link; pos skips the 7 characters of the href prefix, so the anchor runs
    // from there to the next quote.
    while ((pos = page.find("href=\"#", pos)) != std::string::npos) {
        pos += 7;
        const std::string anchor = page.substr(pos, page.find('"', pos) - pos);
        // Each anchor needs a matching id attribute somewhere on the page.
        EXPECT_NE(page.find("id=\"" + anchor + "\""), std::string::npos) << anchor;
        ++links;
    }
    // At least one link must be found, so a page without in-page links fails.
    EXPECT_GT(links, 0);
}
