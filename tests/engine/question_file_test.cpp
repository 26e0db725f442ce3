/*
 * Tests how question catalogues are read and drawn from. QDATA::LoadQuestionFile reads a four-byte
 * header, then records of scrambled strings (question, four answers, key and an optional empty
 * separator) into one subject. It stops at the first damage but keeps the complete records before
 * it, and reports each missing or damaged file as an error. QEngine::LoadCatalogue loads the nine
 * subject files of the catalogue column chosen by its id, and PickRandomUnused draws indices
 * without repetition until a range is used up. The fixture runs each test in a temporary folder,
 * where the loader's relative data paths resolve, and collects reported errors for checking.
 */
#include "catalogue_fixture.h"
#include "constants.h"
#include "qdata.h"
#include "qengine.h"
#include "scrambledstring.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

using namespace riredudod;
using namespace testsupport;

namespace {

class QuestionFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder because members are built in declaration order and cwd needs folder's
    // path; the relative data/ paths below resolve against it.
    ScopedWorkingDirectory cwd{folder.Path()};
    ScopedErrorCapture errors;

    // Loads data/test.dat into a fresh catalogue and returns its only subject.
    std::vector<QDATA_STRUCT> LoadBytes(const std::string& bytes)
    {
        WriteBytes(folder.Path() / "data" / "test.dat", bytes);
        // Each load starts from a fresh QDATA, so the returned count and the single subject hold
        // only this file's questions.
        QDATA catalogue;
        const int32_t n = catalogue.LoadQuestionFile("data/test.dat");
        EXPECT_EQ(catalogue.subjects.size(), 1u);
        EXPECT_EQ(static_cast<std::size_t>(n), catalogue.subjects.at(0).size());
        return catalogue.subjects.at(0);
    }
};

// The bytes of one record: question, answers, key and, when asked for, the separator.
std::string Record(const std::string& question, const std::string& key, bool separator)
{
    std::string bytes;
    AppendScrambledString(bytes, question);
    for (const char* answer : {"eins", "zwei", "drei", "vier"})
        AppendScrambledString(bytes, answer);
    AppendScrambledString(bytes, key);
    // The separator is an empty scrambled string of four bytes; without it, the record ends at the
    // key.
    if (separator)
        AppendScrambledString(bytes, "");
    return bytes;
}

std::string Header(int32_t strings = 0)
{
    // The header count need not match the records: Header() with zero still lets every record
    // load, and Header(7) with no records loads none.
    std::string bytes;
    AppendInt32(bytes, strings);
    return bytes;
}

std::vector<std::string> Texts(const std::vector<QDATA_STRUCT>& list)
{
    std::vector<std::string> texts;
    for (const QDATA_STRUCT& q : list)
        texts.push_back(q.question);
    return texts;
}

} // namespace

TEST_F(QuestionFileTest, MissingFileIsReportedAndLeavesAnEmptySubject)
{
    QDATA catalogue;
    // A missing file returns 0 but still appends an empty subject, so subject positions stay
    // aligned.
    EXPECT_EQ(catalogue.LoadQuestionFile("data/Flugfunk.dat"), 0);
    ASSERT_EQ(catalogue.subjects.size(), 1u);
    EXPECT_TRUE(catalogue.subjects[0].empty());
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_EQ(errors.Errors()[0].text, "Konnte data/Flugfunk.dat nicht öffnen!");
    EXPECT_EQ(errors.Errors()[0].caption, "Fehler!");
}

TEST_F(QuestionFileTest, CatalogueWithMissingFilesKeepsEverySubjectInItsPlace)
{
    // Files are written only for the first three subjects, and subject 1's is then removed. One
    // error per missing file therefore appears, in subject order, while subject 2 still loads at
    // its own index.
    WriteCatalogue(folder.Path(), "dtul", {Questions(3, "Funk"), {}, Questions(2, "Pyro")});
    std::filesystem::remove(folder.Path() / "data" / "Technik 3ax_Trike.dat");
    QEngine engine;
    // LoadCatalogue still reports success with seven files missing.
    EXPECT_TRUE(engine.LoadCatalogue("dtul"));

    ASSERT_EQ(engine.order.size(), 9u);
    ASSERT_EQ(engine.data->subjects.size(), 9u);
    EXPECT_EQ(engine.data->subjects[0].size(), 3u);
    EXPECT_TRUE(engine.data->subjects[1].empty());
    EXPECT_EQ(engine.data->subjects[2][1].question, "Pyro 1");
    std::vector<std::string> texts;
    for (const ReportedError& e : errors.Errors())
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Konnte data/Technik 3ax_Trike.dat nicht öffnen!", "Konnte data/Navigation.dat nicht öffnen!",
                         "Konnte data/Navaufgabe Katalog.dat nicht öffnen!", "Konnte data/Meteorologie.dat nicht öffnen!",
                         "Konnte data/Luftrecht.dat nicht öffnen!", "Konnte data/VibF 3ax_Trike.dat nicht öffnen!",
                         "Konnte data/MLver 3ax_Trike.dat nicht öffnen!"}));
}

TEST_F(QuestionFileTest, HeaderOnlyAndEmptyFilesGiveNoQuestions)
{
    EXPECT_TRUE(LoadBytes(Header(7)).empty());
    EXPECT_TRUE(LoadBytes("").empty());
    EXPECT_TRUE(errors.Errors().empty());
}

TEST_F(QuestionFileTest, LastRecordIsReadWithOrWithoutItsSeparator)
{
    const std::vector<std::string> expected{"erste", "zweite"};
    // Header 14 is seven strings for each of two records with separators, and 13 when the last
    // separator is left out; either way both records load.
    EXPECT_EQ(Texts(LoadBytes(Header(14) + Record("erste", "A", true) + Record("zweite", "B", true))), expected);
    EXPECT_EQ(Texts(LoadBytes(Header(13) + Record("erste", "A", true) + Record("zweite", "B", false))), expected);

    const std::vector<QDATA_STRUCT> single = LoadBytes(Header(6) + Record("nur", "-", false));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].answers, (std::array<std::string, 4>{"eins", "zwei", "drei", "vier"}));
    EXPECT_EQ(single[0].key1, "-");
    EXPECT_EQ(single[0].number, 0);
}

TEST_F(QuestionFileTest, KeysAreSplitByTheirLength)
{
    struct Case {
        std::string key, key1, key2;
    };
    // Keys of three characters are split into their first and third character, whatever sits
    // between them; any other length stays whole in key1 with key2 empty, and case is unchanged.
    const std::vector<Case> cases{
        {"A", "A", ""},  {"-", "-", ""},    {"B,D", "B", "D"},    {"A C", "A", "C"},
        {"BD", "BD", ""}, {"", "", ""},      {"ABCD", "ABCD", ""}, {"c", "c", ""},
    };
    std::string bytes = Header();
    for (const Case& c : cases)
        bytes += Record("Frage " + c.key, c.key, true);
    const std::vector<QDATA_STRUCT> list = LoadBytes(bytes);
    ASSERT_EQ(list.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("key \"" + cases[i].key + "\"");
        EXPECT_EQ(list[i].key1, cases[i].key1);
        EXPECT_EQ(list[i].key2, cases[i].key2);
    }
}

TEST_F(QuestionFileTest, TextsStayTheWindows1252BytesOfTheFile)
{
    QDATA_STRUCT q = Question("Pr\xFC" "fung der \xC4nderung \x84" "Flugl\xE4rm\x93", "A");
    // The NUL is appended on its own because a string literal would end there; loading must keep
    // it and every high byte exactly as stored.
    q.answers[2] = std::string("Gr\xF6\xDF" "e \x80 \xFF", 9) + std::string(1, '\0') + " ";
    WriteQuestionFile(folder.Path() / "data" / "test.dat", {q});
    QDATA catalogue;
    ASSERT_EQ(catalogue.LoadQuestionFile("data/test.dat"), 1);
    EXPECT_EQ(catalogue.subjects[0][0].question, q.question);
    EXPECT_EQ(catalogue.subjects[0][0].answers, q.answers);
}

// Subject 1 (Technik) differs in every column, subject 3 (Navigation) only for "mosh".
class CatalogueColumnTest : public QuestionFileTest,
                            public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(CatalogueColumnTest, IdChoosesItsColumnAndAnyOtherIdTheUltralightOne)
{
    // Each file holds one question whose text is its own file name, so the question loaded for a
    // subject shows which column's file was read; all four columns exist, so no error is expected.
    for (const char* id : {"dtul", "tsch", "mosh", "ulhu"}) {
        const std::vector<std::string> names = CatalogueFileNames(id);
        for (const std::string& name : names)
            WriteQuestionFile(folder.Path() / name, {Question(name, "A")});
    }
    const auto& [id, column] = GetParam();
    QEngine engine;
    engine.LoadCatalogue(id);
    const std::vector<std::string> expected = CatalogueFileNames(column);
    ASSERT_EQ(engine.data->subjects.size(), 9u);
    for (std::size_t s = 0; s < 9; ++s)
        EXPECT_EQ(engine.data->subjects[s].at(0).question, expected[s]) << "subject " << s;
    EXPECT_TRUE(errors.Errors().empty());
}

// Empty, unknown and upper-case ids all fall back to the dtul column, so matching is
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Ids, CatalogueColumnTest,
                         ::testing::Values(std::pair<std::string, std::string>{"dtul", "dtul"},
                                           std::pair<std::string, std::string>{"tsch", "tsch"},
                                           std::pair<std::string, std::string>{"mosh", "mosh"},
                                           std::pair<std::string, std::string>{"ulhu", "ulhu"},
                                           std::pair<std::string, std::string>{"", "dtul"},
                                           std::pair<std::string, std::string>{"TSCH", "dtul"},
                                           std::pair<std::string, std::string>{"xyz", "dtul"}));

// Damaged files: the load stops at the damage and keeps the complete records before it.

TEST_F(QuestionFileTest, OverlongStringKeepsItsFirst1021CharactersAndTheNextStringsInStep)
{
    // 2000 characters exceed MaxStringLength; the reader keeps the first MaxStringLength and skips
    // the rest, so the answers and the next record are still read in step.
    const std::string longText(2000, 'x');
    const std::vector<QDATA_STRUCT> list =
        LoadBytes(Header() + Record(longText, "A", true) + Record("danach", "B", true));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].question, std::string(MaxStringLength, 'x'));
    EXPECT_EQ(list[0].answers[0], "eins");
    EXPECT_EQ(list[0].key1, "A");
    EXPECT_EQ(list[1].question, "danach");
    EXPECT_EQ(list[1].key1, "B");
}

TEST_F(QuestionFileTest, BadLengthEndsTheFileAfterTheCompleteRecords)
{
    // Negative lengths and lengths that need more bytes than remain (1000 values against 64 bytes
    // of padding) are handled alike.
    for (const int32_t badLength : {-1, INT_MIN, 1000, INT_MAX}) {
        SCOPED_TRACE(badLength);
        std::string damaged = Header() + Record("gut", "A", true);
        std::string second;
        AppendScrambledString(second, "kaputt");
        AppendInt32(second, badLength); // answer A
        second += std::string(64, 'z');
        EXPECT_EQ(Texts(LoadBytes(damaged + second)), std::vector<std::string>{"gut"});

        // A bad separator comes after a complete record: that record stays.
        std::string badSeparator = Header() + Record("gut", "A", true) + Record("auch gut", "B", false);
        // The record without a separator is complete, so this bad value is read where a separator
        // or the next question would start; the load ends there, keeping auch gut and losing
        // verloren.
        AppendInt32(badSeparator, badLength);
        badSeparator += Record("verloren", "C", true);
        EXPECT_EQ(Texts(LoadBytes(badSeparator)), (std::vector<std::string>{"gut", "auch gut"}));
    }
}

TEST_F(QuestionFileTest, FileEndingAnywhereInsideARecordKeepsOnlyTheCompleteOnes)
{
    const std::string first = Header() + Record("eins", "A", true);
    const std::string second = Record("zwei", "B,C", false);
    const std::string whole = first + second;
    // Cuts at every byte from the end of the first record up to one byte short of the whole file.
    for (std::size_t cut = first.size(); cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(Texts(LoadBytes(whole.substr(0, cut))), std::vector<std::string>{"eins"});
    }
    EXPECT_EQ(Texts(LoadBytes(whole)), (std::vector<std::string>{"eins", "zwei"}));
    // Stray bytes after the last record are not a record.
    EXPECT_EQ(Texts(LoadBytes(whole + "\x01\x02")), (std::vector<std::string>{"eins", "zwei"}));
}

TEST_F(QuestionFileTest, DamagedFileIsReportedOnceWithTheQuestionsLoaded)
{
    const std::string intact = Header() + Record("eins", "A", true) + Record("zwei", "B", true);
    std::string badLength = intact;
    AppendInt32(badLength, -5);
    // 30 bytes of the third record cover its 20-byte question and part of its first answer, so two
    // questions count as loaded.
    const std::string cut = intact + Record("drei", "C", false).substr(0, 30);
    // Ten bytes of the first record leave no complete record, so the message reports 0.
    const std::string cutInFirst = Header() + Record("eins", "A", true).substr(0, 10);

    EXPECT_EQ(LoadBytes(intact).size(), 2u);
    EXPECT_TRUE(errors.Errors().empty());

    struct Case {
        const char* file;
        std::string bytes;
        const char* count;
    };
    for (const Case& c : {Case{"data/a.dat", badLength, "2"}, Case{"data/b.dat", cut, "2"},
                          Case{"data/c.dat", cutInFirst, "0"}}) {
        SCOPED_TRACE(c.file);
        WriteBytes(folder.Path() / c.file, c.bytes);
        const std::size_t before = errors.Errors().size();
        QDATA first;
        first.LoadQuestionFile(c.file);
        // Exactly one error per damaged load, naming the file and the number of questions kept.
        ASSERT_EQ(errors.Errors().size(), before + 1);
        EXPECT_EQ(errors.Errors().back().text, std::string("Die Datei ") + c.file + " ist beschädigt. Es wurden nur "
                                                   + c.count + " Fragen geladen.");
        EXPECT_EQ(errors.Errors().back().caption, "Fehler!");

        // The second catalogue of the run (the print window's) loads the file without a second box.
        QDATA second;
        second.LoadQuestionFile(c.file);
        EXPECT_EQ(errors.Errors().size(), before + 1);
        // Comparing the counts shows that leaving out the second error does not change what is
        // loaded.
        EXPECT_EQ(second.subjects.at(0).size(), first.subjects.at(0).size());
    }
}

// Random pick without repetition.

TEST(PickRandomUnused, SingleIndexIsAlwaysZeroAndLeavesNothingUsed)
{
    QDATA catalogue;
    for (int i = 0; i < 5; ++i) {
        // A range of one has only one possible index and records nothing as used.
        EXPECT_EQ(catalogue.PickRandomUnused(1), 0);
        EXPECT_TRUE(catalogue.Used().empty());
    }
}

TEST(PickRandomUnused, CyclesArePermutations)
{
    QDATA catalogue;
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::set<int32_t> drawn;
        for (int i = 0; i < 5; ++i) {
            const int32_t r = catalogue.PickRandomUnused(5);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, 5);
            drawn.insert(r);
            // Used grows by one with each draw and empties on the fifth, so each cycle of five
            // draws yields every index once; the draw after the twentieth cycle starts a new cycle
            // with one entry.
            EXPECT_EQ(catalogue.Used().size(), i == 4 ? 0u : static_cast<std::size_t>(i + 1));
        }
        EXPECT_EQ(drawn.size(), 5u);
    }
    catalogue.PickRandomUnused(5);
    EXPECT_EQ(catalogue.Used().size(), 1u);
}

TEST(PickRandomUnused, LargestRangeGivesAPermutation)
{
    QDATA catalogue;
    // 32768 draws over a range of 32768 must all be distinct, and the last one empties the used
    // set.
    const int32_t n = 32768;
    std::vector<char> seen(n, 0);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = catalogue.PickRandomUnused(n);
        ASSERT_TRUE(r >= 0 && r < n);
        ASSERT_FALSE(seen[r]);
        seen[r] = 1;
    }
    EXPECT_TRUE(catalogue.Used().empty());
}

TEST(PickRandomUnused, RangeBelowOneGivesMinusOne)
{
    QDATA catalogue;
    catalogue.PickRandomUnused(5);
    // Ranges below one return -1 and leave the earlier draw recorded.
    for (const int32_t n : {0, -1, INT_MIN})
        EXPECT_EQ(catalogue.PickRandomUnused(n), -1);
    EXPECT_EQ(catalogue.Used().size(), 1u);
}

TEST(PickRandomUnused, AWiderRangeFinishesTheCycleOfANarrowerOne)
{
    QDATA catalogue;
    // After two of the three indices are drawn, three draws over a range of five take exactly the
    // remaining indices of 0..4 and close the cycle.
    std::set<int32_t> drawn{catalogue.PickRandomUnused(3), catalogue.PickRandomUnused(3)};
    for (int i = 0; i < 3; ++i)
        drawn.insert(catalogue.PickRandomUnused(5));
    EXPECT_EQ(drawn, (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(catalogue.Used().empty());
}

TEST(PickRandomUnused, IndicesOfALargerEarlierRangeNeverBlockANarrowerOne)
{
    QDATA catalogue;
    // After nine draws from ten, thirty draws over a range of two still return only 0 or 1.
    for (int i = 0; i < 9; ++i)
        catalogue.PickRandomUnused(10);
    for (int i = 0; i < 30; ++i) {
        const int32_t r = catalogue.PickRandomUnused(2);
        EXPECT_TRUE(r == 0 || r == 1);
    }
    // ResetPick records the subject and clears the used set, so a fresh cycle of three covers
    // 0..2.
    catalogue.ResetPick(4);
    EXPECT_EQ(catalogue.pickSubject, 4);
    EXPECT_TRUE(catalogue.Used().empty());
    const std::set<int32_t> cycle{catalogue.PickRandomUnused(3), catalogue.PickRandomUnused(3),
                                  catalogue.PickRandomUnused(3)};
    EXPECT_EQ(cycle, (std::set<int32_t>{0, 1, 2}));
}

TEST(ScrambledString, LongStringsDecodeEveryByteValueWhateverTheUpperBytes)
{
    // Every byte value appears twice, followed by Ende, 516 characters in all, each stored with
    // different upper bytes; only the low byte, value plus ScrambleOffset, may decide the decoded
    // character.
    std::string text;
    for (int round = 0; round < 2; ++round)
        for (int c = 0; c < 256; ++c)
            text.push_back(static_cast<char>(c));
    text += "Ende";
    std::string bytes;
    AppendInt32(bytes, static_cast<int32_t>(text.size()));
    uint32_t noise = 0x12345678;
    for (const char c : text) {
        // Changes the upper 24 bits from one character to the next.
        noise = noise * 1664525u + 1013904223u;
        const auto low = static_cast<uint32_t>(static_cast<unsigned char>(c) + ScrambleOffset) & 0xFFu;
        AppendInt32(bytes, static_cast<int32_t>((noise & 0xFFFFFF00u) | low));
    }
    ByteReader reader(bytes);
    std::string decoded;
    ASSERT_TRUE(reader.ReadScrambledString(decoded));
    EXPECT_EQ(decoded, text);
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(QuestionFileTest, RandomDamageNeverBreaksTheLoad)
{
    std::vector<QDATA_STRUCT> questions = Questions(6);
    questions[2].key2 = "C";
    const std::string intact = QDATA::BuildQuestionFile(questions);
    // The fixed seed 7 makes the 300 damaged files the same on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = intact;
        // Drawn from the intact size, so positions stay valid before any resize; each round
        // overwrites 1 to 4 bytes, and every third round also cuts the file.
        std::uniform_int_distribution<std::size_t> place(0, bytes.size() - 1);
        for (int flips = 1 + round % 4; flips > 0; --flips)
            bytes[place(random)] = static_cast<char>(random());
        if (round % 3 == 0)
            bytes.resize(place(random));
        const std::vector<QDATA_STRUCT> list = LoadBytes(bytes);
        // A record holds six strings of at least four bytes each, 24 bytes in all, so this bounds
        // the loaded count by bytes.size() / 24.
        EXPECT_LE(list.size() * 24, bytes.size());
        for (const QDATA_STRUCT& q : list)
            EXPECT_LE(q.question.size(), static_cast<std::size_t>(MaxStringLength));
    }
}
