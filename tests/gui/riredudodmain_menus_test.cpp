// The main window's menus and options.
#include "window_fixture.h"

#include "fake_opener.h"
#include "hints.h"
#include "info.h"
#include "messagebox.h"
#include "profile.h"
#include "riredudodmain_testing.h"
#include "statistik.h"
#include "uhelp_testing.h"
#include "umeteo.h"
#include "unav.h"
#include "uprint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace testsupport;
using Main = TRiredudod::Testing;
using riredudod::MessageButtons;
using riredudod::MessageIcon;

namespace {

const QString RestartCaption = QStringLiteral("Bitte starten Sie das Programm erneut!");

// MenuTest prepares each start. The profile setting names "Max", and there is one profile file per
// catalogue suffix, so whichever catalogue a start picks has a profile to load.
class MenuTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        WriteSetting(riredudod::ValueProfile, "Max");
        // There is one suffix per catalogue item. The checks below expect "Max__ul" while
        // catalogue dtul is loaded and "Max__tr" after a restart into tsch, so each catalogue
        // reads its own profile file.
        for (const char* suffix : {"__ul", "__tr", "__mo", "__hu"})
            WriteProfile(QStringLiteral("Max") + QLatin1String(suffix), ProfileBytes("Max", "01.02.2026"));
    }

    // Start runs the program's start-up. It then asserts that the profile was loaded and that no
    // message box appeared, so message checks that follow begin from an empty list.
    void Start()
    {
        riredudod::StartUp();
        ASSERT_TRUE(Main::ProfileLoaded(*FRiredudod));
        ASSERT_TRUE(platform.messages.empty());
    }

    // Restart destroys the windows and starts again, so the new run reads whatever settings the
    // earlier run wrote. Tests use it to check what survives to the next start.
    void Restart()
    {
        riredudod::DestroyWindows();
        Start();
    }

    // The main window's form, reached through the testing accessor. Its members are the actions
    // and widgets named in the table below.
    Ui::TRiredudod& Form() { return Main::Form(*FRiredudod); }

    std::vector<QAction*> CatalogueItems()
    {
        // These are the four catalogue items in menu order, the same order as the profile suffixes
        // written in SetUp.
        return {Form().AerodyngestULTrike1, Form().Motorschirm1, Form().Tragschrauber1, Form().ULHubschruabert1};
    }

    // Returns the one checked catalogue item, or null when none is checked. If a second item is
    // checked, a non-fatal failure is recorded and the last checked item found is returned.
    QAction* CheckedCatalogueItem()
    {
        QAction* checked = nullptr;
        for (QAction* item : CatalogueItems()) {
            if (item->isChecked()) {
                EXPECT_EQ(checked, nullptr) << "two catalogue items checked";
                checked = item;
            }
        }
        return checked;
    }
};

// One entry of the menu as the user meets it at start, in menu order. A top-level menu's
// shortcut opens it.
struct MenuEntry {
    // Depth is 0 for a top-level menu, 1 for its items and 2 for the items of a submenu, counted
    // as Walk counts them.
    int depth;
    // For a top-level or sub menu this is the menu's own object name, for example "Datei1", not
    // the name of its menu action.
    const char* name;
    const char* caption;
    // Empty where the item has no tool tip besides its caption, matching Walk's clearing of such
    // hints.
    const char* hint;
    // For a top-level menu, this is the key of the QShortcut that opens it. An empty string
    // becomes an empty QKeySequence, which matches an item without a key.
    const char* shortcut;
    bool enabled;
    bool checked;
    // Only TEMP1 is invisible; its items themselves are visible.
    bool visible;
};

// The table is compared row by row with Walk's output, so its order is the menu order. Rows with
// empty captions, such as N1, N3 and N4, are rows too, and adding or dropping one shifts every
// later row. At start the checked rows are the loaded catalogue, Reihenfolge1 and
// NextQAtomaticOff, and LearnContinue is the only disabled item.
const MenuEntry StartMenu[] = {
    {0, "Datei1", "Ansicht", "Ansichtsmenü", "Ctrl+D", true, false, true},
    {1, "Lernkurve1", "Lernverlauf", "Zeigt die Lernverlaufs-Statistik an.", "", true, false, true},
    {1, "Drucken1", "Drucken", "Hier können gezielt einzelne oder alle Fragen eines Faches ausgedruckt werden", "",
     true, false, true},
    {1, "N1", "", "", "", true, false, true},
    {1, "Beenden1", "Beenden", "Beendet das Programm", "", true, false, true},
    {0, "Fragenkatalog1", "Fragenkatalog", "", "", true, false, true},
    {1, "AerodyngestULTrike1", "Katalog 1 für aerodynamisch gesteuerte UL-Flugzeuge und schwerkraftgesteuerte Trikes",
     "", "", true, true, true},
    {1, "Motorschirm1", "Katalog 2 für Motorschirm und Motorschirm-Trike", "", "", true, false, true},
    {1, "Tragschrauber1", "Katalog 3 für Tragschrauber (Gyrocopter)", "", "", true, false, true},
    {1, "ULHubschruabert1", "Katalog 4 für UL-Hubschrauber", "", "", true, false, true},
    {0, "Optionen1", "Optionen", "Optionsmenü", "Ctrl+O", true, false, true},
    {1, "Reihenfolge1", "Neue Lerneinheit - Reihenfolge", "Die Fragen werden der Reihenfolge nach gestellt", "F9",
     true, true, true},
    {1, "Zufall1", "Neue Lerneinheit - Zufall", "Zufällige Sortierung der Fragen", "F10", true, false, true},
    {1, "LearnContinue", "Lerneinheit Fortsetzen", "", "F11", false, false, true},
    {1, "N3", "", "", "", true, false, true},
    {1, "Prfung1", "Prüfung",
     "Simlation einer Prüfung - 3:30h Zeit und aus jedem Fach werden 40 Fragen gestellt", "F12", true, false, true},
    {1, "N4", "", "", "", true, false, true},
    {1, "NchsteFrageAutomatik1", "Nächste Frage Automatik", "", "", true, false, true},
    {2, "NextQAtomaticON", "An", "", "", true, false, true},
    {2, "NextQAtomaticOff", "Aus", "", "", true, true, true},
    {0, "Info1", "Hilfe", "", "Ctrl+H", true, false, true},
    {1, "Hints", "Beschreibungen", "Zeigt Beschreibungen der Programmelemente an", "", true, false, true},
    {1, "Hilfe1", "Hilfe Öffnen", "Öffnet die Hilfe (Internet Explorer 4 oder höher muß installiert sein)", "",
     true, false, true},
    {1, "Info2", "Info", "Über das Programm", "", true, false, true},
    // Hidden, so it cannot be opened; its items still act through their keys.
    {0, "TEMP1", "TEMP", "", "", false, false, false},
    {1, "TNEXT1", "TNEXT", "", "F8", true, false, true},
    {1, "TBACK1", "TBACK", "", "F7", true, false, true},
    {1, "TA1", "TA", "", "F1", true, false, true},
    {1, "TB1", "TB", "", "F2", true, false, true},
    {1, "TC1", "TC", "", "F3", true, false, true},
    {1, "TD1", "TD", "", "F4", true, false, true},
    {1, "TNO1", "TNO", "", "F5", true, false, true},
};

// Mirrors MenuEntry with Qt types so Walk can fill it straight from an action. The test converts
// the table's names and keys from Latin-1, and its captions and hints from UTF-8, before
// comparing.
struct FoundEntry {
    int depth;
    QString name;
    QString caption;
    QString hint;
    QKeySequence shortcut;
    bool enabled;
    bool checked;
    bool visible;
};

// The menu as the user meets it: every action in menu order, submenus by their titles.
void Walk(const QWidget* window, const QList<QAction*>& actions, int depth, std::vector<FoundEntry>& found)
{
    // Walks depth first, placing each entry before the entries of its submenu. For example, Datei1
    // at depth 0 comes first, then Lernkurve1 through Beenden1 at depth 1, then Fragenkatalog1 at
    // depth 0.
    for (QAction* action : actions) {
        FoundEntry entry{depth, action->objectName(), action->text(), action->toolTip(), action->shortcut(),
                         action->isEnabled(), action->isChecked(), action->isVisible()};
        // For a submenu action, the name, caption and hint come from the menu instead of the
        // action. The opener is found by the menu name plus "Shortcut", e.g. "Datei1Shortcut".
        // Without such a QShortcut the action's own shortcut stays.
        if (QMenu* menu = action->menu()) {
            entry.name = menu->objectName();
            entry.caption = menu->title();
            // A menu bar shows no tool tips; the form keeps a menu's hint on the menu.
            entry.hint = menu->toolTip();
            auto* opener = window->findChild<QShortcut*>(menu->objectName() + QStringLiteral("Shortcut"));
            if (opener)
                entry.shortcut = opener->key();
        }
        // An action without a hint of its own reports its caption as tool tip.
        if (entry.hint == entry.caption)
            entry.hint.clear();
        found.push_back(entry);
        // The recursion runs after the push, so a menu's row precedes its items and the depth
        // rises by one per level.
        if (QMenu* menu = action->menu())
            Walk(window, menu->actions(), depth + 1, found);
    }
}

TEST_F(MenuTest, MenuTreeAtStartMatchesTheTable)
{
    Start();
    std::vector<FoundEntry> found;
    // The walk starts at the menu bar's actions, so the top-level menus come out at depth 0.
    Walk(FRiredudod, Form().MainMenu1->actions(), 0, found);

    // Comparing the count first stops the test before the loop could index past either list.
    ASSERT_EQ(found.size(), std::size(StartMenu));
    for (std::size_t i = 0; i < found.size(); ++i) {
        const MenuEntry& want = StartMenu[i];
        const FoundEntry& got = found[i];
        // Tags every failure in this row with the table's name for the item.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.depth, want.depth);
        EXPECT_EQ(got.name, QString::fromLatin1(want.name));
        EXPECT_EQ(got.caption, QString::fromUtf8(want.caption));
        EXPECT_EQ(got.hint, QString::fromUtf8(want.hint));
        EXPECT_EQ(got.shortcut, QKeySequence(QString::fromLatin1(want.shortcut)));
        EXPECT_EQ(got.enabled, want.enabled);
        EXPECT_EQ(got.checked, want.checked);
        EXPECT_EQ(got.visible, want.visible);
    }
}

TEST_F(MenuTest, KeysReachTheirItemsWhileTheKeyboardMenuStaysHidden)
{
    Start();
    // The key clicks below are checked only once the window is active; the assertion waits for
    // that.
    FRiredudod->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FRiredudod));

    // F9 comes last, so the mode left behind is the one set by Reihenfolge1, even though Zufall1
    // and Prfung1 fired before it. F11 is not sent; the table has its item, LearnContinue,
    // disabled at start.
    const std::pair<QAction*, Qt::Key> keys[] = {
        {Form().TA1, Qt::Key_F1},     {Form().TB1, Qt::Key_F2},     {Form().TC1, Qt::Key_F3},
        {Form().TD1, Qt::Key_F4},     {Form().TNO1, Qt::Key_F5},    {Form().TBACK1, Qt::Key_F7},
        {Form().TNEXT1, Qt::Key_F8},  {Form().Zufall1, Qt::Key_F10}, {Form().Prfung1, Qt::Key_F12},
        {Form().Reihenfolge1, Qt::Key_F9},
    };
    for (const auto& [item, key] : keys) {
        QSignalSpy spy(item, &QAction::triggered);
        QTest::keyClick(FRiredudod, key);
        // Exactly one trigger per key: a count of two would mean the key reached the item twice,
        // and zero would mean it never did.
        EXPECT_EQ(spy.count(), 1) << item->objectName().toStdString();
    }
    // TEMP1 stays hidden although all seven of its keys fired.
    EXPECT_FALSE(Form().TEMP1->menuAction()->isVisible());
    EXPECT_EQ(Main::Mode(*FRiredudod), 0); // F9 came last

    // Ctrl with D, O and H opens the view, options and help menus, as the table's menu shortcuts
    // state.
    const std::pair<QMenu*, Qt::Key> menus[] = {
        {Form().Datei1, Qt::Key_D}, {Form().Optionen1, Qt::Key_O}, {Form().Info1, Qt::Key_H}};
    for (const auto& [menu, key] : menus) {
        QTest::keyClick(FRiredudod, key, Qt::ControlModifier);
        EXPECT_EQ(Form().MainMenu1->activeAction(), menu->menuAction()) << menu->objectName().toStdString();
        // Closing the menu lets the next key start from a closed menu bar.
        menu->hide();
    }
}

TEST_F(MenuTest, CatalogueChoiceIsWrittenForTheNextStartOnly)
{
    Start();
    // The label's text at start, kept so the loop can show that no choice changes it during the
    // run.
    const QString label = Form().KatalogLabel->text();
    struct Choice {
        QAction* item;
        const char* id;
        const char* message; // empty: the loaded catalogue, no message
    };
    // Every catalogue item is chosen, including the checked one a second time. Choosing the loaded
    // catalogue, dtul, shows no box even when another item was checked before it.
    const Choice choices[] = {
        {Form().Tragschrauber1, "tsch",
         "Der Fragenkatalog für Tragschrauber (Gyrocopter) wird beim nächsten Start des Programms geladen."},
        {Form().AerodyngestULTrike1, "dtul", ""},
        {Form().Motorschirm1, "mosh",
         "Der Fragenkatalog für Motorschirm wird beim nächsten Start des Programms geladen."},
        {Form().ULHubschruabert1, "ulhu",
         "Der Fragenkatalog für UL-Hubschrauber wird beim nächsten Start des Programms geladen."},
        // Choosing the checked item again keeps it checked.
        {Form().ULHubschruabert1, "ulhu",
         "Der Fragenkatalog für UL-Hubschrauber wird beim nächsten Start des Programms geladen."},
        {Form().AerodyngestULTrike1, "dtul", ""},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.item->objectName().toStdString());
        platform.messages.clear();
        choice.item->trigger();
        // The setting is written at once; only the loaded catalogue, the label and the profile
        // path stay as they were at start.
        EXPECT_EQ(ReadSetting(riredudod::ValueCatalogue), choice.id);
        EXPECT_EQ(CheckedCatalogueItem(), choice.item);
        // An empty message string has a zero first character, so this branch expects no box at
        // all.
        if (*choice.message) {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, QString::fromUtf8(choice.message));
            EXPECT_EQ(platform.messages[0].caption, RestartCaption);
            EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
        } else {
            EXPECT_TRUE(platform.messages.empty());
        }
        // The run goes on with the catalogue it loaded.
        EXPECT_EQ(FRiredudod->Catalogue(), QStringLiteral("dtul"));
        EXPECT_EQ(Form().KatalogLabel->text(), label);
        EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__ul/Max__ul.pfl"));
    }
}

TEST_F(MenuTest, CatalogueChosenIsLoadedAtTheNextStart)
{
    Start();
    Form().Tragschrauber1->trigger();
    // Choosing a catalogue other than the loaded one gives one box; it is cleared so Restart's
    // check of an empty message list holds.
    ASSERT_EQ(platform.messages.size(), 1u);
    platform.messages.clear();

    Restart();
    // The restart reads the stored tsch, checks its item and loads the profile file with the tr
    // suffix.
    EXPECT_EQ(FRiredudod->Catalogue(), QStringLiteral("tsch"));
    EXPECT_EQ(CheckedCatalogueItem(), Form().Tragschrauber1);
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__tr/Max__tr.pfl"));
    // The label is compared exactly, including its padding spaces.
    EXPECT_EQ(Form().KatalogLabel->text(), QStringLiteral("       Tragschrauber        "));

    // Now the gyroplane item is the loaded one and gives no message.
    Form().Tragschrauber1->trigger();
    EXPECT_TRUE(platform.messages.empty());
    // Now dtul is the other catalogue and gets a box. Its text names "UL-Flugzeuge und Trikes",
    // which is not the item's caption.
    Form().AerodyngestULTrike1->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Der Fragenkatalog für UL-Flugzeuge und Trikes wird beim nächsten Start des Programms "
                             "geladen."));
}

// A run that keeps its settings in memory (here, a folder stands at the place of their lock file)
// cannot hand the choice to the next start, and the box says so instead of promising it.
TEST_F(MenuTest, CatalogueChoiceOfARunThatCannotSaveItsSettingsSaysItIsNotKept)
{
    // The lock file's path in the settings folder under the test's temporary directory. A
    // directory is created in its place.
    const QString lock = temp.filePath(QStringLiteral("settings/Zerezazud/Riredudod.ini.lock"));
    ASSERT_TRUE(QDir().mkpath(lock));
    riredudod::StartUp();
    ASSERT_TRUE(Main::ProfileLoaded(*FRiredudod));
    // Start-up reports the lock in one box whose text begins with the lock's path. It is cleared
    // before the catalogue checks.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Die Sperrdatei ") + lock));
    platform.messages.clear();

    Form().Motorschirm1->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    // The box keeps the usual first sentence and adds that the choice will not hold, because this
    // run's settings cannot be saved.
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Der Fragenkatalog für Motorschirm wird beim nächsten Start des Programms geladen. Da "
                             "die Einstellungen in diesem Lauf nicht gespeichert werden können, gilt das diesmal "
                             "jedoch nicht: Beim nächsten Start wird wieder der bisherige Katalog geladen."));
    EXPECT_EQ(platform.messages[0].caption, RestartCaption);
    // The check mark still moves to the chosen item, although the choice is not kept.
    EXPECT_EQ(CheckedCatalogueItem(), Form().Motorschirm1);
    // The loaded catalogue again: no box.
    platform.messages.clear();
    // Choosing the loaded catalogue again shows no box, as it does in a run that can save.
    Form().AerodyngestULTrike1->trigger();
    EXPECT_TRUE(platform.messages.empty());

    // As the box says, the next start loads the catalogue it loaded before.
    Form().Motorschirm1->trigger();
    // The blocking folder is removed after the last choice and before the restart, so the new run
    // starts normally and reads the settings from before.
    QDir(lock).removeRecursively();
    platform.messages.clear();
    Restart();
    // The restart loads dtul, not mosh: the choices of the run that could not save were never
    // kept.
    EXPECT_EQ(FRiredudod->Catalogue(), QStringLiteral("dtul"));
}

TEST_F(MenuTest, AutomaticNextQuestionOptionIsStoredAndChecked)
{
    Start();
    struct Step {
        QAction* item;
        const char* stored;
        bool on;
    };
    // Each item chosen twice: a checked item chosen again stays checked.
    const Step steps[] = {{Form().NextQAtomaticON, "aon", true},
                          {Form().NextQAtomaticON, "aon", true},
                          {Form().NextQAtomaticOff, "aoff", false},
                          {Form().NextQAtomaticOff, "aoff", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stored);
        step.item->trigger();
        // "An" is stored as "aon" and "Aus" as "aoff". Choosing a checked item again rewrites the
        // same value and keeps the pair exclusive.
        EXPECT_EQ(ReadSetting(riredudod::ValueAuto), step.stored);
        EXPECT_EQ(Form().NextQAtomaticON->isChecked(), step.on);
        EXPECT_EQ(Form().NextQAtomaticOff->isChecked(), !step.on);
    }

    // "An" is chosen before the restart, so the new run must read it back and check it.
    Form().NextQAtomaticON->trigger();
    Restart();
    EXPECT_TRUE(Form().NextQAtomaticON->isChecked());
    EXPECT_FALSE(Form().NextQAtomaticOff->isChecked());

    // The check mark is the option: a tick arms the automatic step only while "An" is checked.
    Form().GO->click();
    ASSERT_TRUE(FRiredudod->UnitRunning());
    Form().AwA->click();
    EXPECT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
    // Stopping the timer lets the next answer show whether it arms the timer again.
    Main::NextQTimer(*FRiredudod).stop();
    // After "Aus" is chosen in the same unit, answering with AwB leaves the timer stopped. The
    // check mark alone decides it.
    Form().NextQAtomaticOff->trigger();
    Form().AwB->click();
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
}

TEST_F(MenuTest, DescriptionsSwitchHintsOfFourWindowsOnly)
{
    // Hints are stored as off before start, so the main window starts without hints and the first
    // trigger switches them on.
    WriteSetting(riredudod::ValueHint, "off");
    Start();
    // The four other windows' states are noted before the triggers, to show the menu item never
    // touches them.
    std::vector<QWidget*> others = {FHelp, FInfo, FMeteo, FNav};
    std::vector<bool> othersBefore;
    for (QWidget* window : others)
        othersBefore.push_back(riredudod::ShowHint(window));
    ASSERT_FALSE(riredudod::ShowHint(FRiredudod));

    // Two triggers toggle hints on and then off again. Each time the check mark and the four
    // windows follow.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Form().Hints->trigger();
        EXPECT_EQ(Form().Hints->isChecked(), on);
        for (QWidget* window : std::initializer_list<QWidget*>{FRiredudod, FProfile, FPrint, FPStatistik})
            EXPECT_EQ(riredudod::ShowHint(window), on) << window->objectName().toStdString();
        for (std::size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(riredudod::ShowHint(others[i]), othersBefore[i]) << others[i]->objectName().toStdString();
    }
}

TEST_F(MenuTest, DescriptionsWithTheKeyboardHintPendingFirstSwitchHintsOff)
{
    Start();
    // At a start with default settings, the keyboard hint is pending. Hints show on the main
    // window although the menu item is unchecked.
    ASSERT_TRUE(Main::KeyboardHint(*FRiredudod));
    ASSERT_TRUE(riredudod::ShowHint(FRiredudod));
    ASSERT_FALSE(Form().Hints->isChecked());

    // The first trigger in this state switches hints off instead of on, for the main window and
    // the print window alike, and the item stays unchecked.
    Form().Hints->trigger();
    EXPECT_FALSE(riredudod::ShowHint(FRiredudod));
    EXPECT_FALSE(riredudod::ShowHint(FPrint));
    EXPECT_FALSE(Form().Hints->isChecked());
}

TEST_F(MenuTest, ViewAndHelpItemsShowTheirWindows)
{
    Start();
    // Moving the window makes the offset check meaningful. After the move, the info window must
    // stand at (130, 130), which is (120, 80) plus (10, 50).
    FRiredudod->move(120, 80);

    Form().Drucken1->trigger();
    EXPECT_TRUE(FPrint->isVisible());

    Form().Info2->trigger();
    EXPECT_TRUE(FInfo->isVisible());
    EXPECT_EQ(FInfo->pos(), FRiredudod->pos() + QPoint(10, 50));

    // Each opening starts again at the first help page, after the user has followed a link.
    const QString start = dataFolder + QStringLiteral("/hilfe/hilfe.htm");
    const QString other = dataFolder + QStringLiteral("/hilfe/weiter.htm");
    QDir().mkpath(dataFolder + QStringLiteral("/hilfe"));
    for (const QString& page : {start, other}) {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body><a href=\"weiter.htm\">Weiter</a></body></html>");
    }
    Form().Hilfe1->trigger();
    EXPECT_TRUE(FHelp->isVisible());
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source(), QUrl::fromLocalFile(start));
    TFHelp::Testing::Form(*FHelp).IE->setSource(QUrl::fromLocalFile(other));
    FHelp->close();
    // Opening the help again after closing it starts once more at the first page.
    Form().Hilfe1->trigger();
    EXPECT_TRUE(FHelp->isVisible());
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source(), QUrl::fromLocalFile(start));

    // The profile window is hidden and its handler called directly; the handler has no row in the
    // menu table. It shows the window without any box.
    FProfile->hide();
    Main::NeuesProfil1Click(*FRiredudod);
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MenuTest, QuitEndsTheProgramWhileOtherWindowsAreOpen)
{
    Start();
    Form().Hilfe1->trigger();
    Form().Drucken1->trigger();
    // The program ends when its event loop returns; the second timer only rescues a loop
    // that would never end.
    QTimer::singleShot(0, FRiredudod, [this] { Form().Beenden1->trigger(); });
    // The ten-second rescue ends the loop with 1, so an exit code of 0 shows that Beenden1 ended
    // it.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(FRiredudod->isVisible());
    // The close handler ran: the engine and the settings store are gone.
    EXPECT_EQ(FRiredudod->Engine(), nullptr);
    EXPECT_EQ(FRiredudod->Settings(), nullptr);
}

TEST_F(MenuTest, ParamotorAttachmentFolderOpensInTheShell)
{
    Start();
    // The attachment folder is created under the work folder, so the shell has a real folder to
    // open.
    QDir().mkpath(work + QStringLiteral("/Anlagen/Motorschirm"));
    // The button is enabled and shown before it is clicked. QAbstractButton::click does nothing on
    // a disabled button.
    Form().QBox->setEnabled(true);
    Form().BMotoNavAnlagen->show();

    Form().BMotoNavAnlagen->click();
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    // Both paths are compared in canonical form, so differing spellings of the same folder still
    // match.
    EXPECT_EQ(Canonical(platform.openedUrls[0].toLocalFile()), Canonical(work + QStringLiteral("/Anlagen/Motorschirm")));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MenuTest, ParamotorAttachmentFolderThatCannotBeOpenedIsNamed)
{
    Start();
    // The opening fails, and the handler is called directly, without the button.
    platform.openSucceeds = false;
    Main::BMotoNavAnlagenClick(*FRiredudod);

    ASSERT_EQ(platform.messages.size(), 1u);
    const ShownMessage& box = platform.messages[0];
    EXPECT_EQ(box.caption, QStringLiteral("Ordner öffnen"));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    const QString folder = FRiredudod->WorkFolder() + QStringLiteral("/Anlagen/Motorschirm");
    // The box names the folder relative to the work folder, then gives its full path after a blank
    // line.
    EXPECT_EQ(box.text, QStringLiteral("Der Ordner /Anlagen/Motorschirm konnte nicht geöffnet werden!\n"
                                       "Sie finden die Anlagen an folgendem Ort auf Ihrem Computer:\n\n") +
                            folder);
    // The failure leaves the main window enabled.
    EXPECT_TRUE(FRiredudod->isEnabled());
}

// The desktop's opener is started; when it ends with an error, as xdg-open does where no
// program shows folders, the box names the folder. The window is not held meanwhile.
TEST_F(MenuTest, ParamotorAttachmentFolderWithoutAProgramForFoldersIsNamed)
{
    Start();
    const QString folder = FRiredudod->WorkFolder() + QStringLiteral("/Anlagen/Motorschirm");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening now runs the desktop's opener as a separate program. FakeOpener stands in for that
    // program, and the test ends it itself.
    platform.desktopOpener = true;
    FakeOpener opener(3);
    Form().QBox->setEnabled(true);
    Form().BMotoNavAnlagen->show();
    Form().BMotoNavAnlagen->click();
    // Waits until the opener has started. No box has appeared yet, and the window stays usable
    // meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.Started(); }, 10000));
    EXPECT_TRUE(platform.messages.empty());

    // Ending the opener with an error brings the box later, so the test waits for it instead of
    // checking at once.
    opener.End();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !platform.messages.empty(); }, 10000));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Ordner öffnen"));
    // Only the end of the text is checked: the full folder path after a colon and a blank line.
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral(":\n\n") + folder))
        << platform.messages[0].text.toStdString();
}

} // namespace
