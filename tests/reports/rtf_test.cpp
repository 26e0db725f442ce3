/*
 * Tests the RTF layer in rtf.h. BuildRtf writes a document from paragraphs and optional tab stops.
 * ParseRtf reads the paragraphs back, and AppendToRtf adds paragraphs before a document's final
 * brace. RtfParagraphs writes the paragraph markup alone. StopsAsRead is a separate small reader
 * used to check which tab stops a reader would see per paragraph. Damaged input must make ParseRtf
 * and AppendToRtf fail without changing their output.
 */
#include "rtf.h"

#include "temp_folder.h"
#include "unrtf.h"
#include "word_processor_rtf.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace riredudod;

namespace {

using testsupport::WordProcessorDocument;

TEST(Rtf, BuildThenParseKeepsEveryParagraph)
{
    const QStringList paragraphs = {QString(),
                                    QStringLiteral("Datum: 07.03.2026   Zeit: 09:05:03 Uhr"),
                                    QStringLiteral("\t\t\tRichtig\t\tFalsch"),
                                    QStringLiteral("Prüfung für Jörg: Größe {1} \\ Ende"),
                                    QStringLiteral("Euro € und Omega Ω"),
                                    QString()};
    const std::string rtf = BuildRtf(paragraphs);
    // The non-ASCII text must be written as escapes. So UTF-8 lead bytes such as those of "ü" and
    // "€" never appear raw in the markup.
    EXPECT_EQ(rtf.find_first_of("\xc3\xe2"), std::string::npos) << "only 7-bit markup";
    QStringList back;
    ASSERT_TRUE(ParseRtf(rtf, back));
    // The round trip keeps empty first and last paragraphs, tabs, braces and backslashes.
    EXPECT_EQ(back, paragraphs);
}

// The tab stops of each paragraph as a reader that keeps RTF's rule sees them: paragraph
// formatting carries over from one paragraph to the next until \pard resets it.
std::vector<TabStops> StopsAsRead(const std::string& rtf)
{
    // One running set of stops is kept. \tx adds to it, \pard clears it, and each \par records a
    // copy for its paragraph.
    std::vector<TabStops> paragraphs;
    TabStops stops;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\')
            continue;
        std::size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
            ++end;
        // With no letter after the backslash, the next character is consumed as the symbol. This
        // keeps an escaped backslash from being read as the start of a control word.
        if (end == i + 1) {
            ++i; // a control symbol such as \\ or \'
            continue;
        }
        const std::string word = rtf.substr(i + 1, end - i - 1);
        std::size_t number = end;
        while (number < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[number])))
            ++number;
        if (word == "pard")
            stops.clear();
        else if (word == "tx")
            stops.push_back(std::stoi(rtf.substr(end, number - end)));
        else if (word == "par")
            paragraphs.push_back(stops);
        // Scanning resumes after the parameter, so digits are never rescanned as text.
        i = number - 1;
    }
    return paragraphs;
}

TEST(Rtf, EachParagraphHasItsTabStopsWhichAreWrittenOnlyWhereTheyChange)
{
    const QStringList text = {QString(),
                              QStringLiteral("Datum: 09.03.2026"),
                              QString(),
                              QStringLiteral("\t\t\tRichtig\t\tFalsch"),
                              QStringLiteral("Technik\t\t4\t\t2"),
                              QStringLiteral("Summe\t\t\t4\t\t2")};
    const TabStops a = {360, 1800, 2160};
    const TabStops b = {360, 1440, 1800, 2160};
    // Starting from no stops, a \pard is written each time a paragraph's stops differ from the
    // previous one's, clearing included. In "fewer than paragraphs", a is set once and then
    // cleared for the four padded paragraphs, giving 2.
    const struct {
        const char* name;
        std::vector<TabStops> stops;
        std::size_t written; // how often stops are set with \pard
    } cases[] = {
        {"none given", {}, 0},
        {"none for each", {{}, {}, {}, {}, {}, {}}, 0},
        {"all alike", {a, a, a, a, a, a}, 1},
        {"a block", {{}, {}, {}, a, a, b}, 2},
        {"back and forth", {a, b, a, b, a, b}, 6},
        {"fewer than paragraphs", {a, a}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Paragraphs past the list's end have none.
        std::vector<TabStops> expected = c.stops;
        // resize pads with empty TabStops for the paragraphs that have no stops given.
        expected.resize(static_cast<std::size_t>(text.size()));

        const std::string markup = RtfParagraphs(text, c.stops);
        EXPECT_EQ(StopsAsRead(markup), expected);
        std::size_t written = 0;
        // Each occurrence of "\pard" is counted, searching again from one past the last match.
        for (std::size_t at = markup.find("\\pard"); at != std::string::npos; at = markup.find("\\pard", at + 1))
            ++written;
        EXPECT_EQ(written, c.written);

        // A document of the paragraphs and the same appended again: each keeps its stops,
        // also where the appended ones start after a paragraph with stops.
        std::string document = BuildRtf(text, c.stops);
        ASSERT_TRUE(AppendToRtf(document, text, c.stops));
        std::vector<TabStops> twice = expected;
        twice.insert(twice.end(), expected.begin(), expected.end());
        EXPECT_EQ(StopsAsRead(document), twice);
        QStringList back;
        ASSERT_TRUE(ParseRtf(document, back));
        EXPECT_EQ(back, text + text);
    }
}

TEST(Rtf, ParsesTheTextOfAWordProcessorDocument)
{
    QStringList paragraphs;
    // The parsed text drops character formatting. Escaped braces and the backslash come back as
    // text, and each paragraph of the document is its own entry.
    ASSERT_TRUE(ParseRtf(WordProcessorDocument, paragraphs));
    EXPECT_EQ(paragraphs, (QStringList{QStringLiteral("Meine Notizen zum Lernverlauf"),
                                       QStringLiteral("Datum: 01.03.2026\t3 Fragen kursiv"),
                                       QStringLiteral("übung Grüße {Klammern} und \\"),
                                       QStringLiteral("Verweis"), QStringLiteral("zweite Zeile")}));
}

// name becomes the suffix of the instantiated test's name, through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct Damaged {
    const char* name;
    std::string text;
};

class RtfDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(RtfDamaged, IsRejectedAndNothingIsAppended)
{
    QStringList paragraphs = {QStringLiteral("unverändert")};
    // The list is filled beforehand, so a failing parse can be seen to leave it untouched.
    EXPECT_FALSE(ParseRtf(GetParam().text, paragraphs));
    EXPECT_EQ(paragraphs, QStringList{QStringLiteral("unverändert")});
    std::string document = GetParam().text;
    EXPECT_FALSE(AppendToRtf(document, {QStringLiteral("neu")}));
    EXPECT_EQ(document, GetParam().text);
}

// Each case breaks one rule: the text must open with {\rtf1, braces must balance, an escape must
// be complete, \' needs two hex digits, and \bin's count must fit in the data.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfDamaged,
    ::testing::Values(Damaged{"empty", ""}, Damaged{"plainText", "Datum: 07.03.2026\n"},
                      Damaged{"otherFormat", "{\\urtf1 x}"}, Damaged{"unclosed", "{\\rtf1 Text\\par"},
                      Damaged{"closedTooOften", "}{\\rtf1 x}"}, Damaged{"cutInsideEscape", "{\\rtf1 x\\"},
                      Damaged{"badHexEscape", "{\\rtf1 x\\'zz}"}, Damaged{"cutHexEscape", "{\\rtf1 x\\'f"},
                      Damaged{"binaryPastTheEnd", "{\\rtf1 \\bin50 ab}"}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

TEST(Rtf, BinaryDataMayHoldBraces)
{
    QStringList paragraphs;
    // After \bin3 and its delimiting space, the three bytes "}{}" are data, not braces. The next
    // "}" closes the picture group, and only "Bild" remains as text.
    ASSERT_TRUE(ParseRtf("{\\rtf1 {\\pict\\bin3 }{}}Bild\\par}", paragraphs));
    EXPECT_EQ(paragraphs, QStringList{QStringLiteral("Bild")});
}

TEST(Rtf, AppendKeepsEveryByteBeforeTheFinalBrace)
{
    std::string document = WordProcessorDocument;
    ASSERT_TRUE(AppendToRtf(document, {QString(), QStringLiteral("Datum: 07.03.2026")}));
    // Everything before the original's last brace must survive the append byte for byte.
    const std::size_t end = WordProcessorDocument.rfind('}');
    EXPECT_EQ(document.substr(0, end), WordProcessorDocument.substr(0, end));
    // The appended document is closed again with the brace and a CRLF.
    EXPECT_EQ(document.substr(document.size() - 3), "}\r\n");
    QStringList paragraphs;
    ASSERT_TRUE(ParseRtf(document, paragraphs));
    ASSERT_GE(paragraphs.size(), 2);
    EXPECT_EQ(paragraphs.mid(paragraphs.size() - 2),
              (QStringList{QString(), QStringLiteral("Datum: 07.03.2026")}));
    EXPECT_EQ(paragraphs.front(), QStringLiteral("Meine Notizen zum Lernverlauf"));
}

TEST(Rtf, AnotherReaderSeesOldAndNewText)
{
    std::string document = WordProcessorDocument;
    ASSERT_TRUE(AppendToRtf(document, {QStringLiteral("Neuer Block für Jörg")}));
    testsupport::TempFolder folder;
    // The document is written to a file because UnrtfText reads from a path.
    const QString path = QString::fromStdString((folder.Path() / "bericht.rtf").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.data(), static_cast<qint64>(document.size()));
    file.close();
    const QString text = testsupport::UnrtfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Meine Notizen zum Lernverlauf"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Neuer Block für Jörg"))) << text.toStdString();
    // The original's last line must come before the appended block in the other reader's text.
    EXPECT_LT(text.indexOf(QStringLiteral("zweite Zeile")), text.indexOf(QStringLiteral("Neuer Block")));
}

} // namespace
