// The platform layer: scaling, date texts, the data folder, message boxes, the shell and hints.
#include "clock.h"
#include "ending.h"
#include "fake_opener.h"
#include "hints.h"
#include "platform.h"
#include "screen.h"
#include "scripted_platform.h"
#include "shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace riredudod;

namespace {

// Each parameter is (pixels per inch, expected scale percent).
class ScalePercentTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScalePercentTest, Rule)
{
    EXPECT_EQ(ScalePercent(GetParam().first), GetParam().second);
}

// From 101 to 199 ppi the percent is 200 - ppi: 120 gives 80 and 144 gives 56. At or below 100
// ppi, and from 200 up, it is 100.
INSTANTIATE_TEST_SUITE_P(PixelsPerInch, ScalePercentTest,
                         ::testing::Values(std::pair{72, 100}, std::pair{96, 100}, std::pair{100, 100},
                                           std::pair{101, 99}, std::pair{120, 80}, std::pair{144, 56},
                                           std::pair{199, 1}, std::pair{200, 100}, std::pair{288, 100}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Test names read like "ppi120".
                             return "ppi" + std::to_string(info.param.first);
                         });

TEST(ScaleWindow, ScalesGeometryAndExplicitFonts)
{
    QWidget window;
    window.resize(400, 300);
    auto* plain = new QLabel(&window);
    plain->setGeometry(10, 20, 100, 50);
    auto* big = new QLabel(&window);
    QFont font = big->font();
    font.setPointSize(20);
    big->setFont(font);
    const qreal windowPoints = window.font().pointSizeF();

    // At 80 percent, each geometry number is multiplied by 0.8: 400 x 300 becomes 320 x 240, and
    // (10, 20, 100, 50) becomes (8, 16, 80, 40).
    ScaleWindow(&window, 80);
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(plain->geometry(), QRect(8, 16, 80, 40));
    // An explicitly set 20-point font becomes 16 points. The window's own font scales by the same
    // factor.
    EXPECT_DOUBLE_EQ(big->font().pointSizeF(), 16.0);
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), windowPoints * 0.8);
}

// One case: its test name, the window frame, and the top-left corner that KeptInside must return.
struct KeptInsideCase {
    const char* name;
    QRect frame;
    QPoint topLeft;
};

class KeptInsideTest : public ::testing::TestWithParam<KeptInsideCase> {};

TEST_P(KeptInsideTest, LeastMoveIntoTheArea)
{
    // A screen of 1280 x 1024 with a task bar of 40 pixels at its top.
    const QRect area(0, 40, 1280, 984);
    EXPECT_EQ(KeptInside(GetParam().frame, area), GetParam().topLeft);
}

// A frame is moved only as far as needed. At x 863 with width 810 it ends at 1673, so x becomes
// 1280 - 810 = 470. At y 900 with height 300, y becomes 1024 - 300 = 724.
INSTANTIATE_TEST_SUITE_P(
    Frames, KeptInsideTest,
    ::testing::Values(KeptInsideCase{"Inside", QRect(100, 100, 810, 655), QPoint(100, 100)},
                      KeptInsideCase{"Corner", QRect(0, 40, 1280, 984), QPoint(0, 40)},
                      KeptInsideCase{"PastTheRight", QRect(863, 100, 810, 655), QPoint(470, 100)},
                      KeptInsideCase{"PastTheLeft", QRect(-30, 100, 400, 300), QPoint(0, 100)},
                      KeptInsideCase{"UnderTheTaskBar", QRect(200, 10, 400, 300), QPoint(200, 40)},
                      KeptInsideCase{"PastTheBottom", QRect(200, 900, 400, 300), QPoint(200, 724)},
                      KeptInsideCase{"PastTwoEdges", QRect(1000, 900, 400, 300), QPoint(880, 724)},
                      KeptInsideCase{"Wider", QRect(-50, 100, 1400, 300), QPoint(0, 100)},
                      KeptInsideCase{"Taller", QRect(200, 500, 400, 1200), QPoint(200, 40)}),
    [](const ::testing::TestParamInfo<KeptInsideCase>& info) { return std::string(info.param.name); });

TEST(CentreOnWindowOnce, AtTheFirstShowingOnly)
{
    testsupport::ScriptedPlatform platform;
    QWidget over;
    over.setGeometry(200, 100, 800, 600);
    QWidget window;
    window.resize(300, 200);
    bool placed = false;
    // Without the other window the next showing still centres.
    CentreOnWindowOnce(&window, nullptr, placed);
    EXPECT_FALSE(placed);
    CentreOnWindowOnce(&window, &over, placed);
    EXPECT_TRUE(placed);
    // The window is centred: 200 + (800 - 300) / 2 = 450 and 100 + (600 - 200) / 2 = 300.
    EXPECT_EQ(window.pos(), QPoint(450, 300));
    // Where the user moved it, it stays.
    window.move(10, 20);
    // Once placed is true, the call leaves the window where it is.
    CentreOnWindowOnce(&window, &over, placed);
    EXPECT_EQ(window.pos(), QPoint(10, 20));
}

TEST(DateTexts, GermanShortDateAndLongTime)
{
    // Day and month are zero-padded, dd.MM.yyyy, and the time is HH:mm:ss.
    EXPECT_EQ(ShortDateText(QDate(2026, 3, 7)), QStringLiteral("07.03.2026"));
    EXPECT_EQ(LongTimeText(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    // The scripted platform supplies the clock. Today and now then read the same day and time as
    // the fixed values above.
    testsupport::ScriptedPlatform platform;
    EXPECT_EQ(TodayText(), QStringLiteral("07.03.2026"));
    EXPECT_EQ(NowTimeText(), QStringLiteral("09:05:03"));
}

TEST(AppDataFolder, AppDataVariableElseXdgDataHome)
{
    // The variable is restored at the end so later tests see their own data folder.
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", "/tmp/some/where/");
    // A trailing slash is dropped.
    EXPECT_EQ(AppDataFolder(), QStringLiteral("/tmp/some/where"));
    qunsetenv("APPDATA");
    EXPECT_EQ(AppDataFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // An empty variable counts as unset.
    qputenv("APPDATA", "");
    EXPECT_EQ(AppDataFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    qputenv("APPDATA", saved);
}

TEST(MessageBoxes, ButtonsReadInGerman)
{
    auto yesNo = CreateMessageBox(nullptr, QStringLiteral("Text"), QStringLiteral("Titel"), MessageButtons::YesNo,
                                  MessageIcon::Question);
    EXPECT_EQ(yesNo->windowTitle(), QStringLiteral("Titel"));
    EXPECT_EQ(yesNo->text(), QStringLiteral("Text"));
    EXPECT_EQ(yesNo->button(QMessageBox::Yes)->text(), QStringLiteral("Ja"));
    EXPECT_EQ(yesNo->button(QMessageBox::No)->text(), QStringLiteral("Nein"));
    auto ok = CreateMessageBox(nullptr, QStringLiteral("a <b>& c</b>"), QString(), MessageButtons::Ok,
                               MessageIcon::Error);
    EXPECT_EQ(ok->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    // The text is plain, so markup such as "<b>" shows as written.
    EXPECT_EQ(ok->textFormat(), Qt::PlainText);
    // The Error icon becomes Qt's Critical icon.
    EXPECT_EQ(ok->icon(), QMessageBox::Critical);
}

// The desktop box reports the button the user pressed.
TEST(MessageBoxes, DesktopBoxAnswersWithThePressedButton)
{
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton pressed;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
        {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
    };
    // The real desktop platform shows a real modal box.
    Platform desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pressed));
        // ShowMessage blocks in the box's event loop. The click is therefore queued before the
        // call and runs once the box is the active modal widget.
        QTimer::singleShot(0, qApp, [&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(c.pressed)->click();
        });
        EXPECT_EQ(desktop.ShowMessage(nullptr, QStringLiteral("Frage"), QStringLiteral("Hinweis !"), c.buttons,
                                      MessageIcon::None, DefaultButton(c.buttons, std::nullopt)),
                  c.answer);
    }
}

// Escape, a close event sent to the box and a call of its close() each try to dismiss it. An OK
// or OK/Abbrechen box takes that for OK or Abbrechen, which destroys nothing. A Ja/Nein question
// stays open until one of its buttons is pressed: "Nein" may be the answer that destroys.
TEST(MessageBoxes, AQuestionAnswersOnlyToItsButtons)
{
    enum class Dismissal { Escape, CloseEvent, CloseCall };
    struct Case {
        const char* label;
        MessageButtons buttons;
        std::optional<MessageAnswer> named;
        Dismissal dismissal;
        // Nothing when the box must stay open.
        std::optional<MessageAnswer> dismissedAs;
    };
    const Case cases[] = {
        {"OK, Escape", MessageButtons::Ok, std::nullopt, Dismissal::Escape, MessageAnswer::Ok},
        {"OK, close event", MessageButtons::Ok, std::nullopt, Dismissal::CloseEvent, MessageAnswer::Ok},
        {"OK/Abbrechen, Escape", MessageButtons::OkCancel, std::nullopt, Dismissal::Escape, MessageAnswer::Cancel},
        {"OK/Abbrechen, close event", MessageButtons::OkCancel, std::nullopt, Dismissal::CloseEvent,
         MessageAnswer::Cancel},
        {"Ja/Nein, Escape", MessageButtons::YesNo, std::nullopt, Dismissal::Escape, std::nullopt},
        {"Ja/Nein, close event", MessageButtons::YesNo, std::nullopt, Dismissal::CloseEvent, std::nullopt},
        {"Ja/Nein, close()", MessageButtons::YesNo, std::nullopt, Dismissal::CloseCall, std::nullopt},
        {"Ja/Nein with Nein named, Escape", MessageButtons::YesNo, MessageAnswer::No, Dismissal::Escape,
         std::nullopt},
        {"Ja/Nein with Nein named, close event", MessageButtons::YesNo, MessageAnswer::No, Dismissal::CloseEvent,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The answer a question ends with once it has withstood the dismissal.
        const MessageAnswer pressed = c.named == MessageAnswer::No ? MessageAnswer::Yes : MessageAnswer::No;
        bool stayedOpen = false;
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            switch (c.dismissal) {
            case Dismissal::Escape:
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                break;
            case Dismissal::CloseEvent: {
                QCloseEvent close;
                QApplication::sendEvent(box, &close);
                break;
            }
            case Dismissal::CloseCall:
                box->close();
                break;
            }
            // Lets the dismissal take effect before checking whether the box is still on screen.
            QApplication::processEvents();
            // The box was dismissed, so nothing is clicked and the answer must come from the
            // dismissal.
            if (QApplication::activeModalWidget() != box || !box->isVisible())
                return;
            stayedOpen = true;
            // The box withstood the dismissal, so a button ends it.
            box->button(pressed == MessageAnswer::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        const MessageAnswer answer =
            MessageBox(QStringLiteral("Frage"), QStringLiteral("Hinweis !"), c.buttons, MessageIcon::Question,
                       nullptr, c.named);
        // An OK or OK/Abbrechen box never needs the click. A Ja/Nein box always does.
        EXPECT_EQ(stayedOpen, !c.dismissedAs.has_value());
        EXPECT_EQ(answer, c.dismissedAs.value_or(pressed));
    }
}

// A question that ends without a button, as reject() ends it, answers its default: the answer
// that keeps the data.
TEST(MessageBoxes, AQuestionEndedByRejectAnswersItsDefault)
{
    for (const std::optional<MessageAnswer> named : {std::optional<MessageAnswer>(), std::optional(MessageAnswer::No)}) {
        SCOPED_TRACE(named ? "Nein named" : "nothing named");
        QTimer::singleShot(0, qApp, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // reject() ends the box without any button.
            box->reject();
        });
        EXPECT_EQ(MessageBox(QStringLiteral("Frage"), QStringLiteral("Hinweis !"), MessageButtons::YesNo,
                             MessageIcon::Question, nullptr, named),
                  named.value_or(MessageAnswer::Yes));
    }
}

// The end without a person tells every event loop to return; the next case needs them again.
void ResetEventLoops()
{
    // quit is queued before exec, so exec returns after one pass of the loop.
    ResetUnattendedEnd();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// When the program ends on a signal or a logout, the box that is open, and any box asked for
// afterwards, takes the answer that keeps the data and starts nothing: a question its default
// (the save question "Ja", the overwrite question "Nein"), an OK/Abbrechen box "Abbrechen".
// Later boxes are not shown at all; error boxes are counted, so the exit status can tell.
TEST(UnattendedEnd, EveryBoxTakesTheAnswerThatKeepsTheData)
{
    struct Case {
        const char* label;
        MessageButtons buttons;
        std::optional<MessageAnswer> named;
        MessageIcon icon;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"save question", MessageButtons::YesNo, std::nullopt, MessageIcon::Question, MessageAnswer::Yes},
        {"overwrite question", MessageButtons::YesNo, MessageAnswer::No, MessageIcon::Question, MessageAnswer::No},
        {"print question", MessageButtons::OkCancel, std::nullopt, MessageIcon::None, MessageAnswer::Cancel},
        {"error box", MessageButtons::Ok, std::nullopt, MessageIcon::Error, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts with the end undone and the event loops usable.
        ResetEventLoops();
        bool ended = false;
        // The end begins while the first box is open on screen.
        QTimer::singleShot(0, qApp, [&] {
            ASSERT_NE(QApplication::activeModalWidget(), nullptr);
            BeginUnattendedEnd();
            ended = true;
        });
        EXPECT_EQ(MessageBox(QStringLiteral("Offen"), QStringLiteral("Hinweis !"), c.buttons, c.icon, nullptr, c.named),
                  c.answer);
        ASSERT_TRUE(ended);
        // The open box is closed by the end itself.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Only the error-box case has met an error.
        EXPECT_EQ(EndMetErrors(), c.icon == MessageIcon::Error);

        // A box that a handler asks for once the end has begun: never on the screen.
        bool shown = false;
        // A box that does come up is hidden, so the test cannot block, and is recorded as shown.
        QTimer::singleShot(0, qApp, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = true;
                box->hide();
            }
        });
        EXPECT_EQ(MessageBox(QStringLiteral("Danach"), QStringLiteral("Hinweis !"), c.buttons, c.icon, nullptr, c.named),
                  c.answer);
        EXPECT_FALSE(shown);
        // An error box counts even when it is not shown: the open one and the later one make 2.
        EXPECT_EQ(ErrorBoxes(), c.icon == MessageIcon::Error ? 2 : 0);
    }
    // Restores the event loops for the tests that follow.
    ResetEventLoops();
}

// Enter, sent where the focus of the open box is, presses its default button: the one named,
// else the first. A default the box does not have falls back to the first.
TEST(MessageBoxes, EnterPressesTheDefaultButton)
{
    struct Case {
        const char* label;
        MessageButtons buttons;
        std::optional<MessageAnswer> named;
        MessageAnswer pressed;
    };
    const Case cases[] = {
        {"OK", MessageButtons::Ok, std::nullopt, MessageAnswer::Ok},
        {"OK/Abbrechen", MessageButtons::OkCancel, std::nullopt, MessageAnswer::Ok},
        {"OK/Abbrechen, Abbrechen named", MessageButtons::OkCancel, MessageAnswer::Cancel, MessageAnswer::Cancel},
        {"Ja/Nein", MessageButtons::YesNo, std::nullopt, MessageAnswer::Yes},
        {"Ja/Nein, Ja named", MessageButtons::YesNo, MessageAnswer::Yes, MessageAnswer::Yes},
        {"Ja/Nein, Nein named", MessageButtons::YesNo, MessageAnswer::No, MessageAnswer::No},
        {"Ja/Nein, Abbrechen named", MessageButtons::YesNo, MessageAnswer::Cancel, MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // DefaultButton is checked directly before Enter is sent to a real box.
        EXPECT_EQ(DefaultButton(c.buttons, c.named), c.pressed);
        QTimer::singleShot(0, qApp, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            // Enter goes to the widget with focus. Without one, it goes to the box.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        EXPECT_EQ(MessageBox(QStringLiteral("Frage"), QStringLiteral("Hinweis !"), c.buttons, MessageIcon::Question,
                             nullptr, c.named),
                  c.pressed);
    }
}

TEST(MessageBoxes, OpenAboveTheActiveWindowAndAboveWindowsThatStayOnTop)
{
    QWidget main;
    main.show();
    // The stays-on-top window is made here but not shown, so the first box sees no such window.
    QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);

    // Nothing stays on top: neither does the box, which belongs to the window it is given.
    auto plain = CreateMessageBox(&main, QStringLiteral("Text"), QString(), MessageButtons::Ok, MessageIcon::None);
    EXPECT_EQ(plain->parentWidget(), &main);
    EXPECT_FALSE(plain->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A box of the main window while the stays-on-top window is open must not open behind it.
    onTop.show();
    // The box stays on top only while a stays-on-top window is shown.
    auto covered = CreateMessageBox(&main, QStringLiteral("Text"), QString(), MessageButtons::Ok, MessageIcon::Error);
    EXPECT_TRUE(covered->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(covered->parentWidget(), &main);

    // Without a parent the box belongs to the active window.
    onTop.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &onTop);
    auto unowned = CreateMessageBox(nullptr, QStringLiteral("Text"), QString(), MessageButtons::Ok, MessageIcon::None);
    EXPECT_EQ(unowned->parentWidget(), &onTop);
    EXPECT_TRUE(unowned->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(MessageBoxes, ScriptedPlatformAnswersAndRecords)
{
    testsupport::ScriptedPlatform platform;
    // One scripted answer: the first question gets Nein.
    platform.answers = {MessageAnswer::No};
    EXPECT_EQ(MessageBox(QStringLiteral("Frage?"), QStringLiteral("Hinweis !"), MessageButtons::YesNo),
              MessageAnswer::No);
    // An OK box takes no scripted answer and returns OK.
    EXPECT_EQ(MessageBox(QStringLiteral("Info"), QStringLiteral("Info")), MessageAnswer::Ok);
    // With the scripted answers used up, this question answers Ja, while its recorded default is
    // Nein.
    EXPECT_EQ(MessageBox(QStringLiteral("Löschen?"), QStringLiteral("Hinweis !"), MessageButtons::YesNo,
                         MessageIcon::Question, nullptr, MessageAnswer::No),
              MessageAnswer::Yes);
    // Every box is recorded with its caption and default, whatever it answered.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    EXPECT_EQ(platform.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(platform.messages[1].defaultButton, MessageAnswer::Ok);
    EXPECT_EQ(platform.messages[2].defaultButton, MessageAnswer::No);
    QObject window;
    int failures = 0;
    // A path becomes a file URL, so the space is kept.
    OpenPath(QStringLiteral("/tmp/x y"), &window, [&failures] { ++failures; });
    EXPECT_EQ(platform.openedUrls.at(0), QUrl::fromLocalFile(QStringLiteral("/tmp/x y")));
    EXPECT_EQ(failures, 0);
    // When opening fails, the failure callback runs once.
    platform.openSucceeds = false;
    OpenPath(QStringLiteral("/tmp/x y"), &window, [&failures] { ++failures; });
    EXPECT_EQ(failures, 1);
}

// One case for opening a folder on the desktop.
struct OpenCase {
    const char* name;
    std::optional<int> openerExit; // none: no opener installed
    // pathExists: whether the folder is made before opening.
    bool pathExists;
    // failsAtOnce: the failure callback runs during OpenUrl and the opener never starts.
    bool failsAtOnce;
    // failsWhenTheOpenerEnds: the failure comes only from the opener's exit status.
    bool failsWhenTheOpenerEnds;
};

// Names the case in gtest's failure output.
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopOpen : public ::testing::TestWithParam<OpenCase> {};

// The shell call returns at once. A started opener is no success yet: its failure comes when
// it ends.
TEST_P(DesktopOpen, ReportsAFailureAtOnceOrWhenTheOpenerEnds)
{
    const OpenCase& c = GetParam();
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Anlagen Motorschirm"));
    if (c.pathExists) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // The fake opener ends with the given exit status, or is not installed when there is none.
    testsupport::FakeOpener opener(c.openerExit);
    Platform desktop;
    int failures = 0;
    desktop.OpenUrl(QUrl::fromLocalFile(folder), [&failures] { ++failures; });
    // When the failure comes at once, the callback has already run when OpenUrl returns, and
    // nothing was started.
    if (c.failsAtOnce) {
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(opener.Started());
        return;
    }
    // The opener runs as a separate process, so the test waits up to ten seconds for it to start.
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.Started(); }, 10000));
    QString given;
    // The opener receives the folder's path, not the URL.
    opener.Started(&given);
    EXPECT_EQ(given, folder);
    // Nothing is reported while the opener still runs.
    EXPECT_EQ(failures, 0) << "reported before the opener ended";
    // The opener is ended on purpose, so its exit status decides the report.
    opener.End();
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.Ended(); }, 10000));
    EXPECT_EQ(failures, c.failsWhenTheOpenerEnds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, DesktopOpen,
    ::testing::Values(OpenCase{"PathMissing", 0, false, true, false},
                      OpenCase{"NoOpener", std::nullopt, true, true, false},
                      // xdg-open ends with 3 when no program on the desktop opens folders.
                      OpenCase{"NoProgramForFolders", 3, true, false, true},
                      OpenCase{"FolderShown", 0, true, false, false}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The window that asked may be gone when the opener ends; its report is dropped then.
TEST(Shell, AFailureAfterTheAskingWindowIsGoneIsDropped)
{
    QTemporaryDir temp;
    // Exit status 3 is a failure, so it would be reported if the window were still there.
    testsupport::FakeOpener opener(3);
    auto window = std::make_unique<QObject>();
    int failures = 0;
    testsupport::ScriptedPlatform platform;
    // With the desktop opener on, OpenPath goes through the fake opener instead of recording the
    // URL.
    platform.desktopOpener = true;
    OpenPath(temp.path(), window.get(), [&failures] { ++failures; });
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.Started(); }, 10000));
    // The asking window is destroyed while the opener still runs.
    window.reset();
    opener.End();
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.Ended(); }, 10000));
    EXPECT_EQ(failures, 0);
}

TEST(Hints, WindowWithHintsOffShowsNoToolTips)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("x"), &window);
    label->setToolTip(QStringLiteral("Hinweis"));
    window.show();
    // Sends a tooltip event to the label and tells whether a tooltip appeared. Any earlier tooltip
    // is hidden first so it cannot count.
    auto ask = [&] {
        QToolTip::hideText();
        QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(label, &event);
        return QToolTip::isVisible();
    };
    // The hint switch belongs to the window and reaches its child label.
    SetShowHint(&window, false);
    EXPECT_FALSE(ShowHint(&window));
    EXPECT_FALSE(ask());
    SetShowHint(&window, true);
    EXPECT_TRUE(ShowHint(&window));
    EXPECT_TRUE(ask());
    // The tooltip is hidden so it cannot appear in later tests.
    QToolTip::hideText();
}

} // namespace
