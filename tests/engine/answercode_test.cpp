/*
 * Tests the answer-code helpers and the attachment rules. An answer code writes the ticked choices
 * as digits 1 to 4 in rising order, with 5 for no answer, so ticking A and C gives 13. The helpers
 * turn codes into text and into 0-based choices, ticks into codes, and decide when a reply is
 * whole. ChooseAttachment takes a question's text, subject and catalogue id and gives a Show, Hide
 * or Leave state for the attachment window and for the navigation button, plus the picture to
 * show.
 */
#include "answercode.h"
#include "attachment.h"
#include "catalogue_fixture.h"
#include "constants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace riredudod;

TEST(AnswerCode, TextOfEveryCode)
{
    // Texts exist only for the single letters, 5 and the six rising pairs; reversed pairs, three
    // or more choices, 0 and negatives give an empty text.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "A"},      {2, "B"},      {3, "C"},      {4, "D"},      {5, "Keine Antwort"},
        {12, "A & B"}, {13, "A & C"}, {14, "A & D"}, {23, "B & C"}, {24, "B & D"},
        {34, "C & D"}, {0, ""},       {6, ""},       {11, ""},      {21, ""},
        {123, ""},     {234, ""},     {1234, ""},    {-1, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(AnswerCodeToText(code), text) << code;
}

TEST(AnswerCode, LetterToIndex)
{
    // Only the exact single capitals A to D and "-" map, to 0 to 4; "-" takes index 4, the same
    // index code 5 gives.
    const std::pair<const char*, int32_t> cases[] = {
        {"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"-", 4},
        {"a", -1}, {"", -1}, {"AB", -1}, {"A,C", -1}, {"E", -1}, {" A", -1}, {"--", -1},
    };
    for (const auto& [letter, index] : cases)
        EXPECT_EQ(AnswerLetterToIndex(letter), index) << '"' << letter << '"';
}

TEST(AnswerCode, CodeOfTicks)
{
    struct Case {
        std::array<bool, 4> boxes;
        bool noAnswer;
        int32_t code;
    };
    // Boxes add their digits in order, 1 for the first box to 4 for the fourth, so boxes one, two
    // and four give 124.
    const Case cases[] = {
        {{false, false, false, false}, false, 0},
        {{true, false, false, false}, false, 1},
        {{false, false, false, true}, false, 4},
        {{true, false, true, false}, false, 13},
        {{true, true, false, true}, false, 124},
        {{true, true, true, true}, false, 1234},
        {{false, false, false, false}, true, 5},
        // One box with the no-answer choice is no answer; two boxes outweigh it.
        {{false, true, false, false}, true, 5},
        {{false, true, true, false}, true, 23},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerCodeOfTicks(c.boxes, c.noAnswer), c.code) << c.code;
}

TEST(AnswerCode, ChoicesOfACode)
{
    // Choices are 0-based: code 24 gives 1 and 3, and code 5 gives index 4.
    EXPECT_EQ(AnswerCodeChoices(1), (std::vector<int>{0}));
    EXPECT_EQ(AnswerCodeChoices(5), (std::vector<int>{4}));
    EXPECT_EQ(AnswerCodeChoices(24), (std::vector<int>{1, 3}));
    EXPECT_EQ(AnswerCodeChoices(134), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(AnswerCodeChoices(1234), (std::vector<int>{0, 1, 2, 3}));
    // Refused: 0, a digit above 5, repeats, falling order, 5 beside other digits, five digits and
    // negatives.
    for (int32_t code : {0, 6, 11, 15, 21, 45, 321, 12345, -1})
        EXPECT_TRUE(AnswerCodeChoices(code).empty()) << code;
}

TEST(AnswerCode, TextAfterFirstBlank)
{
    // Everything up to and including the first blank goes; a text without a blank stays whole, and
    // one whose only blank ends it becomes empty.
    const std::pair<std::string, std::string> cases[] = {
        {"6.3 Welchen Wind?", "Welchen Wind?"},
        {"A Aus 240 Grad", "Aus 240 Grad"},
        {"OhneLeerzeichen", "OhneLeerzeichen"},
        {" Beginnt mit Leerzeichen", "Beginnt mit Leerzeichen"},
        {"Nur am Ende ", "am Ende "},
        {"Ende ", ""},
        {"", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(TextAfterFirstBlank(text), shown) << '"' << text << '"';
}

TEST(AnswerCode, SeveralTicksOnlyWhereATwoKeyQuestionIs)
{
    using testsupport::Question;
    // Several ticks are allowed only when some question has a second key half; an empty list
    // allows none.
    EXPECT_FALSE(AllowsSeveralTicks({}));
    EXPECT_FALSE(AllowsSeveralTicks({Question("1 a", "A"), Question("2 b", "-")}));
    EXPECT_TRUE(AllowsSeveralTicks({Question("1 a", "A"), Question("2 b", "A", "C")}));
}

TEST(AnswerCode, WholeReplyForTheAutomaticNextQuestion)
{
    struct Case {
        int32_t code;
        bool severalTicks;
        bool whole;
    };
    // With one tick allowed any valid nonzero code is whole, 13 too; with several allowed only 5
    // or two or more choices are, so a lone 1 is not; 0, 6 and 11 never are.
    const Case cases[] = {
        {0, false, false}, {0, true, false},  {1, false, true},    {4, false, true},   {5, false, true},
        {1, true, false},  {4, true, false},  {5, true, true},     {13, true, true},   {34, true, true},
        {124, true, true}, {1234, true, true}, {13, false, true},  {6, true, false},   {11, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWholeReply(c.code, c.severalTicks), c.whole) << c.code << (c.severalTicks ? " several" : " one");
}

// window and button are each expected as Show, Hide or Leave; picture is the expected name, empty
// when none.
struct AttachmentCase {
    const char* name;
    std::string catalogue;
    int32_t subject;
    std::string question;
    AttachmentShow window;
    std::string picture;
    AttachmentShow button;
};

class AttachmentRuleTest : public ::testing::TestWithParam<AttachmentCase> {};

TEST_P(AttachmentRuleTest, ChoosesPictureAndButton)
{
    const AttachmentCase& c = GetParam();
    const AttachmentChoice choice = ChooseAttachment(c.question, c.subject, c.catalogue);
    EXPECT_EQ(choice.window, c.window);
    EXPECT_EQ(choice.picture, c.picture);
    EXPECT_EQ(choice.navigationButton, c.button);
}

// Short names keep the case table below readable.
constexpr AttachmentShow Leave = AttachmentShow::Leave;
constexpr AttachmentShow Hide = AttachmentShow::Hide;
constexpr AttachmentShow Show = AttachmentShow::Show;

// As the cases show: Meteorologie shows picture M<n> from "(s. Anlage M<n>" in any catalogue and
// hides the window otherwise; in Technik only "ulhu" and "mosh" choose, from "Anlage <n>" and
// "Skizze <x>"; "mosh" Verhalten needs "(Skizze <n>)"; the navigation button is left alone outside
// "mosh", hidden in each "mosh" case here outside NavAufgabe, and there shown for "AIP" or
// "Anlage" and hidden otherwise.
INSTANTIATE_TEST_SUITE_P(
    Rules, AttachmentRuleTest,
    ::testing::Values(
        AttachmentCase{"MeteoPicture", "dtul", Meteorologie, "6.1 Karte (s. Anlage M7) zeigt?", Show, "M7", Leave},
        AttachmentCase{"MeteoInMosh", "mosh", Meteorologie, "6.1 Karte (s. Anlage M2)", Show, "M2", Hide},
        AttachmentCase{"MeteoWithout", "tsch", Meteorologie, "6.6 Temperatur?", Hide, "", Leave},
        AttachmentCase{"MeteoCutShort", "dtul", Meteorologie, "6.1 Karte (s. Anlage M", Hide, "", Leave},
        AttachmentCase{"OtherSubjectLeaves", "dtul", Luftrecht, "7.1 (s. Anlage M2)", Leave, "", Leave},
        AttachmentCase{"UlhuSeeAnlage", "ulhu", Technik, "2.1 Bauteil (s. Anlage 3)?", Show, "ULHU_A3", Leave},
        AttachmentCase{"UlhuAnlage", "ulhu", Technik, "2.1 Bauteil (Anlage 2)?", Show, "ULHU_A2", Leave},
        AttachmentCase{"UlhuWithout", "ulhu", Technik, "2.3 Rotor?", Hide, "", Leave},
        AttachmentCase{"TechnikElsewhere", "dtul", Technik, "2.1 Bauteil (Anlage 2)?", Leave, "", Leave},
        AttachmentCase{"MoshSketch", "mosh", Technik, "2.1 in Skizze 1 mit Ziffer", Show, "MOSH_A1", Hide},
        // The letter follows the first "Skizze " with its blank, even after an earlier "Skizzen".
        AttachmentCase{"MoshSketchAfterPlural", "mosh", Technik, "2.4 Welche der Skizzen zeigt (Skizze B)?", Show,
                       "MOSH_AB", Hide},
        AttachmentCase{"MoshSketchWordOnly", "mosh", Technik, "2.4 Welche der Skizzen zeigt den Knoten?", Hide, "",
                       Hide},
        AttachmentCase{"MoshSketchNoBlank", "mosh", Technik, "2.1 Skizze3 zeigt", Hide, "", Hide},
        // A blank where the letter belongs names no picture.
        AttachmentCase{"MoshSketchBlanks", "mosh", Technik, "2.1 Skizze   4 zeigt", Hide, "", Hide},
        AttachmentCase{"MoshSketchAtEnd", "mosh", Technik, "2.1 siehe Skizze ", Hide, "", Hide},
        AttachmentCase{"UlhuBlankAfterAnlage", "ulhu", Technik, "2.1 Bauteil (Anlage  2)?", Hide, "", Leave},
        AttachmentCase{"MoshTechnikWithout", "mosh", Technik, "2.5 Leinen?", Hide, "", Hide},
        AttachmentCase{"MoshVibF", "mosh", Verhalten, "8.1 Lee (Skizze 2) wo?", Show, "MOSH_V2", Hide},
        AttachmentCase{"MoshVibFWithout", "mosh", Verhalten, "8.1 Skizze 2 wo?", Hide, "", Hide},
        AttachmentCase{"MoshNavAip", "mosh", NavAufgabe, "5.1 laut Ausschnitt aus der AIP?", Leave, "", Show},
        AttachmentCase{"MoshNavAnlage", "mosh", NavAufgabe, "5.12 in der Anlage zum Feld", Leave, "", Show},
        AttachmentCase{"MoshNavSeeAnlage", "mosh", NavAufgabe, "5.13 Feld (s.Anlage)", Leave, "", Show},
        AttachmentCase{"MoshNavWithout", "mosh", NavAufgabe, "5.8 Kurs?", Leave, "", Hide},
        AttachmentCase{"NavTaskElsewhere", "dtul", NavAufgabe, "5.1 laut Ausschnitt aus der AIP?", Leave, "",
                       Leave}),
    [](const ::testing::TestParamInfo<AttachmentCase>& info) { return std::string(info.param.name); });

TEST(NavigationTask, GoesWithNavAufgabeOutsideMotorschirm)
{
    struct Case {
        int32_t subject;
        const char* catalogue;
        bool shown;
    };
    // The navigation task goes with NavAufgabe alone, and there with each listed catalogue but
    // CatalogueParamotor.
    const Case cases[] = {
        {NavAufgabe, CatalogueUltralight, true}, {NavAufgabe, CatalogueGyroplane, true},
        {NavAufgabe, CatalogueHelicopter, true}, {NavAufgabe, CatalogueParamotor, false},
        {Navigation, CatalogueUltralight, false}, {Meteorologie, CatalogueUltralight, false},
        {Navigation, CatalogueParamotor, false}, {Flugfunk, CatalogueGyroplane, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowsNavigationTask(c.subject, c.catalogue), c.shown) << c.subject << " " << c.catalogue;
}
