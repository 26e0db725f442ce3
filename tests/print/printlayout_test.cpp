/*
 * Tests the print layout at several levels. Pure text helpers (page header, solution line, lead-in
 * split) and the shared field-check cases are called directly. PrintText runs on a recording
 * device or image, after Attach has prepared a PRINTCONTEXT_STRUCT, to check line breaks, pen
 * positions, the tick box and batched drawing. Whole sheets go through RenderPages into a PDF that
 * pdftotext reads back, or through RenderPreview into a QPicture that is replayed into a recording
 * device. In every case the PrintSelection only points at a question vector, which must outlive
 * the layout built from it.
 */
#include "printlayout.h"

#include "pdf_text.h"
#include "print_check_cases.h"
#include "recording_device.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using riredudod::PrintLayout;
using riredudod::PrintSelection;
using riredudod::SolutionPlacement;
using testsupport::RecordingDevice;

namespace {

// Gives gtest a readable form for QString values in failure messages: the text as UTF-8 between
// quotes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Question n of subject 2: "2.n" as its number, a text long enough to wrap on the preview,
// four answers and a key. Texts are Windows-1252 bytes as the question files hold them.
QDATA_STRUCT SheetQuestion(int n, const std::string& key1 = "B", const std::string& key2 = "")
{
    QDATA_STRUCT q;
    q.number = n;
    const std::string id = std::to_string(n);
    // Both the number "2.n" and the word "Frage" plus n carry the id, so each question's text is
    // unique on a sheet; the PDF tests search for the decoded words, so the layout has to convert
    // these bytes for them to match.
    q.question = "2." + id + " Frage" + id + " \xDC" "ber welche Strecke gleitet ein Ultraleichtflugzeug mit"
                 " abgestelltem Motor bei ruhiger Luft aus einer Flugh\xF6he von dreihundert Metern?";
    const char* letters = "ABCD";
    // Each answer starts with its letter and a blank, so LeadIn splits off "A " and the rest stays
    // answer text; the id plus letter makes every answer unique, e.g. "C Antworttext7C ...".
    for (int a = 0; a < 4; ++a)
        q.answers[static_cast<std::size_t>(a)] =
            std::string(1, letters[a]) + " Antworttext" + id + letters[a] + " mit einigen weiteren Worten";
    q.key1 = key1;
    // An empty key2 means a single right answer: SolutionText then gives "Antwort B", with key2
    // "C" it gives "Antwort B & C".
    q.key2 = key2;
    return q;
}

std::vector<QDATA_STRUCT> SheetQuestions(int count)
{
    std::vector<QDATA_STRUCT> list;
    for (int n = 0; n < count; ++n)
        list.push_back(SheetQuestion(n, std::string(1, "ABCD-"[n % 5])));
    return list;
}

QFont TestFont(int points = 10)
{
    // The metric tests rely on this face at 10 points, which at 96 pixels per inch is 13.33
    // pixels, hence their h of 13.
    return QFont(QStringLiteral("DejaVu Sans"), points);
}

// Whitespace as pdftotext happens to lay it out does not matter.
QString Flat(const QString& text)
{
    // simplified() turns every run of blanks, tabs and newlines into one blank and trims both
    // ends.
    return text.simplified();
}

// Each test gets its own fresh temporary directory, removed with the fixture, so the fixed file
// name never clashes.
class PdfSheet : public ::testing::Test {
protected:
    // Lays out positions [first, end) into a PDF and returns its pages' texts.
    QStringList Print(const PrintSelection& selection, int first, int end, int* pageCount = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        {
            // The inner scope ends writer and layout before pdftotext runs, so the PDF is finished
            // on disk when it is read.
            QPdfWriter writer(path);
            writer.setResolution(600);
            // A4 portrait at 600 dots per inch with 10 mm margins, as a printer would report it.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            PrintLayout layout(selection);
            const int pages = layout.RenderPages(first, end, writer);
            if (pageCount)
                *pageCount = pages;
        }
        return testsupport::PdfPages(path);
    }

    PrintSelection Selection(const std::vector<QDATA_STRUCT>& questions, SolutionPlacement solutions)
    {
        PrintSelection s;
        // Only the address is stored: the questions vector must live as long as the selection and
        // every layout built from it. Subject 1 of "dtul" gives the header ending "UL-Flugzeuge u.
        // Trike || Kapitel : Technik".
        s.questions = &questions;
        s.subject = 1;
        s.catalogue = QStringLiteral("dtul");
        s.solutions = solutions;
        s.font = TestFont();
        return s;
    }

    QTemporaryDir dir;
};

} // namespace

TEST(PrintLayoutTexts, PageHeaderNamesPageCatalogueAndSubject)
{
    // The cases show catalogue names padded with blanks to a common width, an unknown catalogue
    // falling back to the "dtul" name, and subjects outside 0 to 8 giving an empty chapter name.
    const QString prefix = QStringLiteral("Riredudod Lernprogramm mit den Prüfungsfragen vom VFAK || Seite ");
    const struct {
        int page;
        const char* catalogue;
        int subject;
        QString expected;
    } cases[] = {
        {1, "dtul", 0, prefix + "1 || UL-Flugzeuge u. Trike || Kapitel : Flugfunk"},
        {12, "ulhu", 7, prefix + "12 || UL-Hubschrauber     || Kapitel : Verhalten i. b. F."},
        {2, "mosh", 4, prefix + "2 || Motorschirm         || Kapitel : NavAufgabe"},
        {3, "tsch", 8, prefix + "3 || Tragschrauber       || Kapitel : M. Leistungsverm."},
        {1, "xxxx", 1, prefix + "1 || UL-Flugzeuge u. Trike || Kapitel : Technik"},
        {1, "dtul", 9, prefix + "1 || UL-Flugzeuge u. Trike || Kapitel : "},
        {1, "dtul", -1, prefix + "1 || UL-Flugzeuge u. Trike || Kapitel : "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogue);
        EXPECT_EQ(PrintLayout::PageHeaderText(c.page, QString::fromLatin1(c.catalogue), c.subject), c.expected);
    }
}

TEST(PrintLayoutTexts, SolutionNamesEveryRightAnswer)
{
    // The key goes into the text unchanged, "-" included; a second key is joined with " & ".
    EXPECT_EQ(riredudod::SolutionText(SheetQuestion(0, "C")), QStringLiteral("Antwort C"));
    EXPECT_EQ(riredudod::SolutionText(SheetQuestion(0, "-")), QStringLiteral("Antwort -"));
    EXPECT_EQ(riredudod::SolutionText(SheetQuestion(0, "A", "C")), QStringLiteral("Antwort A & C"));
}

TEST(PrintLayoutTexts, LeadInEndsAtTheFirstBlank)
{
    // The lead-in runs up to and including the first blank; with no blank it is empty and the
    // whole text stays, and a text starting with a blank has just that blank as lead-in.
    EXPECT_EQ(riredudod::LeadIn(QStringLiteral("3.7 Was ist")), QStringLiteral("3.7 "));
    EXPECT_EQ(riredudod::AfterLeadIn(QStringLiteral("3.7 Was ist")), QStringLiteral("Was ist"));
    EXPECT_EQ(riredudod::LeadIn(QStringLiteral("OhneBlank")), QString());
    EXPECT_EQ(riredudod::AfterLeadIn(QStringLiteral("OhneBlank")), QStringLiteral("OhneBlank"));
    EXPECT_EQ(riredudod::LeadIn(QStringLiteral(" Zufall")), QStringLiteral(" "));
}

TEST(PrintChecks, RangeFields)
{
    // Start and stop must both be plain digits and satisfy 1 <= start <= stop <= count; a sign,
    // letter, blank or empty field gives Character, a number out of that range gives Range.
    for (const testsupport::RangeCase& c : testsupport::RangeCases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.stop);
        EXPECT_EQ(riredudod::CheckRange(QString::fromLatin1(c.start), QString::fromLatin1(c.stop),
                                        testsupport::CheckedSubjectCount),
                  c.error);
    }
    // Without questions every range is refused; digits past an int are no number.
    EXPECT_EQ(riredudod::CheckRange(QStringLiteral("1"), QStringLiteral("1"), 0), riredudod::RangeError::Range);
    // These are all digits, so the character check passes, and the result is Range rather than
    // Character.
    EXPECT_EQ(riredudod::CheckRange(QStringLiteral("99999999999"), QStringLiteral("5"), 40),
              riredudod::RangeError::Range);
}

TEST(PrintChecks, RandomCount)
{
    for (const testsupport::RandomCountCase& c : testsupport::RandomCountCases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        // number is false only when the text is not a number; corrected holds what the field must
        // show when that differs from the typed text. From the cases: "0" becomes "1", "99"
        // becomes 40, and "-3" stays as typed but draws 0.
        const riredudod::RandomCount check = riredudod::CheckRandomCount(typed, testsupport::CheckedSubjectCount);
        EXPECT_EQ(check.number, !c.message);
        const QString shown = QString::fromLatin1(c.shown);
        // No change to the field is expected as an empty corrected text; draw is checked only
        // then, since a corrected field is typed anew.
        EXPECT_EQ(check.corrected, shown == typed ? QString() : shown);
        if (check.corrected.isEmpty()) {
            EXPECT_EQ(check.draw, static_cast<int32_t>(c.drawn));
        }
    }
    // A subject without questions holds 0 and draws nothing.
    for (const char* typed : {"5", "0", "1"}) {
        SCOPED_TRACE(typed);
        const riredudod::RandomCount check = riredudod::CheckRandomCount(QString::fromLatin1(typed), 0);
        // Here every typed number but "0" is put back to "0".
        EXPECT_EQ(check.corrected, typed == std::string("0") ? QString() : QStringLiteral("0"));
        EXPECT_EQ(check.draw, 0);
    }
}

namespace {

// Lays one text out with PrintText on a recording device of the given width and returns
// its lines.
std::vector<RecordingDevice::Line> FlowText(const QString& text, int width, bool batchRuns = true)
{
    // An empty question list is enough, since PrintText lays out only the text it is given.
    std::vector<QDATA_STRUCT> none;
    PrintSelection selection;
    selection.questions = &none;
    selection.font = TestFont();
    RecordingDevice device(width);
    QPainter painter(&device);
    PrintLayout layout(selection);
    layout.batchRuns = batchRuns;
    PRINTCONTEXT_STRUCT ctx;
    // Attach must come before PrintText; the height of 100000 keeps a page break from cutting the
    // text.
    layout.Attach(ctx, painter, true, width, 100000);
    layout.PrintText(text, ctx);
    // The painter is ended before reading, so the device holds every drawn item.
    painter.end();
    return device.Lines();
}

QStringList LineTexts(const std::vector<RecordingDevice::Line>& lines)
{
    QStringList texts;
    for (const auto& line : lines)
        texts << line.text;
    return texts;
}

} // namespace

TEST(PrintLayoutTextFlow, LineBreaksAtTheBlankBeforeAWordReachingTheLimit)
{
    // The limit is reached when the running width of the next word comes to the page width
    // less twice the width of its current character: find that width for "ab cdef".
    RecordingDevice probe;
    const QFontMetrics fm(TestFont(), &probe);
    int pen = 0;
    for (QChar c : QStringLiteral("ab"))
        pen += 1 + fm.horizontalAdvance(c);
    int threshold = 0;
    int x = pen;
    for (QChar c : QStringLiteral("cdef")) {
        x += fm.horizontalAdvance(c);
        threshold = std::max(threshold, x + 2 * fm.horizontalAdvance(c));
    }
    EXPECT_EQ(LineTexts(FlowText(QStringLiteral("ab cdef"), threshold)), QStringList({"ab", "cdef"}));
    EXPECT_EQ(LineTexts(FlowText(QStringLiteral("ab cdef"), threshold + 1)), QStringList({"ab cdef"}));
}

TEST(PrintLayoutTextFlow, WordsAreNeverSplit)
{
    // Breaks happen only at blanks: a word wider than the page runs past the limit on its own
    // line, and blanks not used as breaks are drawn.
    const struct {
        const char* name;
        QString text;
        int width;
        QStringList lines;
    } cases[] = {
        {"long word runs past the limit", QStringLiteral("ab Donaudampfschifffahrtsgesellschaft"), 60,
         {"ab", "Donaudampfschifffahrtsgesellschaft"}},
        {"no blank, no break", QStringLiteral("Donaudampfschifffahrtsgesellschaft"), 60,
         {"Donaudampfschifffahrtsgesellschaft"}},
        {"blanks that do not break are drawn", QStringLiteral("ab  cd e"), 400, {"ab  cd e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineTexts(FlowText(c.text, c.width)), c.lines);
    }
}

TEST(PrintLayoutTextFlow, EachCharacterStandsOnePixelAfterThePreviousOne)
{
    RecordingDevice probe;
    const QFontMetrics fm(TestFont(), &probe);
    RecordingDevice device;
    std::vector<QDATA_STRUCT> none;
    PrintSelection selection;
    selection.questions = &none;
    selection.font = TestFont();
    {
        QPainter painter(&device);
        PrintLayout layout(selection);
        // With batching off, each character is its own text item, so the five items of "Wolke" can
        // be checked one by one.
        layout.batchRuns = false;
        PRINTCONTEXT_STRUCT ctx;
        layout.Attach(ctx, painter, true, 400, 100000);
        layout.PrintText(QStringLiteral("Wolke"), ctx);
    }
    // Drawn one by one, so each text item is one character.
    int expected = 0;
    ASSERT_EQ(device.engine.texts.size(), 5u);
    // Each baseline x is one pixel past the end of the previous character: W at 1, o at 1 +
    // advance(W) + 1, and so on.
    for (int i = 0; i < 5; ++i) {
        const QChar c = QStringLiteral("Wolke")[i];
        expected += 1;
        EXPECT_EQ(device.engine.texts[static_cast<std::size_t>(i)].baseline.x(), expected) << i;
        expected += fm.horizontalAdvance(c);
    }
}

TEST(PrintLayoutTextFlow, AnswersGetATickBoxAndAHangingIndent)
{
    std::vector<QDATA_STRUCT> none;
    PrintSelection selection;
    selection.questions = &none;
    selection.font = TestFont();
    QImage image(300, 200, QImage::Format_RGB32);
    // 3780 dots per meter is about 96 dots per inch, so the 10-point font is 13 pixels high and h
    // matches.
    image.setDotsPerMeterX(3780); // 96 pixels per inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    PrintLayout layout(selection);
    PRINTCONTEXT_STRUCT ctx;
    layout.Attach(ctx, painter, true, 300, 100000);
    const int h = 13; // 10 points at 96 pixels per inch
    // These flags ask for an answer layout: a first-line indent, a gap above, a box and wrapped
    // lines set in under the text.
    ctx.indent = 3;
    ctx.gapBefore = true;
    ctx.hangingIndent = true;
    ctx.box = true;
    layout.PrintText(QStringLiteral("A Antwort mit so vielen Worten dass sie umbricht"), ctx);
    painter.end();

    // Wrapped lines start at 4.4 character heights, truncated; the box spans x 1 to h - 1.
    EXPECT_EQ(layout.PenX, static_cast<int>(h * 4.4));
    EXPECT_GE(layout.PenY, 4 * h);
    // The box top lies at 2h; the pixels just outside the box edges and at its centre must stay
    // white, so only an outline is drawn.
    const int top = 2 * h;
    EXPECT_EQ(image.pixel(1, top), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(h - 1, top + h - 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(h, top), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, top + h), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, top), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(h / 2, top + h / 2), qRgb(255, 255, 255));
}

TEST(PrintLayoutTextFlow, RunsDrawnTogetherLookLikeSingleCharacters)
{
    // The text mixes umlauts, ligature candidates and kerning pairs, where drawing a run as one
    // string could place glyphs other than single characters do; the two images must match pixel
    // for pixel.
    const QString text = QStringLiteral("Überziehwarnung: Fläche, Höhe & Wölbklappen (fi fl ffi) – VA 65 km/h; TT AV Wy.");
    const auto draw = [&](bool batchRuns) {
        std::vector<QDATA_STRUCT> none;
        PrintSelection selection;
        selection.questions = &none;
        selection.font = TestFont();
        QPicture picture;
        {
            QPainter painter(&picture);
            PrintLayout layout(selection);
            layout.batchRuns = batchRuns;
            PRINTCONTEXT_STRUCT ctx;
            // 1122.72 is 11.695 inches at 96 pixels per inch, an A4 page height.
            layout.Attach(ctx, painter, false, 400, 1122.72);
            layout.PrintText(text, ctx);
        }
        QImage image(400, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter onImage(&image);
        onImage.drawPicture(0, 0, picture);
        onImage.end();
        return image;
    };
    const QImage single = draw(false);
    const QImage batched = draw(true);
    EXPECT_EQ(single, batched);
}

TEST_F(PdfSheet, EveryPageHasItsHeaderAndEveryQuestionIsWhole)
{
    const std::vector<QDATA_STRUCT> questions = SheetQuestions(40);
    int pages = 0;
    // Positions 0 to 40 with the solution after each question.
    const QStringList text = Print(Selection(questions, SolutionPlacement::AfterQuestion), 0, 40, &pages);
    ASSERT_GT(pages, 2);
    // pdftotext yields one text per page, so the counts must agree.
    ASSERT_EQ(text.size(), pages);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(Flat(text[p]).startsWith(
            QStringLiteral("Riredudod Lernprogramm mit den Prüfungsfragen vom VFAK || Seite %1 || UL-Flugzeuge u. "
                           "Trike || Kapitel : Technik")
                .arg(p + 1)));
    }
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        const QString id = QString::number(n);
        // A question with its four answers and its solution line stands on one page.
        int found = 0;
        for (const QString& page : text) {
            const QString flat = Flat(page);
            // Each question must be found on exactly one page, with its text, its four answers in
            // order and its solution after answer D.
            const int at = flat.indexOf(QStringLiteral("2.") + id + QStringLiteral(" Frage") + id + " Über welche");
            if (at < 0)
                continue;
            ++found;
            EXPECT_TRUE(flat.contains(QStringLiteral("Flughöhe von dreihundert Metern?")));
            int after = at;
            for (const char* letter : {"A", "B", "C", "D"}) {
                const int answer = flat.indexOf(QStringLiteral("%1 Antworttext%2%1 mit einigen weiteren Worten")
                                                    .arg(QLatin1String(letter), id),
                                                after);
                EXPECT_GT(answer, after) << letter;
                after = answer;
            }
            const QString solution = QStringLiteral("Antwort ") + QChar::fromLatin1("ABCD-"[n % 5]);
            // The first "Antwort " after answer D must be this question's own solution.
            EXPECT_EQ(flat.indexOf(solution, after), flat.indexOf(QStringLiteral("Antwort "), after));
            EXPECT_GT(flat.indexOf(solution, after), after);
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(PdfSheet, SolutionsAtTheEndOrNone)
{
    std::vector<QDATA_STRUCT> questions = SheetQuestions(6);
    // Question 4 gets two keys, so the solution block shows the joined form.
    questions[4] = SheetQuestion(4, "A", "C");
    {
        SCOPED_TRACE("at the end");
        int pages = 0;
        // Positions 1 to 5 print questions 1 to 4; the solutions go on a second page of their own.
        const QStringList text = Print(Selection(questions, SolutionPlacement::AtEnd), 1, 5, &pages);
        ASSERT_EQ(text.size(), pages);
        ASSERT_EQ(pages, 2);
        EXPECT_FALSE(text[0].contains(QStringLiteral("Antwort ")));
        EXPECT_FALSE(text[0].contains(QStringLiteral("Frage0 ")));
        EXPECT_FALSE(text[0].contains(QStringLiteral("Frage5 ")));
        const QString block = Flat(text[1]);
        EXPECT_TRUE(block.startsWith(QStringLiteral("Riredudod Lernprogramm mit den Prüfungsfragen vom VFAK || Seite 2 ||")));
        // Keys follow n % 5: 1 gives B, 2 gives C, 3 gives D, and the replaced question 4 gives A
        // & C.
        EXPECT_TRUE(block.contains(QStringLiteral("Kapitel : Technik Lösungen: 2.1 Antwort B 2.2 Antwort C 2.3 Antwort D "
                                                  "2.4 Antwort A & C")))
            << block.toStdString();
    }
    {
        SCOPED_TRACE("none");
        int pages = 0;
        // Without solutions, questions 3 to 5 fit one page and no solution text appears.
        const QStringList text = Print(Selection(questions, SolutionPlacement::None), 3, 6, &pages);
        ASSERT_EQ(pages, 1);
        ASSERT_EQ(text.size(), 1);
        EXPECT_FALSE(text[0].contains(QStringLiteral("Antwort ")));
        EXPECT_FALSE(text[0].contains(QStringLiteral("Lösungen")));
        EXPECT_TRUE(Flat(text[0]).contains(QStringLiteral("D Antworttext5D mit einigen weiteren Worten")));
    }
}

TEST_F(PdfSheet, AnEmptyRangePrintsTheHeaderAlone)
{
    const std::vector<QDATA_STRUCT> questions = SheetQuestions(3);
    int pages = 0;
    // first == end selects no question: one page with the header alone.
    QStringList text = Print(Selection(questions, SolutionPlacement::AfterQuestion), 2, 2, &pages);
    ASSERT_EQ(pages, 1);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(Flat(text[0]), PrintLayout::PageHeaderText(1, QStringLiteral("dtul"), 1).simplified());

    // With solutions at the end, even an empty range gets the second page with its header and the
    // empty "Lösungen:" heading.
    text = Print(Selection(questions, SolutionPlacement::AtEnd), 2, 2, &pages);
    ASSERT_EQ(pages, 2);
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(Flat(text[1]), PrintLayout::PageHeaderText(2, QStringLiteral("dtul"), 1).simplified() +
                                 QStringLiteral(" Lösungen:"));
}

TEST_F(PdfSheet, RandomSheetsDropTheNumbersButTheSolutionsKeepThem)
{
    const std::vector<QDATA_STRUCT> questions = SheetQuestions(5);
    PrintSelection selection = Selection(questions, SolutionPlacement::AtEnd);
    selection.random = true;
    // Positions index randomSelection: 0 to 3 print questions 3, 0 and 4 in that order, and
    // question 1 not at all.
    selection.randomSelection = {3, 0, 4};
    const QStringList text = Print(selection, 0, 3);
    ASSERT_EQ(text.size(), 2);
    const QString sheet = Flat(text[0]);
    EXPECT_FALSE(sheet.contains(QStringLiteral("2.3")));
    const int third = sheet.indexOf(QStringLiteral("Frage3 Über"));
    const int first = sheet.indexOf(QStringLiteral("Frage0 Über"));
    const int fifth = sheet.indexOf(QStringLiteral("Frage4 Über"));
    EXPECT_GE(third, 0);
    EXPECT_GT(first, third);
    EXPECT_GT(fifth, first);
    EXPECT_FALSE(sheet.contains(QStringLiteral("Frage1 ")));
    // The solution page keeps each question's number, in sheet order: 3 gives D, 0 gives A, 4
    // gives "-".
    EXPECT_TRUE(Flat(text[1]).endsWith(QStringLiteral("Lösungen: 2.3 Antwort D 2.0 Antwort A 2.4 Antwort -")));
}

// A random sheet drops only the number: the question's first word stays question text, on the
// lead-in's line after the indent of three character heights, as on a sheet in catalogue order.
TEST(PrintLayoutPreview, RandomSheetsKeepTheFirstWordInTheQuestionText)
{
    const std::vector<QDATA_STRUCT> questions = SheetQuestions(5);
    // Where the first word of question 3 is drawn, and the lines of its question text.
    const auto firstWord = [&questions](bool random, const char* word) {
        PrintSelection selection;
        selection.questions = &questions;
        selection.random = random;
        selection.randomSelection = {3};
        selection.font = TestFont();
        PrintLayout layout(selection);
        QPicture preview;
        // In random mode position 0 selects randomSelection[0], question 3, so both sheets lay out
        // the same question.
        const int32_t first = random ? 0 : 3;
        // 793 by 1122.72 pixels is A4 at 96 pixels per inch.
        layout.RenderPreview(first, first + 1, preview, 793, 96 * 11.695);
        RecordingDevice device;
        {
            QPainter painter(&device);
            // Replaying the picture into the recording device turns it back into text items with
            // positions and colours.
            preview.play(&painter);
        }
        for (const testsupport::DrawnText& text : device.engine.texts) {
            if (text.text.startsWith(QLatin1String(word)))
                return text;
        }
        ADD_FAILURE() << word << " not drawn";
        return testsupport::DrawnText{};
    };
    const testsupport::DrawnText ordered = firstWord(false, "Frage3");
    const testsupport::DrawnText random = firstWord(true, "Frage3");
    // The pixel height of the test font stands for one character height here.
    const int h = QFontInfo(TestFont()).pixelSize();
    EXPECT_GE(ordered.baseline.x(), 3 * h);
    EXPECT_EQ(random.baseline, ordered.baseline);
    // The first word is coloured as question text, not as a lead-in, on a random sheet.
    EXPECT_EQ(random.colour, riredudod::PrintBlue());
    // The number is its sheet's lead-in, at the left margin on the same line.
    EXPECT_LT(firstWord(false, "2.3").baseline.x(), h);
    EXPECT_EQ(firstWord(false, "2.3").baseline.y(), ordered.baseline.y());
}

TEST(PrintLayoutPreview, PictureHoldsTheSheetWithAHeaderPerPage)
{
    const std::vector<QDATA_STRUCT> questions = SheetQuestions(30);
    PrintSelection selection;
    selection.questions = &questions;
    selection.subject = 5;
    selection.catalogue = QStringLiteral("tsch");
    selection.solutions = SolutionPlacement::AfterQuestion;
    selection.font = TestFont();
    PrintLayout layout(selection);
    QPicture preview;
    const double pageHeight = 96 * 11.695;
    // The returned count is checked against the headers found in the replayed picture.
    const int pages = layout.RenderPreview(0, 30, preview, 793, pageHeight);

    // The tall device takes the whole preview, since the picture holds every page one below the
    // other.
    RecordingDevice device(793, 100000);
    {
        QPainter painter(&device);
        preview.play(&painter);
    }
    const auto lines = device.Lines();
    QStringList headers;
    std::vector<double> headerTops;
    QString all;
    for (const auto& line : lines) {
        if (line.text.startsWith(QStringLiteral("Riredudod Lernprogramm"))) {
            headers << line.text;
            // Header tops are collected in drawing order, so index p belongs to page p + 1.
            headerTops.push_back(line.baseline);
        }
        all += line.text + QLatin1Char('\n');
    }
    ASSERT_GE(headers.size(), 3);
    EXPECT_EQ(headers.size(), pages);
    for (int p = 0; p < headers.size(); ++p)
        EXPECT_EQ(headers[p], PrintLayout::PageHeaderText(p + 1, QStringLiteral("tsch"), 5));
    // A page's header stands on the line where its first question would have begun, inside
    // the page before.
    for (std::size_t p = 1; p < headerTops.size(); ++p)
        EXPECT_LT(headerTops[p], p * pageHeight);
    // Each question, its last answer and its solution must appear somewhere in the preview.
    for (int n = 0; n < 30; ++n) {
        const QString id = QString::number(n);
        EXPECT_TRUE(all.contains(QStringLiteral("2.") + id + QStringLiteral(" Frage") + id)) << n;
        EXPECT_TRUE(all.contains(QStringLiteral("D Antworttext") + id + QStringLiteral("D"))) << n;
        EXPECT_TRUE(all.contains(QStringLiteral("Antwort ") + QChar::fromLatin1("ABCD-"[n % 5]))) << n;
    }
    // Bottom() must reach at least the last drawn line.
    EXPECT_GE(layout.Bottom(), static_cast<int>(lines.back().baseline));
}

TEST(PrintLayoutPages, AQuestionWhoseNextLineReachesThePageBottomGoesToTheNextPage)
{
    // One short question. Every dry run steps one line, the rest of the question text too,
    // so the last answer's line lies at 12h and the line after it would start at 14h.
    QDATA_STRUCT q;
    // "1 " is the lead-in and "x" the question text.
    q.question = "1 x";
    q.answers = {"A", "B", "C", "D"};
    q.key1 = "A";
    const std::vector<QDATA_STRUCT> questions{q};
    PrintSelection selection;
    selection.questions = &questions;
    selection.solutions = SolutionPlacement::None;
    selection.font = TestFont();
    const int h = 13; // 10 points at 96 pixels per inch
    const struct {
        bool toPrinter;
        double height;
        int pages;
    } cases[] = {
        {true, 14 * h, 2}, {true, 14 * h + 1, 1}, {false, 14 * h, 2}, {false, 14 * h + 0.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.toPrinter) + " " + std::to_string(c.height));
        PrintLayout layout(selection);
        int pages = 0;
        if (c.toPrinter) {
            RecordingDevice device;
            QPainter painter(&device);
            // The printer path takes an int height, so the cases cast it; the preview path takes
            // the double as it is.
            pages = layout.RenderPages(0, 1, painter, 793, static_cast<int>(c.height), [] {});
        } else {
            QPicture preview;
            pages = layout.RenderPreview(0, 1, preview, 793, c.height);
        }
        EXPECT_EQ(pages, c.pages);
    }
}

// The page header of every catalogue and subject fits an A4 page at the printer's
// resolution and margins, with a page number of two digits. (The print window's tests show
// the same for the preview.)
TEST(PrintLayoutPages, PageHeaderFitsThePaperForEveryCatalogueAndSubject)
{
    const std::vector<QDATA_STRUCT> none;
    // Four catalogues times subjects 0 to 8 give 36 headers to check.
    for (const char* catalogue : {"dtul", "tsch", "mosh", "ulhu"}) {
        for (int subject = 0; subject < 9; ++subject) {
            SCOPED_TRACE(std::string(catalogue) + " " + std::to_string(subject));
            PrintSelection selection;
            selection.questions = &none;
            selection.subject = subject;
            selection.catalogue = QString::fromLatin1(catalogue);
            selection.font = riredudod::DefaultPrintFont();
            PrintLayout layout(selection);
            QBuffer sink;
            // The PDF goes into a buffer in memory; only the header's width matters, not the file.
            sink.open(QIODevice::WriteOnly);
            QPdfWriter paper(&sink);
            // 1200 dots per inch with 10-point margins, as the test's printer setup.
            paper.setResolution(1200);
            paper.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(10, 10, 10, 10), QPageLayout::Point));
            QPainter painter(&paper);
            PRINTCONTEXT_STRUCT ctx;
            layout.Attach(ctx, painter, true, paper.width(), paper.height());
            // Page 99 gives the page number its two digits.
            ctx.page = 99;
            layout.PrintPageHeader(ctx);
            // Right() past half the width shows the header was drawn at all; at most the paper
            // width shows it fits.
            EXPECT_GT(layout.Right(), paper.width() / 2);
            EXPECT_LE(layout.Right(), paper.width());
        }
    }
}
