#include "rtf.h"

#include "temp_folder.h"
#include "unrtf.h"
#include "word_processor_rtf.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(rtf.find_first_of("\xc3\xe2"), std::string::npos) << "only 7-bit markup";
    QStringList back;
    ASSERT_TRUE(ParseRtf(rtf, back));
    EXPECT_EQ(back, paragraphs);
}

TEST(Rtf, ParsesTheTextOfAWordProcessorDocument)
{
    QStringList paragraphs;
    ASSERT_TRUE(ParseRtf(WordProcessorDocument, paragraphs));
    EXPECT_EQ(paragraphs, (QStringList{QStringLiteral("Meine Notizen zum Lernverlauf"),
                                       QStringLiteral("Datum: 01.03.2026\t3 Fragen kursiv"),
                                       QStringLiteral("übung Grüße {Klammern} und \\"),
                                       QStringLiteral("Verweis"), QStringLiteral("zweite Zeile")}));
}

struct Damaged {
    const char* name;
    std::string text;
};

class RtfDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(RtfDamaged, IsRejectedAndNothingIsAppended)
{
    QStringList paragraphs = {QStringLiteral("unverändert")};
    EXPECT_FALSE(ParseRtf(GetParam().text, paragraphs));
    EXPECT_EQ(paragraphs, QStringList{QStringLiteral("unverändert")});
    std::string document = GetParam().text;
    EXPECT_FALSE(AppendToRtf(document, {QStringLiteral("neu")}));
    EXPECT_EQ(document, GetParam().text);
}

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
    ASSERT_TRUE(ParseRtf("{\\rtf1 {\\pict\\bin3 }{}}Bild\\par}", paragraphs));
    EXPECT_EQ(paragraphs, QStringList{QStringLiteral("Bild")});
}

TEST(Rtf, AppendKeepsEveryByteBeforeTheFinalBrace)
{
    std::string document = WordProcessorDocument;
    ASSERT_TRUE(AppendToRtf(document, {QString(), QStringLiteral("Datum: 07.03.2026")}));
    const std::size_t end = WordProcessorDocument.rfind('}');
    EXPECT_EQ(document.substr(0, end), WordProcessorDocument.substr(0, end));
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
    const QString path = QString::fromStdString((folder.Path() / "bericht.rtf").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.data(), static_cast<qint64>(document.size()));
    file.close();
    const QString text = testsupport::UnrtfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Meine Notizen zum Lernverlauf"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Neuer Block für Jörg"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("zweite Zeile")), text.indexOf(QStringLiteral("Neuer Block")));
}

} // namespace
