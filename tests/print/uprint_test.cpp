// The print window: what is chosen, checked, confirmed, previewed and printed.
#include "odd_files.h"
#include "window_fixture.h"

#include "messagebox.h"
#include "pdf_text.h"
#include "print_check_cases.h"
#include "printlayout.h"
#include "catalogue.h"
#include "qdata.h"
#include "recording_device.h"
#include "riredudodmain.h"
#include "unprivileged.h"
#include "uprint_testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <set>
#include <sys/stat.h>

using namespace testsupport;
using riredudod::MessageAnswer;
using riredudod::MessageButtons;
using riredudod::PrintLayout;
// The print window's form, state and handlers.
using Print = TFPrint::Testing;

namespace {

// Number of Technik questions the fixture writes for each catalogue; counts, range ends and random
// draws are all checked against it.
constexpr int TechnikCount = 40;

// Technik question n: "1.n" as its number and a text of its own.
QDATA_STRUCT TechnikQuestion(int n)
{
    QDATA_STRUCT q;
    const std::string id = std::to_string(n);
    q.question = "1." + id + " Technikfrage" + id + " nach dem Z\xFCndzeitpunkt eines Zweitaktmotors bei Vollgas";
    const char* letters = "ABCD";
    for (int a = 0; a < 4; ++a)
        q.answers[static_cast<std::size_t>(a)] = std::string(1, letters[a]) + " Wahl" + id + letters[a];
    // The key letter cycles with n: for n = 5 it is "B", and the print test looks for "1.5 Antwort
    // B" on the sheet.
    q.key1 = std::string(1, letters[n % 4]);
    return q;
}

class PrintWindowTest : public WindowFixture {
protected:
    // Every catalogue gets the same 40 Technik questions and an empty Pyrotechnik file, so each
    // test can pick any catalogue and still see the same content.
    void SetUp() override
    {
        WindowFixture::SetUp();
        std::vector<QDATA_STRUCT> technik;
        for (int n = 0; n < TechnikCount; ++n)
            technik.push_back(TechnikQuestion(n));
        for (const char* id : {riredudod::CatalogueUltralight, riredudod::CatalogueHelicopter,
                               riredudod::CatalogueGyroplane, riredudod::CatalogueParamotor}) {
            const std::vector<std::string> files = riredudod::CatalogueFileNames(id);
            WriteQuestionFile(work.toStdString() + "/" + files[riredudod::Technik], technik);
            // Pyrotechnik stands for a subject without questions.
            WriteQuestionFile(work.toStdString() + "/" + files[riredudod::Pyrotechnik], {});
        }
    }

    // The catalogue setting has to be written before CreateWindows, because the window reads it
    // when it is built; to switch catalogues, a test destroys the windows first.
    TFPrint& Create(const char* catalogue = riredudod::CatalogueUltralight)
    {
        WriteSetting(riredudod::ValueCatalogue, catalogue);
        riredudod::CreateWindows();
        // No profile exists here: the start-up timer would greet the user with a box as soon as
        // printing lets events through, which on a busy machine lands inside a test.
        FRiredudod->StopTimer1();
        // Creating the window must show no message.
        EXPECT_TRUE(platform.messages.empty());
        return *FPrint;
    }

    Ui::TFPrint& Form() const { return Print::Form(*FPrint); }

    void ChooseTechnik() { Form().Technik->setChecked(true); }

    void ChooseRange(const QString& start, const QString& stop)
    {
        Form().PRange->setChecked(true);
        Form().ERangeStart->setText(start);
        Form().ERangeStop->setText(stop);
    }

    // The preview's lines, as drawn.
    std::vector<RecordingDevice::Line> PreviewLines()
    {
        // The device is as wide as the paint box, and its height of a million pixels keeps every
        // preview line on it.
        RecordingDevice device(793, 1000000);
        QPainter painter(&device);
        Print::Preview(*FPrint)->play(&painter);
        painter.end();
        return device.Lines();
    }

    // The top rows of the preview, drawn on white without the preview area's clipping.
    QImage PreviewImage(int rows) const
    {
        // The image is 1000 columns wider than the paint box, so ink drawn past the box's right
        // edge can still be seen. With a 793 wide box it has 1793 columns.
        QImage image(Form().PaintBox->width() + 1000, rows, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPicture(0, 0, *Print::Preview(*FPrint));
        return image;
    }

    // The rightmost column that holds ink; -1 for none.
    static int InkRight(const QImage& image)
    {
        // Columns are scanned from the right, and the first pixel that is not white ends the
        // search. If ink ends at column 780 in a 1793 wide image, the result is 780; an all-white
        // image gives -1.
        for (int x = image.width() - 1; x >= 0; --x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return x;
            }
        }
        return -1;
    }

    // Header lines are found by their prefix, and each page has one.
    static QStringList Headers(const std::vector<RecordingDevice::Line>& lines)
    {
        QStringList headers;
        for (const auto& line : lines) {
            if (line.text.startsWith(QStringLiteral("Riredudod Lernprogramm")))
                headers << line.text;
        }
        return headers;
    }

    // The sheets go to a folder of their own, so a test sees every file that printing leaves.
    QString PdfFolder() const { return temp.filePath(QStringLiteral("sheets")); }
    QString PdfPath() const { return PdfFolder() + QStringLiteral("/Fragen.pdf"); }
    QStringList PdfFolderEntries() const
    {
        return QDir(PdfFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The printer set-up chooses "print to file" as PDF.
    void PrintToFile()
    {
        QDir().mkpath(PdfFolder());
        // Stands in for the printer dialog: it picks PDF output to the sheet's path and accepts.
        // platform.printerSetups counts each time it is shown.
        platform.printerSetup = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(PdfPath());
            return true;
        };
    }
};

} // namespace

TEST_F(PrintWindowTest, SubjectChoiceFillsCountsAndDrawsAllQuestionsAtRandom)
{
    TFPrint& print = Create();
    EXPECT_EQ(Form().PaintBox->width(), 793);
    EXPECT_EQ(Print::Subject(print), riredudod::Flugfunk);
    // The window opens on Flugfunk, and that catalogue's file here holds 3 questions.
    EXPECT_EQ(Form().LQCount->text(), QStringLiteral("3"));

    ChooseTechnik();
    EXPECT_EQ(Print::Subject(print), riredudod::Technik);
    EXPECT_EQ(Print::Questions(print)->pickSubject, riredudod::Technik);
    // Choosing a subject fills the question count, the range stop and the random count with the
    // subject's size, and draws a new random selection.
    EXPECT_EQ(Form().LQCount->text(), QStringLiteral("40"));
    EXPECT_EQ(Form().ERangeStop->text(), QStringLiteral("40"));
    EXPECT_EQ(Form().RandomCount->text(), QStringLiteral("40"));
    const std::vector<int32_t>& selection = Print::RandomSelection(print);
    const std::set<int32_t> drawn(selection.begin(), selection.end());
    EXPECT_EQ(Print::RandomSelection(print).size(), 40u);
    EXPECT_EQ(drawn.size(), 40u);
    // Forty distinct indices whose largest is 39 can only be a permutation of 0 to 39.
    EXPECT_EQ(*drawn.rbegin(), 39);

    // A subject without questions holds 0 and draws nothing, without a message.
    Form().Pyrotechnik->setChecked(true);
    EXPECT_EQ(Form().LQCount->text(), QStringLiteral("0"));
    EXPECT_EQ(Form().RandomCount->text(), QStringLiteral("0"));
    EXPECT_TRUE(Print::RandomSelection(print).empty());
    // A typed count larger than the subject is pulled back to 0 here, and nothing is drawn.
    Form().RandomCount->setText(QStringLiteral("5"));
    EXPECT_EQ(Form().RandomCount->text(), QStringLiteral("0"));
    EXPECT_TRUE(Print::RandomSelection(print).empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PrintWindowTest, SubjectButtonsTopToBottomChooseTheSubjectsInOrder)
{
    TFPrint& print = Create();
    const QStringList captions = {QStringLiteral("Flugfunk"),    QStringLiteral("Technik"),
                                  QStringLiteral("Pyrotechnik"), QStringLiteral("Navigation"),
                                  QStringLiteral("Nav-Aufgabe"), QStringLiteral("Meteorologie"),
                                  QStringLiteral("Luftrecht"),   QStringLiteral("Verhalten"),
                                  QStringLiteral("Leistung")};
    const std::vector<QRadioButton*> radios = RadiosTopToBottom(Form().TopicBox);
    ASSERT_EQ(radios.size(), 9u);
    // From the last up, so that each check is a change.
    for (int s = 8; s >= 0; --s) {
        EXPECT_EQ(radios[static_cast<std::size_t>(s)]->text(), captions[s]);
        radios[static_cast<std::size_t>(s)]->setChecked(true);
        EXPECT_EQ(Print::Subject(print), s);
    }
}

TEST_F(PrintWindowTest, RandomCountIsKeptWithinTheSubject)
{
    TFPrint& print = Create();
    ChooseTechnik();
    static_assert(CheckedSubjectCount == TechnikCount);
    // The cases in print_check_cases.h are written for a subject of CheckedSubjectCount questions,
    // and the static_assert ties that number to the fixture.
    for (const RandomCountCase& c : RandomCountCases) {
        SCOPED_TRACE(c.typed);
        platform.messages.clear();
        Form().RandomCount->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(Form().RandomCount->text(), QString::fromLatin1(c.shown));
        const std::vector<int32_t>& selection = Print::RandomSelection(print);
        EXPECT_EQ(selection.size(), c.drawn);
        EXPECT_EQ(std::set<int32_t>(selection.begin(), selection.end()).size(), c.drawn);
        for (int32_t index : selection) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, TechnikCount);
        }
        // ASSERT rather than EXPECT, so that messages[0] is never read when no message came.
        ASSERT_EQ(platform.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(platform.messages[0].text, QStringLiteral("Geben Sie einen gültigen Bereich ein !"));
            EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Zeichenfehler !"));
        }
    }
}

TEST_F(PrintWindowTest, RangeIsCheckedBeforeAnythingIsLaidOut)
{
    TFPrint& print = Create();
    ChooseTechnik();
    static_assert(CheckedSubjectCount == TechnikCount);
    for (const RangeCase& c : RangeCases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.stop);
        platform.messages.clear();
        ChooseRange(QString::fromLatin1(c.start), QString::fromLatin1(c.stop));
        // CheckPrintRange returns true only for a case without an error, and only then stays
        // silent.
        EXPECT_EQ(Print::CheckPrintRange(print), c.error == riredudod::RangeError::None);
        if (c.error == riredudod::RangeError::None) {
            EXPECT_TRUE(platform.messages.empty());
            continue;
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Geben Sie einen gültigen Bereich ein !"));
        EXPECT_EQ(platform.messages[0].caption, c.error == riredudod::RangeError::Character
                                                    ? QStringLiteral("Zeichenfehler !")
                                                    : QStringLiteral("Bereichsfehler !"));
        // A refused range lays nothing out and keeps the fields' texts.
        Print::BPreviewClick(print);
        EXPECT_EQ(Print::Preview(print)->size(), 0u);
        EXPECT_EQ(Form().ERangeStart->text(), QString::fromLatin1(c.start));
    }

    // Other modes need no check, whatever the fields hold.
    ChooseRange(QStringLiteral("x"), QStringLiteral("0"));
    Form().PAll->setChecked(true);
    platform.messages.clear();
    EXPECT_TRUE(Print::CheckPrintRange(print));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PrintWindowTest, RangeModeFieldsAndWhatEachModeLaysOut)
{
    TFPrint& print = Create();
    ChooseTechnik();
    EXPECT_FALSE(Form().ERangeStart->isEnabled());
    ChooseRange(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_TRUE(Form().ERangeStart->isEnabled());
    EXPECT_TRUE(Form().ERangeStop->isEnabled());
    // A range of 5 to 5 becomes the pair (4, 5): the first index counts from zero and the second
    // is one past the last. Random mode gives (0, count), and All gives (0, 40).
    EXPECT_EQ(Print::GetPrintRange(print), std::make_pair(4, 5));
    // Random mode leaves the range fields as they are.
    Form().PRandom->setChecked(true);
    EXPECT_TRUE(Form().ERangeStop->isEnabled());
    Form().RandomCount->setText(QStringLiteral("6"));
    EXPECT_EQ(Print::GetPrintRange(print), std::make_pair(0, 6));
    Form().PAll->setChecked(true);
    EXPECT_FALSE(Form().ERangeStop->isEnabled());
    EXPECT_EQ(Print::GetPrintRange(print), std::make_pair(0, TechnikCount));

    // The range 5 to 5 previews question number 5 alone.
    ChooseRange(QStringLiteral("5"), QStringLiteral("5"));
    Print::BPreviewClick(print);
    QString all;
    for (const auto& line : PreviewLines())
        all += line.text + QLatin1Char('\n');
    // Question number 5 is index 4, which TechnikQuestion labels "1.4".
    EXPECT_TRUE(all.contains(QStringLiteral("1.4 Technikfrage4 ")));
    EXPECT_EQ(all.count(QStringLiteral("Technikfrage")), 1);
}

TEST_F(PrintWindowTest, EveryShowingStartsInAllModeWithAnEmptyPreview)
{
    TFPrint& print = Create();
    ChooseTechnik();
    Form().PRandom->setChecked(true);
    Print::BPreviewClick(print);
    EXPECT_GT(Print::Preview(print)->size(), 0u);
    // Showing the window puts it back into All mode and turns the range fields off.
    print.show();
    EXPECT_TRUE(Form().PAll->isChecked());
    EXPECT_FALSE(Form().ERangeStart->isEnabled());
    ChooseRange(QStringLiteral("2"), QStringLiteral("3"));
    Print::BPreviewClick(print);
    EXPECT_GT(Print::Preview(print)->size(), 0u);

    // Closing hides the window and empties the preview, but the chosen subject is kept.
    Form().BClose->click();
    EXPECT_FALSE(print.isVisible());
    EXPECT_EQ(Print::Preview(print)->size(), 0u);
    print.show();
    EXPECT_TRUE(Form().PAll->isChecked());
    EXPECT_FALSE(Form().ERangeStop->isEnabled());
    EXPECT_EQ(Print::Subject(print), riredudod::Technik);
    EXPECT_EQ(Print::Preview(print)->size(), 0u);
}

TEST_F(PrintWindowTest, PreviewShowsEveryQuestionWithAHeaderPerPageAndCanBeScrolledToTheEnd)
{
    // In this catalogue the header names it as "ulhu", and the 40 questions fill at least two
    // pages.
    TFPrint& print = Create(riredudod::CatalogueHelicopter);
    ChooseTechnik();
    print.show();
    Form().BPreview->click();
    const auto lines = PreviewLines();
    const QStringList headers = Headers(lines);
    ASSERT_GE(headers.size(), 2);
    for (int p = 0; p < headers.size(); ++p)
        EXPECT_EQ(headers[p], PrintLayout::PageHeaderText(p + 1, QStringLiteral("ulhu"), riredudod::Technik));
    QString all;
    for (const auto& line : lines)
        all += line.text + QLatin1Char('\n');
    for (int n = 0; n < TechnikCount; ++n) {
        const QString id = QString::number(n);
        EXPECT_TRUE(all.contains(QStringLiteral("1.%1 Technikfrage%1 nach dem Zündzeitpunkt").arg(id))) << n;
        EXPECT_TRUE(all.contains(QStringLiteral("D Wahl%1D").arg(id))) << n;
    }
    // In the default answer mode, each question's solution "Antwort" appears once.
    EXPECT_EQ(all.count(QStringLiteral("Antwort ")), TechnikCount);
    // The last line lies within the preview area, which the scroll box can reach.
    EXPECT_GT(Form().PaintBox->height(), static_cast<int>(lines.back().baseline));
    EXPECT_GT(Form().PaintBox->height(), Form().ScrollBox1->viewport()->height());
}

TEST_F(PrintWindowTest, PageHeaderNamesTheCatalogueChosenAtStart)
{
    for (const char* catalogue : {riredudod::CatalogueUltralight, riredudod::CatalogueGyroplane,
                                  riredudod::CatalogueParamotor, riredudod::CatalogueHelicopter}) {
        SCOPED_TRACE(catalogue);
        // The windows are rebuilt so that Create's new catalogue setting is read.
        riredudod::DestroyWindows();
        TFPrint& print = Create(catalogue);
        Form().Luftrecht->setChecked(true);
        Print::BPreviewClick(print);
        const QStringList headers = Headers(PreviewLines());
        // Luftrecht's questions fill a single page here.
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers[0], PrintLayout::PageHeaderText(1, QString::fromLatin1(catalogue), riredudod::Luftrecht));
    }
}

TEST_F(PrintWindowTest, PreviewShowsThePageHeaderWholeForEveryCatalogueAndSubject)
{
    for (const char* catalogue : {riredudod::CatalogueUltralight, riredudod::CatalogueGyroplane,
                                  riredudod::CatalogueParamotor, riredudod::CatalogueHelicopter}) {
        riredudod::DestroyWindows();
        TFPrint& print = Create(catalogue);
        print.show();
        for (QRadioButton* subject : {Form().Flugfunk, Form().Technik, Form().Pyrotechnik, Form().Navigation,
                                      Form().NavAufgabe, Form().Meteorologie, Form().Luftrecht, Form().Verhalten,
                                      Form().Leistung}) {
            SCOPED_TRACE(std::string(catalogue) + " " + subject->text().toStdString());
            subject->setChecked(true);
            Print::BPreviewClick(print);
            const QStringList headers = Headers(PreviewLines());
            ASSERT_FALSE(headers.isEmpty());
            EXPECT_EQ(headers[0],
                      PrintLayout::PageHeaderText(1, QString::fromLatin1(catalogue), Print::Subject(print)));
            // The header's line, drawn without the preview area's clipping, stays within it.
            const int headerRight = InkRight(PreviewImage(20));
            EXPECT_GT(headerRight, Form().PaintBox->width() / 2);
            EXPECT_LT(headerRight, Form().PaintBox->width());
            EXPECT_EQ(Form().ScrollBox1->horizontalScrollBar()->maximum(), 0);
        }
    }
}

TEST_F(PrintWindowTest, ALineWiderThanThePageCanBeScrolledTo)
{
    TFPrint& print = Create();
    ChooseTechnik();
    print.show();
    // In a large font a word of a question cannot fit the page's width and runs past it.
    QFont chosen = Print::PrintFont(print);
    // The stub confirms the dialog with whatever chosen holds at the time of the call. Because
    // chosen is captured by reference, later changes to its size take effect on the next click.
    platform.fontDialog = [&](QFont& font, const std::function<void(const QFont&)>&) {
        font = chosen;
        return true;
    };
    chosen.setPointSize(72);
    Print::BFontClick(print);
    QScrollBar& sideways = *Form().ScrollBox1->horizontalScrollBar();
    const int right = InkRight(PreviewImage(1200));
    // At 72 pt a single word runs past the page's 793 pixels, and the paint box is widened to hold
    // it.
    EXPECT_GE(right, 793);
    EXPECT_LT(right, Form().PaintBox->width());
    ASSERT_GT(sideways.maximum(), 0);
    // The largest scroll position plus the viewport's width must reach the rightmost ink column.
    EXPECT_GE(sideways.maximum() + Form().ScrollBox1->viewport()->width(), right + 1);

    // The lines still break at the page's width, and a font that fits needs no scrolling again.
    chosen.setPointSize(8);
    Print::BFontClick(print);
    EXPECT_EQ(Form().PaintBox->width(), 793);
    EXPECT_LT(InkRight(PreviewImage(1200)), 793);
    EXPECT_EQ(sideways.maximum(), 0);
}

TEST_F(PrintWindowTest, PrintToFileWritesTheCountedPages)
{
    TFPrint& print = Create();
    ChooseTechnik();
    // RAEnd puts the solutions after the questions, so "Lösungen:" ends up on the last page.
    Form().RAEnd->setChecked(true);
    PrintToFile();
    Form().BPrint->click();

    ASSERT_EQ(platform.printerSetups, 1);
    ASSERT_EQ(platform.messages.size(), 2u);
    // The order is: the confirmation with the question count, then the printer set-up, then the
    // page count question.
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Wollen Sie wirklich 40 Fragen drucken ?"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Hinweis!"));
    EXPECT_EQ(platform.messages[1].buttons, MessageButtons::OkCancel);
    // Printing destroys nothing: Enter on either question goes on.
    EXPECT_EQ(platform.messages[0].defaultButton, MessageAnswer::Ok);
    EXPECT_EQ(platform.messages[1].defaultButton, MessageAnswer::Ok);

    const QStringList pages = PdfPages(PdfPath());
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Sie benötigen für den Ausdruck %1 Seiten!").arg(pages.size()));
    for (int p = 0; p < pages.size(); ++p) {
        // Whitespace is collapsed on both sides, because text pulled out of a PDF spaces its words
        // differently. The default catalogue's header names it "dtul".
        EXPECT_TRUE(pages[p].simplified().startsWith(
            PrintLayout::PageHeaderText(p + 1, QStringLiteral("dtul"), riredudod::Technik).simplified()))
            << p;
    }
    const QString sheet = pages.join(QLatin1Char('\n')).simplified();
    for (int n = 0; n < TechnikCount; ++n) {
        const QString id = QString::number(n);
        EXPECT_TRUE(sheet.contains(QStringLiteral("1.%1 Technikfrage%1 nach dem Zündzeitpunkt").arg(id))) << n;
        EXPECT_TRUE(sheet.contains(QStringLiteral("A Wahl%1A").arg(id))) << n;
        EXPECT_TRUE(sheet.contains(QStringLiteral("1.%1 Antwort %2").arg(id, QChar::fromLatin1("ABCD"[n % 4]))))
            << n;
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Lösungen:")));
    // The preview then shows what was printed.
    EXPECT_GT(Print::Preview(print)->size(), 0u);
}

TEST_F(PrintWindowTest, CancelledPrintLeavesNoFileAndAnOldFileAsItWas)
{
    TFPrint& print = Create();
    ChooseTechnik();
    PrintToFile();
    // answers are consumed one per message, setUps is the number of printer set-ups expected, and
    // messages is the number of boxes shown. The first case shows the confirmation comes before
    // the set-up, since cancelling there opens no set-up.
    const struct {
        const char* name;
        std::deque<MessageAnswer> answers;
        bool setUpAccepts;
        int setUps;
        std::size_t messages;
    } cases[] = {
        {"cancel at the confirmation", {MessageAnswer::Cancel}, true, 0, 1},
        {"cancel in the printer set-up", {MessageAnswer::Ok}, false, 1, 1},
        {"cancel at the page count", {MessageAnswer::Ok, MessageAnswer::Cancel}, true, 1, 2},
    };
    // The laid-out job waits for OK in the system's temporary folder, as a file named after the
    // program, and goes when the job ends.
    const QString tempFolder = temp.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tempFolder);
    // On Unix, QDir::tempPath follows TMPDIR, so the job's temporary file lands where the test can
    // see it.
    qputenv("TMPDIR", QFile::encodeName(tempFolder));
    QStringList waiting;
    // This runs while a message box is open. During the page count question it lists the temporary
    // folder, and each new listing replaces the one before.
    platform.whileShown = [&](const testsupport::ShownMessage& shown) {
        if (shown.caption == QStringLiteral("Hinweis!"))
            waiting = QDir(tempFolder).entryList(QDir::Files | QDir::Hidden);
    };
    for (const bool oldFile : {false, true}) {
        // The old file is written once, before the second round, and every kind of cancel must
        // leave its bytes untouched.
        if (oldFile)
            WriteBytes(PdfPath().toStdString(), "alte Fragen");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oldFile ? ", old file" : ""));
            platform.messages.clear();
            platform.printerSetups = 0;
            platform.answers = c.answers;
            // A set-up that returns false is how the user cancelling the printer dialog is played.
            if (!c.setUpAccepts)
                platform.printerSetup = [](QPrinter&) { return false; };
            else
                PrintToFile();
            Print::BPrintClick(print);
            EXPECT_EQ(platform.printerSetups, c.setUps);
            EXPECT_EQ(platform.messages.size(), c.messages);
            EXPECT_EQ(PdfFolderEntries(), oldFile ? QStringList{QStringLiteral("Fragen.pdf")} : QStringList{});
            if (oldFile) {
                EXPECT_EQ(ReadBytes(PdfPath()), "alte Fragen");
            }
            // Whatever the outcome, the temporary file must be gone by the end.
            EXPECT_TRUE(QDir(tempFolder).isEmpty(QDir::Files | QDir::Hidden));
        }
    }
    // waiting holds the listing taken at the last page count question: exactly one file, named
    // after the program.
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_TRUE(waiting[0].startsWith(QCoreApplication::applicationName() + QLatin1Char('.'))) << waiting[0].toStdString();

    // OK replaces the old file with the sheet and leaves nothing beside it; the printer keeps
    // the chosen file for the next job.
    platform.messages.clear();
    // No answers are queued this time. The two messages and the written sheet show that both
    // questions went on.
    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(PdfFolderEntries(), QStringList{QStringLiteral("Fragen.pdf")});
    EXPECT_FALSE(PdfPages(PdfPath()).isEmpty());
    EXPECT_EQ(Print::Printer(print)->outputFileName(), PdfPath());
    EXPECT_TRUE(QDir(tempFolder).isEmpty(QDir::Files | QDir::Hidden));
    // Cleared so that later tests use the usual temporary folder.
    qunsetenv("TMPDIR");
}

TEST_F(PrintWindowTest, AFileThatCannotBeWrittenAtTheEndIsReported)
{
    TFPrint& print = Create();
    ChooseTechnik();
    PrintToFile();
    // The folder goes away while the page count is asked.
    platform.whileShown = [this](const testsupport::ShownMessage& shown) {
        if (shown.caption == QStringLiteral("Hinweis!"))
            QDir(PdfFolder()).removeRecursively();
    };
    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text, QStringLiteral("Konnte in %1 nicht schreiben!").arg(PdfPath()));
    EXPECT_EQ(platform.messages[2].caption, QStringLiteral("Fehler!"));
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

// A FIFO put in the file's place while the page count is asked is refused like any file that
// cannot be written, and left as it is: nothing waits for its other end.
TEST_F(PrintWindowTest, AFifoPutInTheFilesPlaceDuringThePageCountIsReported)
{
    TFPrint& print = Create();
    ChooseTechnik();
    PrintToFile();
    const std::string pdf = PdfPath().toStdString();
    platform.whileShown = [&pdf](const testsupport::ShownMessage& shown) {
        if (shown.caption == QStringLiteral("Hinweis!")) {
            EXPECT_TRUE(MakeOddFile(OddFile::Fifo, pdf));
        }
    };
    {
        // Fired reports whether printing blocked on the FIFO, which the watchdog is there to
        // notice.
        FifoWatchdog watchdog(pdf);
        Print::BPrintClick(print);
        EXPECT_FALSE(watchdog.Fired()) << "printing waited for the FIFO's other end";
    }
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Hinweis!")) << "the page count is asked";
    EXPECT_EQ(platform.messages[2].text, QStringLiteral("Konnte in %1 nicht schreiben!").arg(PdfPath()));
    EXPECT_EQ(platform.messages[2].caption, QStringLiteral("Fehler!"));
    EXPECT_TRUE(StillOddFile(OddFile::Fifo, pdf));
    // Only the FIFO is left in the folder: no temporary file or sheet beside it.
    EXPECT_EQ(QDir(PdfFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Fragen.pdf")});
}

// A folder that takes no new file, where the file itself may be written (a shared folder of
// sheets, say): the sheet is written into the file in place. Cancel at the page count still
// leaves the file as it was, and one that cannot be written at the end is reported. Root
// could make files there, so this runs as an unprivileged user.
TEST_F(PrintWindowTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    // As root the permission checks below would not hold, so the test does nothing.
    if (!RunsUnprivileged())
        return;
    TFPrint& print = Create();
    ChooseTechnik();
    PrintToFile();
    const QByteArray folder = QFile::encodeName(PdfFolder());
    const QByteArray file = QFile::encodeName(PdfPath());
    WriteBytes(PdfPath().toStdString(), "alte Fragen");
    // With mode 0555 no new file can be made in the folder, though the file in it can still be
    // written. The destructor below restores write access even when an ASSERT leaves early.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    // The temporary folder is removed at the end, which needs the folder writable again.
    struct Writable {
        const QByteArray& folder;
        ~Writable() { ::chmod(folder.constData(), 0755); }
    } writableAtTheEnd{folder};

    // OK at the confirmation, then Cancel at the page count.
    platform.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Hinweis!")) << "the page count is asked";
    EXPECT_EQ(ReadBytes(PdfPath()), "alte Fragen");

    // The file turns read-only while the page count is asked.
    platform.messages.clear();
    platform.whileShown = [&file](const testsupport::ShownMessage& shown) {
        if (shown.caption == QStringLiteral("Hinweis!"))
            ::chmod(file.constData(), 0444);
    };
    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text, QStringLiteral("Konnte in %1 nicht schreiben!").arg(PdfPath()));
    EXPECT_EQ(ReadBytes(PdfPath()), "alte Fragen");
    platform.whileShown = nullptr;
    // Restored so that the next job can write the file in place.
    ASSERT_EQ(::chmod(file.constData(), 0644), 0);

    platform.messages.clear();
    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Hinweis!"));
    const QStringList pages = PdfPages(PdfPath());
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Sie benötigen für den Ausdruck %1 Seiten!").arg(pages.size()));
    // Writing in place leaves no second file behind.
    EXPECT_EQ(PdfFolderEntries(), QStringList{QStringLiteral("Fragen.pdf")});

    // Without the file nothing can be written there: the job cannot begin.
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    ASSERT_TRUE(QFile::remove(PdfPath()));
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    platform.messages.clear();
    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("Der Druckauftrag konnte nicht begonnen werden!"));
    EXPECT_TRUE(PdfFolderEntries().isEmpty());
}

// A read-only file is refused before anything is laid out, as a missing folder is: no page
// count is asked, and the file stays as it was. Root could write it, so this runs as an
// unprivileged user.
TEST_F(PrintWindowTest, AReadOnlyFileIsRefusedBeforeThePageCount)
{
    if (!RunsUnprivileged())
        return;
    TFPrint& print = Create();
    ChooseTechnik();
    PrintToFile();
    WriteBytes(PdfPath().toStdString(), "alte Fragen");
    // With the file read-only before printing starts, the second message is the error instead of
    // the page count.
    ASSERT_EQ(::chmod(QFile::encodeName(PdfPath()).constData(), 0444), 0);

    Print::BPrintClick(print);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("Der Druckauftrag konnte nicht begonnen werden!"));
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(ReadBytes(PdfPath()), "alte Fragen");
    EXPECT_EQ(PdfFolderEntries(), QStringList{QStringLiteral("Fragen.pdf")});
}

TEST_F(PrintWindowTest, RandomSheetCountsAndPrintsTheDrawnQuestions)
{
    TFPrint& print = Create();
    ChooseTechnik();
    Form().PRandom->setChecked(true);
    Form().RandomCount->setText(QStringLiteral("3"));
    // RANo prints no solutions.
    Form().RANo->setChecked(true);
    PrintToFile();
    Print::BPrintClick(print);
    ASSERT_GE(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Wollen Sie wirklich 3 Fragen drucken ?"));
    const QString sheet = PdfPages(PdfPath()).join(QLatin1Char('\n')).simplified();
    int last = -1;
    // The sheet must show the texts in the drawn order, so each index is found further along than
    // the one before. Random sheets also leave out the "1.n" numbers.
    for (int32_t index : Print::RandomSelection(print)) {
        const QString id = QString::number(index);
        // The question numbers are left out, the texts follow in the order drawn.
        const int at = sheet.indexOf(QStringLiteral("Technikfrage%1 nach").arg(id));
        EXPECT_GT(at, last) << index;
        last = at;
        EXPECT_FALSE(sheet.contains(QStringLiteral("1.%1 Technikfrage").arg(id)));
    }
    EXPECT_EQ(sheet.count(QStringLiteral("Technikfrage")), 3);
    EXPECT_FALSE(sheet.contains(QStringLiteral("Antwort ")));
}

TEST_F(PrintWindowTest, ConfirmedFontRedrawsThePreviewAndApplyDoesNot)
{
    TFPrint& print = Create();
    ChooseTechnik();
    const QFont before = Print::PrintFont(print);
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);

    // Cancel keeps the font and the (empty) preview.
    Print::BFontClick(print);
    // The dialog stub in place here cancels: the font stays and the preview remains empty.
    EXPECT_EQ(platform.fontDialogs, 1);
    EXPECT_EQ(Print::PrintFont(print), before);
    EXPECT_EQ(Print::Preview(print)->size(), 0u);

    bool previewEmptyAfterApply = false;
    // The dialog calls apply before it is confirmed. The preview is checked right after that call,
    // so apply must leave the preview undrawn.
    platform.fontDialog = [&](QFont& font, const std::function<void(const QFont&)>& apply) {
        apply(chosen);
        previewEmptyAfterApply = Print::Preview(print)->size() == 0;
        font = chosen;
        return true;
    };
    Form().BFont->click();
    EXPECT_TRUE(previewEmptyAfterApply);
    EXPECT_EQ(Print::PrintFont(print), chosen);
    ASSERT_GT(Print::Preview(print)->size(), 0u);

    RecordingDevice device(793, 1000000);
    {
        QPainter painter(&device);
        Print::Preview(print)->play(&painter);
    }
    // The questions are drawn in the chosen font, the headers in their own.
    int inChosenFont = 0;
    for (const DrawnText& text : device.engine.texts) {
        // Only the question texts use the chosen family at 14 pt, and there are well over 100 of
        // them.
        if (text.font.family() == chosen.family() && text.font.pointSize() == 14)
            ++inChosenFont;
    }
    EXPECT_GT(inChosenFont, 100);
}

TEST_F(PrintWindowTest, ASecondJobOnTheSamePrinterStartsInBlack)
{
    TFPrint& print = Create();
    ChooseTechnik();
    PrintToFile();
    // The first job ends in the solution lines' green.
    Print::BPrintClick(print);
    // The second job runs on the same printer, now without solutions.
    Form().RANo->setChecked(true);
    Print::BPrintClick(print);

    const QString png = temp.filePath(QStringLiteral("page"));
    QProcess render;
    // pdftoppm renders only page 1 at 50 dpi. With -singlefile it writes one file, adding ".png"
    // to the given name.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), PdfPath(), png});
    // Waits up to 60 seconds for the render to finish.
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The header line is black (grey where smoothed), nowhere coloured.
    int inked = 0;
    // The header sits in the top fortieth of the page. Red and green within 8 of each other mean
    // grey or black; green ink would fail this.
    for (int y = 0; y < page.height() / 40; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            ++inked;
            EXPECT_LE(std::abs(c.green() - c.red()), 8) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 100);
}

TEST_F(PrintWindowTest, AJobThatCannotBeginIsReportedAndThePreviewStillShown)
{
    TFPrint& print = Create();
    ChooseTechnik();
    // The folder "fehlt" is never made, so the job cannot begin, although the preview has already
    // been laid out.
    const QString unreachable = temp.filePath(QStringLiteral("fehlt/Fragen.pdf"));
    platform.printerSetup = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(unreachable);
        return true;
    };
    Print::BPrintClick(print);
    // Nothing is laid out, so no page count is asked.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("Der Druckauftrag konnte nicht begonnen werden!"));
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Fehler!"));
    EXPECT_FALSE(QFile::exists(unreachable));
    EXPECT_GT(Print::Preview(print)->size(), 0u);
}

TEST_F(PrintWindowTest, APdfFileThatIsNoPlainFileIsReportedAtOnce)
{
    TFPrint& print = Create();
    ChooseTechnik();
    const QString folder = temp.filePath(QStringLiteral("odd"));
    const QString pdf = folder + QStringLiteral("/Fragen.pdf");
    platform.printerSetup = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    for (const OddFile kind : OddFileKinds()) {
        SCOPED_TRACE(::testing::PrintToString(kind));
        // Each kind gets a fresh folder, so that nothing is left over from the kind before.
        ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
        ASSERT_TRUE(MakeOddFile(kind, pdf.toStdString()));
        platform.messages.clear();
        {
            FifoWatchdog watchdog(pdf.toStdString());
            Print::BPrintClick(print);
            EXPECT_FALSE(watchdog.Fired()) << "printing waited for the FIFO's other end";
        }
        // Nothing is laid out, so no page count is asked.
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[1].text, QStringLiteral("Der Druckauftrag konnte nicht begonnen werden!"));
        EXPECT_TRUE(StillOddFile(kind, pdf.toStdString()));
        // Only the odd file is left, and nothing was made beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Fragen.pdf")});
    }
}
