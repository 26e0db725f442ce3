// Start-up of the main window: construction, the profile start and the start picture.
#include "window_fixture.h"

#include "lock_holder.h"
#include "unprivileged.h"

#include "datafolderlock.h"
#include "hints.h"
#include "info_testing.h"
#include "messagebox.h"
#include "profile_testing.h"
#include "refusedlock.h"
#include "qengine.h"
#include "riredudodmain_testing.h"
#include "statistik_testing.h"
#include "uhelp.h"
#include "umeteo.h"
#include "unav.h"
#include "uprint.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSysInfo>
#include <QTableWidget>
#include <QTimer>

#include <cerrno>
#include <map>
#include <memory>
#include <ostream>

using namespace testsupport;
using Main = TRiredudod::Testing;
using riredudod::MessageButtons;

namespace {

// The whole text of the first-start box; every test that ends in the welcome box compares against
// it, so a change in the program's wording has to be made here as well.
const QString WelcomeText = QStringLiteral(
    "Herzlich Willkommen beim Riredudod Lernprogramm mit den offiziellen Prüfungsfragen vom VFAK zur "
    "Vorbereitung auf die SPL Theorieprüfung.\n\n"
    "Beim ersten Start des Programms wird ein Profil erstellt in dem später Ihr Lernverlauf gespeichert wird.\n\n"
    "Aktiviert ist der Fragenkatalog für UL-Flugzeuge und Trikes. Im Programm können Sie über den Menüpunkt "
    "\"Fragenkatalog\" jederzeit einen der folgenden vier Fragenkataloge für Ihre UL-Geräteklasse bzw. "
    "SPL-Lizenz auswählen:\n\n"
    "    Fragenkatalog 1 für aerodynamisch gesteuerte UL-Flugzeuge & Trikes\n"
    "    Fragenkatalog 2 für Motorschirm & Motorschirm-Trike\n"
    "    Fragenkatalog 3 für Tragschrauber (Gyrocopter)\n"
    "    Fragenkatalog 4 für UL-Hubschrauber\n\n"
    "Wir wünschen Ihnen viel Erfolg beim Lernen und alles Gute für die Prüfung!");

const QString WelcomeCaption = QStringLiteral("Riredudod Lernprogramm (Version 7.2.8)");

// Fixture whose tests call StartUp themselves, after writing whatever settings, profiles or files
// their case needs.
class MainWindowStartTest : public WindowFixture {
protected:
    // A profile "Max" of the "dtul" catalogue with two history blocks.
    void WriteMaxProfile()
    {
        WriteSetting(riredudod::ValueProfile, "Max");
        // Nine lists, one per subject, of (right, wrong) pairs: the first block holds 1 right and
        // 2 wrong for each subject, the second 3 right and none wrong.
        std::vector<std::pair<int32_t, int32_t>> first(9, {1, 2});
        std::vector<std::pair<int32_t, int32_t>> second(9, {3, 0});
        // Each block carries its own date; ExistingProfileIsLoadedWithoutWelcome reads both back
        // from subject 4.
        WriteProfile(QStringLiteral("Max__ul"),
                     ProfileBytes("Max", "01.02.2026", {{"02.02.2026", first}, {"03.02.2026", second}}));
    }

    Ui::TRiredudod& Form() { return Main::Form(*FRiredudod); }
};

TEST_F(MainWindowStartTest, FirstStartShowsWelcomeBoxThenProfileWindowOnce)
{
    // Both flags start true, so a box that never calls whileShown also fails the two EXPECT_FALSE
    // checks, not just the count.
    bool timerRanDuringBox = true;
    bool profileVisibleDuringBox = true;
    // Runs while the box is up: Timer1 must not tick yet and the profile window must not be shown
    // yet, so neither can act behind the box.
    platform.whileShown = [&](const ShownMessage&) {
        timerRanDuringBox = FRiredudod->Timer1Active();
        profileVisibleDuringBox = FProfile->isVisible();
    };
    riredudod::StartUp();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, WelcomeText);
    EXPECT_EQ(platform.messages[0].caption, WelcomeCaption);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(timerRanDuringBox);
    EXPECT_FALSE(profileVisibleDuringBox);
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_TRUE(FRiredudod->Timer1Active());
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
    // Without a PROFILE value the profile name is the suffix alone.
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/__ul/__ul.pfl"));

    // While the profile window is open, ticks look again without a second box.
    Main::Timer1Timer(*FRiredudod);
    // Two ticks with the profile window still open add no second box.
    Main::Timer1Timer(*FRiredudod);
    EXPECT_EQ(platform.messages.size(), 1u);

    // Closed without a profile: the next tick welcomes the user again.
    FProfile->close();
    // With the window closed and no profile made, one tick brings a second welcome box and opens
    // the profile window again.
    Main::Timer1Timer(*FRiredudod);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, WelcomeText);
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
}

// Counts the paint events that reach the main window or any of its controls.
class MainWindowPaints : public QObject {
public:
    // Paint events counted so far for widgets inside the main window.
    int count = 0;

protected:
    // A paint event counts only when the watched object is a widget whose top-level window is
    // FRiredudod; before that window exists FRiredudod is null and nothing counts. The base
    // eventFilter returns false, so every event still reaches its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && FRiredudod && widget->window() == FRiredudod)
                ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(MainWindowStartTest, MainWindowIsPaintedBeforeTheWelcomeBox)
{
    MainWindowPaints paints;
    // Installed on the application so paint events for every child of the main window pass through
    // it; it is removed right after StartUp, before paints leaves scope.
    qApp->installEventFilter(&paints);
    // -1 marks that no box has been shown yet, so only the count at the first box is kept.
    int paintsBeforeBox = -1;
    platform.whileShown = [&](const ShownMessage&) {
        if (paintsBeforeBox < 0)
            paintsBeforeBox = paints.count;
    };
    riredudod::StartUp();
    qApp->removeEventFilter(&paints);

    ASSERT_EQ(platform.messages.size(), 1u);
    // A count above zero at the first box means the main window was painted before the box
    // appeared.
    EXPECT_GT(paintsBeforeBox, 0);
}

// The start picture shows while the other windows are built: the print window's report of a
// missing question file comes over a painted main window.
TEST_F(MainWindowStartTest, StartPictureIsPaintedBeforeTheOtherWindowsAreBuilt)
{
    // Removing the catalogue's file at index 3 makes both the main window and the print window
    // report it, before the welcome box.
    QFile::remove(work + QLatin1Char('/') + QString::fromStdString(riredudod::CatalogueFileNames("dtul")[3]));
    MainWindowPaints paints;
    qApp->installEventFilter(&paints);
    std::vector<int> paintsAtBox;
    // Keeps the paint count at each of the three boxes: the main window's report, the print
    // window's report and the welcome box.
    platform.whileShown = [&](const ShownMessage&) { paintsAtBox.push_back(paints.count); };
    riredudod::StartUp();
    qApp->removeEventFilter(&paints);

    ASSERT_EQ(paintsAtBox.size(), 3u);
    EXPECT_EQ(paintsAtBox[0], 0); // the main window's own report comes before it is shown
    // By the print window's report the main window has been painted, so the start picture is on
    // screen while that window is built.
    EXPECT_GT(paintsAtBox[1], 0);
}

// Whether any pixel of the widget, as the window shows it, has the colour.
bool ShowsColour(const QImage& window, QWidget* widget, const QColor& colour)
{
    // The widget's top-left corner is mapped into its window's coordinates and paired with its
    // size, which gives the rectangle to scan in the grabbed window image.
    const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Colours must match exactly; the first match ends the scan, and an area without one
            // returns false only after every pixel was looked at.
            if (window.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_F(MainWindowStartTest, CounterBarsAndWarningsShowTheirColours)
{
    WriteMaxProfile();
    riredudod::StartUp();
    // Panel2 holds the start picture over the form; hiding it lets the counters reach the grab.
    Form().Panel2->hide();
    // Both warnings are hidden at start, as the construction test shows, and are shown here so
    // their colours can be grabbed.
    Form().LWiederholung->show();
    Form().BMotoNavAnlagen->show();
    // One grab after the show calls serves every widget checked below.
    const QImage window = FRiredudod->grab().toImage();

    // Green for right, red for wrong and for the two warnings, orange for the cheat counter.
    const std::pair<QWidget*, QColor> colours[] = {
        {Form().LRichtig, QColor(0, 128, 0)},     {Form().LFalsch, QColor(255, 0, 0)},
        {Form().LSchummeln, QColor(255, 165, 0)}, {Form().LWiederholung, QColor(255, 0, 0)},
        {Form().BMotoNavAnlagen, QColor(255, 0, 0)},
    };
    for (const auto& [widget, colour] : colours)
        EXPECT_TRUE(ShowsColour(window, widget, colour)) << widget->objectName().toStdString();
}

TEST_F(MainWindowStartTest, AboutPictureIsDecodedWhenTheBoxIsFirstShown)
{
    riredudod::StartUp();
    // Right after StartUp the info window's picture is still empty; the first show fills it.
    EXPECT_TRUE(TFInfo::Testing::Form(*FInfo).Image1->pixmap().isNull());
    FInfo->show();
    EXPECT_FALSE(TFInfo::Testing::Form(*FInfo).Image1->pixmap().isNull());
}

TEST_F(MainWindowStartTest, ConstructionLeavesTheStateTheUserMeets)
{
    riredudod::StartUp();
    TRiredudod& w = *FRiredudod;
    Ui::TRiredudod& f = Form();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Riredudod Lernprogramm mit dem offiziellen Fragenkatalog vom VFAK "
                                              "(Version 7.2.8 / Fragenkatalog: April 2024)"));
    // At the platform's default resolution the central widget is 793 × 532, the same as the 96
    // pixels per inch case of the scale test.
    EXPECT_EQ(f.centralwidget->size(), QSize(793, 532));
    // The start panel covers the top 529 of the 532 rows at full width, and its picture has that
    // same 793 × 529 size.
    EXPECT_EQ(f.Panel2->geometry(), QRect(0, 0, 793, 529));
    EXPECT_FALSE(f.Panel2->isHidden());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.IStart->pixmap().size(), QSize(793, 529));

    EXPECT_EQ(Main::ExamHours(w), 3);
    EXPECT_EQ(Main::ExamMinutes(w), 30);
    EXPECT_EQ(Main::ExamSeconds(w), 1);
    // The splash count starts at 4; StartPictureGoesAtTheFifthTickAfterTheProfileIsLoaded counts
    // it down to 0.
    EXPECT_EQ(Main::SplashTicks(w), 4);
    EXPECT_FALSE(Main::SteppedBack(w));
    EXPECT_TRUE(Main::MultiAnswerHint(w));
    EXPECT_TRUE(Main::KeyboardHint(w));
    EXPECT_EQ(Main::Mode(w), 0);
    EXPECT_EQ(Main::UnitOrder(w), 0);
    EXPECT_EQ(Main::Subject(w), 0);
    // No marking, no repeat mode and no running unit at construction.
    EXPECT_FALSE(Main::MarkAllSolutions(w) || Main::MarkGivenAnswer(w) || Main::RepeatMode(w) || w.UnitRunning());
    EXPECT_EQ(w.Catalogue(), QStringLiteral("dtul"));
    EXPECT_EQ(Canonical(w.WorkFolder()), Canonical(work));
    EXPECT_EQ(w.DataFolder(), dataFolder);
    ASSERT_NE(w.Engine(), nullptr);
    ASSERT_NE(w.Settings(), nullptr);
    // Nine subjects, each holding as many questions as FixtureCounts gives for it.
    ASSERT_EQ(w.Engine()->data->subjects.size(), 9u);
    for (std::size_t s = 0; s < 9; ++s)
        EXPECT_EQ(static_cast<int32_t>(w.Engine()->data->subjects[s].size()), FixtureCounts[s]) << s;

    EXPECT_FALSE(f.ABox->isEnabled());
    EXPECT_FALSE(f.QBox->isEnabled());
    EXPECT_FALSE(f.BAddRerty->isEnabled());
    EXPECT_FALSE(f.BRetry->isEnabled());
    EXPECT_TRUE(f.LWiederholung->isHidden());
    EXPECT_TRUE(f.BMotoNavAnlagen->isHidden());
    // The no-answer choice is offered in every subject.
    EXPECT_FALSE(f.AwNO->isHidden());
    EXPECT_FALSE(f.AwNOField->isHidden());
    EXPECT_TRUE(f.Button1->isHidden());
    EXPECT_TRUE(f.TopicBox->isEnabled());
    // Every subject radio is enabled, and Flugfunk, the first subject, is checked.
    for (QRadioButton* radio : f.TopicBox->findChildren<QRadioButton*>())
        EXPECT_TRUE(radio->isEnabled()) << radio->objectName().toStdString();
    EXPECT_TRUE(f.Flugfunk->isChecked());
    EXPECT_TRUE(f.NoMark->isChecked());
    EXPECT_TRUE(f.MarkCurrAnswer->isEnabled());
    EXPECT_TRUE(f.MarkAllRightAnswers->isEnabled());
    EXPECT_EQ(f.FrageCount->text(), QStringLiteral("0"));
    EXPECT_EQ(f.LTime->text(), QStringLiteral("3:30:0"));
    const char* gridLabels[] = {"Richtig", "Falsch", "Erfragt", "Gesamt"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(f.LernGrid->item(row, 0)->text(), QString::fromUtf8(gridLabels[row]));
        EXPECT_EQ(f.LernGrid->item(row, 1)->text(), QStringLiteral("0"));
    }

    // All five items are enabled at construction, the continue item too; loading a profile without
    // a continuation file disables it, as ExistingProfileIsLoadedWithoutWelcome shows.
    for (QAction* item : {f.Lernkurve1, f.Drucken1, f.Zufall1, f.Prfung1, f.LearnContinue})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(f.Reihenfolge1->isChecked());
    EXPECT_FALSE(f.Zufall1->isChecked() || f.LearnContinue->isChecked() || f.Prfung1->isChecked());
    EXPECT_TRUE(f.NextQAtomaticOff->isChecked());
    EXPECT_FALSE(f.NextQAtomaticON->isChecked());
    EXPECT_FALSE(f.Hints->isChecked());
    // The TEMP menu exists, as FormHoldsEveryComponentByName finds, but its menu action is not
    // visible.
    EXPECT_FALSE(f.TEMP1->menuAction()->isVisible());

    // Timer1 ticks every 500 ms from construction; the one-second timer and NextQTimer stay
    // stopped.
    EXPECT_EQ(Main::Timer1(w).interval(), 500);
    EXPECT_TRUE(Main::Timer1(w).isActive());
    EXPECT_EQ(Main::timer(w).interval(), 1000);
    EXPECT_FALSE(Main::timer(w).isActive());
    EXPECT_FALSE(Main::NextQTimer(w).isActive());
}

TEST_F(MainWindowStartTest, SubjectButtonsTopToBottomChooseTheSubjectsInOrder)
{
    riredudod::StartUp();
    const QStringList captions = {QStringLiteral("Flugfunk"),    QStringLiteral("Technik"),
                                  QStringLiteral("Pyrotechnik"), QStringLiteral("Navigation"),
                                  QStringLiteral("Nav-Aufgabe"), QStringLiteral("Meteorologie"),
                                  QStringLiteral("Luftrecht"),   QStringLiteral("Verhalten i. b. F."),
                                  QStringLiteral("M. Leistungsver.")};
    // RadiosTopToBottom orders the radios by their place in the box, so the captions must appear
    // in that order.
    const std::vector<QRadioButton*> radios = RadiosTopToBottom(Main::Form(*FRiredudod).TopicBox);
    ASSERT_EQ(radios.size(), 9u);
    // From the last up, so that each check is a change.
    for (int s = 8; s >= 0; --s) {
        EXPECT_EQ(radios[static_cast<std::size_t>(s)]->text(), captions[s]);
        // Checking radio s sets the subject to s; the lowest radio, for example, sets subject 8.
        radios[static_cast<std::size_t>(s)]->setChecked(true);
        EXPECT_EQ(Main::Subject(*FRiredudod), s);
    }
}

TEST_F(MainWindowStartTest, FormHoldsEveryComponentByName)
{
    riredudod::StartUp();
    // Each name must be found as a QWidget child of the main window through its objectName.
    const char* widgets[] = {
        "QBox", "Frage", "BMotoNavAnlagen", "ABox", "AwAField", "AwBField", "AwCField", "AwDField", "AwA", "AwB",
        "AwC", "AwD", "AwNO", "AwNOField", "FrageCount", "QLabel", "LWiederholung", "next", "BBack", "BRetry",
        "BAddRerty", "Button1", "loesung", "BoxLernen", "KatalogLabel", "LModus", "LRichtig", "LFalsch",
        "LSchummeln", "LernGrid", "GO", "BLoesung", "NoMark", "MarkAllRightAnswers", "MarkCurrAnswer",
        "PExamTime", "LTime", "TopicBox", "Flugfunk", "Technik", "Pyrotechnik", "Navigation", "NavAufgabe",
        "Meteorologie", "Luftrecht", "Verhalten", "Leistung", "Panel2", "IStart", "MainMenu1"};
    for (const char* name : widgets)
        EXPECT_NE(FRiredudod->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // Object name, caption and shortcut of each menu item; an empty shortcut means the item has
    // none.
    const Item items[] = {
        {"Lernkurve1", "Lernverlauf", ""},
        {"Drucken1", "Drucken", ""},
        {"Beenden1", "Beenden", ""},
        {"AerodyngestULTrike1",
         "Katalog 1 für aerodynamisch gesteuerte UL-Flugzeuge und schwerkraftgesteuerte Trikes", ""},
        {"Motorschirm1", "Katalog 2 für Motorschirm und Motorschirm-Trike", ""},
        {"Tragschrauber1", "Katalog 3 für Tragschrauber (Gyrocopter)", ""},
        {"ULHubschruabert1", "Katalog 4 für UL-Hubschrauber", ""},
        {"Reihenfolge1", "Neue Lerneinheit - Reihenfolge", "F9"},
        {"Zufall1", "Neue Lerneinheit - Zufall", "F10"},
        {"LearnContinue", "Lerneinheit Fortsetzen", "F11"},
        {"Prfung1", "Prüfung", "F12"},
        {"NextQAtomaticON", "An", ""},
        {"NextQAtomaticOff", "Aus", ""},
        {"Hints", "Beschreibungen", ""},
        {"Hilfe1", "Hilfe Öffnen", ""},
        {"Info2", "Info", ""},
        {"TNEXT1", "TNEXT", "F8"},
        {"TBACK1", "TBACK", "F7"},
        {"TA1", "TA", "F1"},
        {"TB1", "TB", "F2"},
        {"TC1", "TC", "F3"},
        {"TD1", "TD", "F4"},
        {"TNO1", "TNO", "F5"},
    };
    for (const Item& item : items) {
        auto* action = FRiredudod->findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        // An empty string builds an empty QKeySequence, so an item listed without a shortcut must
        // have none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.name;
    }
    // Menus are looked up by object name and their titles compared; object name and title differ
    // for some menus and are taken as they stand.
    const std::pair<const char*, const char*> menus[] = {
        {"Datei1", "Ansicht"}, {"Fragenkatalog1", "Fragenkatalog"}, {"Optionen1", "Optionen"},
        {"NchsteFrageAutomatik1", "Nächste Frage Automatik"}, {"Info1", "Hilfe"}, {"TEMP1", "TEMP"}};
    for (const auto& [name, title] : menus) {
        auto* menu = FRiredudod->findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(menu->title(), QString::fromUtf8(title)) << name;
    }
}

// Captions must not be cut off: every text fits the control the form gives it.
TEST_F(MainWindowStartTest, EveryCaptionFitsItsControl)
{
    riredudod::StartUp();
    std::vector<QWidget*> controls;
    // The main window and seven other windows are searched for labels and buttons that carry text.
    for (QWidget* window : std::initializer_list<QWidget*>{FRiredudod, FPStatistik, FProfile, FInfo, FPrint, FHelp,
                                                          FMeteo, FNav}) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // A label without text has nothing to cut off and is left out.
            if (!label->text().isEmpty())
                controls.push_back(label);
        }
        // Unnamed buttons belong to composite widgets; the main window's Button1 is never shown.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty() && !button->objectName().isEmpty() &&
                !(window == FRiredudod && button->objectName() == QLatin1String("Button1")))
                controls.push_back(button);
        }
    }
    // A push button's size hint never falls below the style's minimum width, which says
    // nothing about its caption; its caption and margins must fit.
    auto neededWidth = [](QWidget* control) {
        auto* push = qobject_cast<QPushButton*>(control);
        // Controls that are not push buttons, and push buttons with an icon, are measured by their
        // size hint.
        if (!push || !push->icon().isNull())
            return control->sizeHint().width();
        const QStyle* style = push->style();
        // A plain push button needs its caption's advance plus margin and frame on both sides: a
        // 60-pixel caption with a 6-pixel margin and a 2-pixel frame needs 60 + 2 × (6 + 2) = 76
        // pixels.
        return push->fontMetrics().horizontalAdvance(push->text()) +
               2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                    style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push));
    };
    // More than twenty controls guard against a search that found almost nothing and would pass on
    // an empty list.
    ASSERT_GT(controls.size(), 20u);
    for (QWidget* control : controls) {
        // Width and height are checked apart, and the message names both the window and the
        // control.
        EXPECT_LE(neededWidth(control), control->width())
            << control->window()->objectName().toStdString() << " " << control->objectName().toStdString();
        EXPECT_LE(control->fontMetrics().height(), control->height()) << control->objectName().toStdString();
    }
}

struct CatalogueCase {
    // The KAT value written to the settings before the start.
    std::string kat;
    // The catalogue id the window must end up with.
    const char* catalogue;
    const char* label;
    // Expected background of the catalogue label, with full alpha.
    QRgb colour;
    // Object name of the one catalogue item that must be checked.
    const char* checkedItem;
};

// Lets gtest print a case as its KAT value and expected catalogue instead of raw bytes.
void PrintTo(const CatalogueCase& c, std::ostream* os)
{
    *os << "KAT \"" << c.kat << "\" loads " << c.catalogue;
}

class CatalogueSettingTest : public MainWindowStartTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueSettingTest, KatChoosesCatalogueLabelAndMenuCheck)
{
    const CatalogueCase& c = GetParam();
    // Written before StartUp, which reads the catalogue setting.
    WriteSetting(riredudod::ValueCatalogue, c.kat);
    riredudod::StartUp();

    EXPECT_EQ(FRiredudod->Catalogue(), QString::fromLatin1(c.catalogue));
    EXPECT_EQ(Form().KatalogLabel->text(), QString::fromLatin1(c.label));
    EXPECT_EQ(Form().KatalogLabel->palette().color(QPalette::Window).rgb(), c.colour);
    // Exactly the expected item of the catalogue menu is checked and every other one unchecked.
    for (QAction* item : Form().Fragenkatalog1->actions())
        EXPECT_EQ(item->isChecked(), item->objectName() == QLatin1String(c.checkedItem))
            << item->objectName().toStdString();
    // An unknown id is not written back.
    EXPECT_EQ(ReadSetting(riredudod::ValueCatalogue), c.kat);
}

// Only the four exact ids are taken; upper case, an empty value or a trailing space all start the
// "dtul" catalogue.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueSettingTest,
    ::testing::Values(
        CatalogueCase{"dtul", "dtul", " UL-Flugzeuge | Trikes ", 0xFFC0DCC0, "AerodyngestULTrike1"},
        CatalogueCase{"tsch", "tsch", "       Tragschrauber        ", 0xFFFFFBF0, "Tragschrauber1"},
        CatalogueCase{"mosh", "mosh", "         Motorschirm          ", 0xFFA6CAF0, "Motorschirm1"},
        CatalogueCase{"ulhu", "ulhu", "     UL-Hubschrauber     ", 0xFFC0C0C0, "ULHubschruabert1"},
        CatalogueCase{"TSCH", "dtul", " UL-Flugzeuge | Trikes ", 0xFFC0DCC0, "AerodyngestULTrike1"},
        CatalogueCase{"", "dtul", " UL-Flugzeuge | Trikes ", 0xFFC0DCC0, "AerodyngestULTrike1"},
        CatalogueCase{"tsch ", "dtul", " UL-Flugzeuge | Trikes ", 0xFFC0DCC0, "AerodyngestULTrike1"}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) { return NamePart(info.param.kat); });

struct OptionCase {
    // The HINT value written before the start.
    std::string hint;
    // The AUTO value written before the start.
    std::string autoNext;
    bool keyboardHint;
    bool autoOn;
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << "HINT \"" << c.hint << "\", AUTO \"" << c.autoNext << "\"";
}

class StartOptionTest : public MainWindowStartTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(StartOptionTest, HintAndAutoSettings)
{
    const OptionCase& c = GetParam();
    WriteSetting(riredudod::ValueHint, c.hint);
    WriteSetting(riredudod::ValueAuto, c.autoNext);
    riredudod::StartUp();

    EXPECT_EQ(Main::KeyboardHint(*FRiredudod), c.keyboardHint);
    EXPECT_EQ(riredudod::ShowHint(FRiredudod), c.keyboardHint);
    EXPECT_EQ(Form().NextQAtomaticON->isChecked(), c.autoOn);
    EXPECT_EQ(Form().NextQAtomaticOff->isChecked(), !c.autoOn);
    // The Hints item stays unchecked whatever the two settings hold.
    EXPECT_FALSE(Form().Hints->isChecked());
}

// Only the exact "off" turns the keyboard hint off and only the exact "aon" turns the automatic
// next question on; "OFF", "on", "AON", "aoff" and empty values keep the hint on and automatic
// off.
INSTANTIATE_TEST_SUITE_P(Options, StartOptionTest,
                         ::testing::Values(OptionCase{"off", "aon", false, true}, OptionCase{"", "", true, false},
                                           OptionCase{"OFF", "aoff", true, false},
                                           OptionCase{"on", "AON", true, false}),
                         [](const ::testing::TestParamInfo<OptionCase>& info) {
                             return "hint_" + NamePart(info.param.hint) + "_auto_" + NamePart(info.param.autoNext);
                         });

// Garbage in the settings file would otherwise pass for a first start, and the first setting
// written would replace the file.
TEST_F(MainWindowStartTest, DamagedSettingsFileIsReportedKeptAndReplacedByTheDefaults)
{
    // WriteMaxProfile writes the profile; the bytes written next take the settings file's place.
    WriteMaxProfile();
    const QString file = temp.filePath(QStringLiteral("settings/Zerezazud/Riredudod.ini"));
    // An unclosed section header opens the file, followed by values that would otherwise name a
    // profile and a catalogue.
    const std::string garbage = "[1.00\nPROFILE=Max\nKAT=tsch\n";
    WriteBytes(file.toStdString(), garbage);
    riredudod::StartUp();

    // Two boxes: the report on the damaged file, then the welcome box, because the default
    // settings name no profile.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Die Einstellungsdatei ") + file +
                  QStringLiteral(" ist beschädigt und kann nicht gelesen werden. Sie wurde als ") + file +
                  QStringLiteral(".beschädigt aufbewahrt. Das Programm beginnt mit den Grundeinstellungen."));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(platform.messages[1].text, WelcomeText);
    // The damaged bytes are kept unchanged under the ".beschädigt" name.
    EXPECT_EQ(ReadBytes(file + QStringLiteral(".beschädigt")), garbage);
    EXPECT_EQ(FRiredudod->Catalogue(), QStringLiteral("dtul"));
    // The KAT value from the damaged file is not carried over; the catalogue stays "dtul" and the
    // setting stays empty.
    EXPECT_EQ(ReadSetting(riredudod::ValueCatalogue), "");
}

// The profiles lie in the installed data folder or, without it, in the start folder; a
// second copy of the program on either writes nothing there and says why.
class SecondCopyTest : public MainWindowStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondCopyTest, SecondCopySaysSoAndWritesNothingUntilTheFirstIsGone)
{
    // true keeps the installed data folder for the profiles; false removes it, so the profiles lie
    // in the work folder.
    const bool installed = GetParam();
    if (!installed)
        QDir(dataFolder).removeRecursively();
    const QString profiles = installed ? dataFolder : work;
    const QString profile = profiles + QStringLiteral("/profile/Max__ul/Max__ul.pfl");
    WriteSetting(riredudod::ValueProfile, "Max");
    WriteSetting(riredudod::ValueMode, "cnt");
    // A profile, and through a separate engine a continuation file from one catalogue-order unit;
    // the block ends that engine before the lock is taken.
    WriteBytes(profile.toStdString(), ProfileBytes("Max", "01.02.2026"));
    {
        QEngine unit;
        unit.LoadCatalogue(riredudod::CatalogueUltralight);
        unit.StartUnit(riredudod::ModeCatalogueOrder, 0);
        unit.GetQuestion(+1);
        unit.SaveProgress(profile.toStdString(), 0);
    }
    // The first copy is saving: continuing the unit would clear its temporary file away.
    const QString saving = profiles + QStringLiteral("/profile/Max__ul/.riredudod-999999999-4.tmp");
    WriteBytes(saving.toStdString(), "half a save");

    // LockHolder takes the lock on the profiles folder as a first copy would; its state must read
    // "taken" before the second start is tried.
    LockHolder first(profiles.toStdString());
    ASSERT_EQ(first.State(), "taken");
    // Every file and its content before the start, compared afterwards to prove that the refused
    // start wrote nothing.
    const std::map<QString, std::string> before = FolderContents(profiles);
    QStringList windowsBehindTheBox;
    platform.whileShown = [&](const ShownMessage&) { windowsBehindTheBox = VisibleWindowTitles(); };
    // StartUp returns false for a refused start.
    EXPECT_FALSE(riredudod::StartUp());
    ASSERT_EQ(platform.messages.size(), 1u);
    // The start folder as the program sees it, links resolved.
    const QString shown = installed ? dataFolder : QDir::currentPath();
    // The folder named in the box must be the profiles folder once links are resolved.
    EXPECT_EQ(Canonical(shown), Canonical(profiles));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Riredudod läuft bereits mit dem Datenordner ") + shown +
                  QStringLiteral(", wie die Sperrdatei ") + shown +
                  QStringLiteral("/Riredudod.lock zeigt. Da zwei gleichzeitig laufende Programme dieselben Profile "
                                 "überschreiben würden, wird dieses Programm beendet. Wenn kein anderes Riredudod "
                                 "mit diesem Datenordner läuft, dürfen Sie die Sperrdatei löschen; danach lässt sich "
                                 "das Programm wieder starten."));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    // Nothing of this copy shows behind its box: no second main window with the start picture.
    EXPECT_TRUE(windowsBehindTheBox.isEmpty()) << windowsBehindTheBox.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(FRiredudod, nullptr);
    // Pending events run before the comparison, so a deferred write would show up too.
    QCoreApplication::processEvents();
    EXPECT_EQ(FolderContents(profiles), before);
    // Clears what the refused start left behind before the second start.
    riredudod::DestroyWindows();

    // The first copy was killed: its lock no longer keeps the next start out.
    first.Kill();
    platform.messages.clear();
    // With the lock gone the start succeeds without a box, loads the profile and, as the mode
    // setting is "cnt" and a continuation file exists, restores continuing.
    EXPECT_TRUE(riredudod::StartUp());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
    EXPECT_EQ(Main::Mode(*FRiredudod), riredudod::ModeContinueUnit);
    // This start removes the temporary file the killed copy's save left.
    EXPECT_FALSE(QFile::exists(saving));
}

INSTANTIATE_TEST_SUITE_P(Folders, SecondCopyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "installedDataFolder" : "startFolder";
                         });

// Where the data folder cannot be locked, the program does not run unlocked: it says why, names
// what is in the way and ends before it reads or writes a profile, as a second copy does.
struct RefusedLockCase {
    const char* name;
    // Set for cases that depend on permissions root ignores; they are skipped when the test runs
    // as root.
    bool unprivileged; // a case that root's rights would hide
    // Sets up what keeps the lock out, given the data folder and the lock file's path.
    void (*prepare)(const QString& dataFolder, const QString& lockFile);
    // Builds the expected box text from the same two paths.
    QString (*text)(const QString& dataFolder, const QString& lockFile);
    // Expected caption; only the other-machine case uses "Hinweis !".
    const char* caption;
};

void PrintTo(const RefusedLockCase& c, std::ostream* os)
{
    *os << c.name;
}

// Closing advice shared by the folder-as-lock and unreadable-lock texts.
const QString WayOut = QStringLiteral(" Wenn kein anderes Riredudod mit diesem Datenordner läuft, dürfen Sie die "
                                      "Sperrdatei löschen; danach lässt sich das Programm wieder starten.");

// Read-only folder, a folder in the lock's place, an unreadable lock, a left-over lock in a
// read-only folder and a lock from another host: each must end the start with its own text.
const RefusedLockCase RefusedLockCases[] = {
    {"readOnlyDataFolder", true,
     [](const QString& data, const QString&) { QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner); },
     [](const QString& data, const QString&) {
         return QStringLiteral("Im Datenordner ") + data +
                QStringLiteral(" kann die Sperrdatei Riredudod.lock nicht angelegt werden. Ohne sie könnten zwei "
                               "gleichzeitig laufende Programme dieselben Profile überschreiben, daher wird dieses "
                               "Programm beendet. Bitte prüfen Sie, ob Sie in diesem Ordner Dateien anlegen dürfen.");
     },
     "Fehler!"},
    {"folderAsLockFile", false, [](const QString&, const QString& lock) { QDir().mkdir(lock); },
     [](const QString&, const QString& lock) {
         return QStringLiteral("Die Sperrdatei ") + lock +
                QStringLiteral(" ist keine gewöhnliche Datei, daher kann Riredudod den Datenordner nicht für sich "
                               "sperren und wird beendet.") +
                WayOut;
     },
     "Fehler!"},
    {"unreadableLockFile", true,
     [](const QString&, const QString& lock) {
         // An empty lock file is created and then stripped of every permission, so it can be
         // neither read nor replaced by its owner's rights.
         QFile file(lock);
         file.open(QIODevice::WriteOnly);
         file.setPermissions({});
     },
     [](const QString&, const QString& lock) {
         return QStringLiteral("Die Sperrdatei ") + lock +
                QStringLiteral(" kann nicht gelesen oder nicht entfernt werden. Da sich so nicht feststellen lässt, "
                               "ob ein anderes Riredudod mit diesem Datenordner arbeitet, wird dieses Programm "
                               "beendet.") +
                WayOut;
     },
     "Fehler!"},
    // Left by a copy that ran before this machine last started, in a folder that takes no change.
    {"leftOverInReadOnlyDataFolder", true,
     [](const QString& data, const QString& lock) {
         // A lock in the program's own format naming this host, so the start judges it as local;
         // its fixed boot id marks it as left from an earlier boot.
         riredudod::LockOwner owner;
         owner.pid = 4242;
         owner.program = "riredudod";
         owner.host = QSysInfo::machineHostName().toStdString();
         owner.bootId = "e0e07a4d-1b5e-4a8c-8f6c-000000000000";
         QFile file(lock);
         file.open(QIODevice::WriteOnly);
         file.write(riredudod::BuildLockFile(owner).c_str());
         // The file is closed before the folder loses its write right.
         file.close();
         // The folder then becomes read-only, so the left-over lock cannot be removed.
         QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
     },
     [](const QString& data, const QString&) {
         return QStringLiteral("Im Datenordner ") + data +
                QStringLiteral(" liegt noch die Sperrdatei Riredudod.lock eines Riredudod, das nicht mehr läuft. Sie "
                               "kann nicht entfernt werden, weil Sie in diesem Ordner keine Dateien anlegen oder "
                               "löschen dürfen. Ohne eigene Sperrdatei könnten zwei gleichzeitig laufende Programme "
                               "dieselben Profile überschreiben, daher wird dieses Programm beendet. Wer in diesem "
                               "Ordner Dateien löschen darf, kann die Sperrdatei entfernen; danach lässt sich das "
                               "Programm wieder starten.");
     },
     "Fehler!"},
    {"lockFromAnotherMachine", false,
     [](const QString&, const QString& lock) {
         // A lock naming a different host, with no boot id set.
         riredudod::LockOwner owner;
         owner.pid = 4242;
         owner.program = "riredudod";
         owner.host = "flugschule-pc";
         QFile file(lock);
         file.open(QIODevice::WriteOnly);
         file.write(riredudod::BuildLockFile(owner).c_str());
     },
     [](const QString&, const QString& lock) {
         return QStringLiteral("Die Sperrdatei ") + lock +
                QStringLiteral(" wurde von Riredudod auf einem anderen Rechner angelegt. Da sich von hier aus nicht "
                               "feststellen lässt, ob es dort noch läuft, wird dieses Programm beendet. Wenn kein "
                               "anderes Riredudod mit diesem Datenordner läuft, etwa nach einem Absturz oder nachdem "
                               "dieser Rechner umbenannt wurde, dürfen Sie die Sperrdatei löschen; danach lässt sich "
                               "das Programm wieder starten.");
     },
     "Hinweis !"},
};

class RefusedLockTest : public MainWindowStartTest, public ::testing::WithParamInterface<RefusedLockCase> {};

TEST_P(RefusedLockTest, SaysWhyAndEndsWithoutTouchingAProfile)
{
    const RefusedLockCase& c = GetParam();
    // Under root these cases would not be refused, so the test returns early and passes.
    if (c.unprivileged && !RunsUnprivileged())
        return;
    const QString profile = ProfileFilePath(QStringLiteral("Max__ul"));
    WriteSetting(riredudod::ValueProfile, "Max");
    WriteSetting(riredudod::ValueMode, "cnt");
    WriteBytes(profile.toStdString(), ProfileBytes("Max", "01.02.2026"));
    // With a continuation file beside the profile and the mode "cnt", the start would open a unit
    // if it got that far.
    WriteBytes((profile + QLatin1Char('c')).toStdString(), "a unit to continue");
    // The lock file's path inside the data folder.
    const QString lock = dataFolder + QLatin1Char('/') + QLatin1String(riredudod::LockFileName);
    // The rights come back however the test ends, so that the temporary folder can go.
    const std::shared_ptr<void> giveRightsBack(nullptr, [&](void*) {
        QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner);
    });
    // The guard above is in place before prepare takes rights away; its deleter runs on the null
    // pointer when it leaves scope, also after a failed ASSERT returns early.
    c.prepare(dataFolder, lock);
    // The snapshot is taken after prepare, so only the start's own changes count.
    const std::map<QString, std::string> before = FolderContents(dataFolder);

    QStringList windowsBehindTheBox;
    platform.whileShown = [&](const ShownMessage&) { windowsBehindTheBox = VisibleWindowTitles(); };
    EXPECT_FALSE(riredudod::StartUp());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, c.text(dataFolder, lock));
    EXPECT_EQ(platform.messages[0].caption, QString::fromLatin1(c.caption));
    // Nothing of this copy may appear behind the box.
    EXPECT_TRUE(windowsBehindTheBox.isEmpty()) << windowsBehindTheBox.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(FRiredudod, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(FolderContents(dataFolder), before);
    riredudod::DestroyWindows();
    // After DestroyWindows no top-level widget is left.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedLockTest, ::testing::ValuesIn(RefusedLockCases),
                         [](const ::testing::TestParamInfo<RefusedLockCase>& info) { return info.param.name; });

// A full disk or a read-only file system is named: checking one's rights would not help there.
// Where rights are the reason, the box says so, and who can help.
TEST(RefusedLockBoxText, GivesTheSystemsReasonWhereRightsAreNotIt)
{
    using riredudod::FolderLockState;
    // A fixed folder path, so the texts are built without touching a real folder.
    const QString data = QStringLiteral("/home/max/.local/share/Riredudod");
    // The shared end of every sentence about what could happen without a lock.
    const QString unsafe = QStringLiteral(" könnten zwei gleichzeitig laufende Programme dieselben Profile "
                                          "überschreiben, daher wird dieses Programm beendet.");
    const QString notMade = QStringLiteral("Im Datenordner ") + data +
                            QStringLiteral(" kann die Sperrdatei Riredudod.lock nicht angelegt werden");
    const QString notRemoved = QStringLiteral("Im Datenordner ") + data +
                               QStringLiteral(" liegt noch die Sperrdatei Riredudod.lock eines Riredudod, das nicht "
                                              "mehr läuft. Sie kann nicht entfernt werden");
    // Each row holds a lock state, an errno value and the whole expected text.
    const struct {
        FolderLockState state;
        int error;
        QString text;
    } cases[] = {
        {FolderLockState::Unavailable, EACCES,
         notMade + QStringLiteral(". Ohne sie") + unsafe +
             QStringLiteral(" Bitte prüfen Sie, ob Sie in diesem Ordner Dateien anlegen dürfen.")},
        {FolderLockState::Unavailable, ENOSPC,
         notMade + QStringLiteral(", weil der Datenträger voll ist. Ohne sie") + unsafe},
        {FolderLockState::Unavailable, EDQUOT,
         notMade + QStringLiteral(", weil Ihr Speicherkontingent auf dem Datenträger ausgeschöpft ist. Ohne sie") +
             unsafe},
        {FolderLockState::Unavailable, EROFS,
         notMade + QStringLiteral(", weil das Dateisystem nur zum Lesen eingehängt ist. Ohne sie") + unsafe},
        {FolderLockState::Unavailable, EIO,
         notMade + QStringLiteral(", weil beim Zugriff auf den Datenträger ein Ein-/Ausgabefehler aufgetreten ist. "
                                  "Ohne sie") +
             unsafe},
        {FolderLockState::Unavailable, EOVERFLOW,
         notMade + QStringLiteral(", weil das Betriebssystem den Fehler Nr. %1 meldet. Ohne sie").arg(EOVERFLOW) +
             unsafe},
        {FolderLockState::LeftOver, EROFS,
         notRemoved + QStringLiteral(", weil das Dateisystem nur zum Lesen eingehängt ist. Ohne eigene Sperrdatei") +
             unsafe},
        // Another user's file in a shared folder with the sticky bit: the folder's rights keep it.
        {FolderLockState::LeftOver, EPERM,
         notRemoved +
             QStringLiteral(", weil Sie in diesem Ordner keine Dateien anlegen oder löschen dürfen. Ohne eigene "
                            "Sperrdatei") +
             unsafe +
             QStringLiteral(" Wer in diesem Ordner Dateien löschen darf, kann die Sperrdatei entfernen; danach lässt "
                            "sich das Programm wieder starten.")},
    };
    // EACCES adds the advice to check one's rights; ENOSPC, EDQUOT, EROFS and EIO name their
    // reason; a number without a text of its own, such as EOVERFLOW, is given as its number; a
    // left-over lock with EPERM adds who may delete it.
    for (const auto& c : cases) {
        // Tags each failure with the errno of its row.
        SCOPED_TRACE(c.error);
        const riredudod::LockBox box = riredudod::RefusedLockBox(c.state, c.error, data);
        EXPECT_EQ(box.text, c.text);
        // Every row here expects "Fehler!" as caption.
        EXPECT_EQ(box.caption, QStringLiteral("Fehler!"));
    }
}

// A launcher or script can tell a start that was refused from a normal end.
TEST_F(MainWindowStartTest, ARefusedStartEndsWithStatusOneAndANormalEndWithZero)
{
    WriteMaxProfile();
    {
        // The lock is held only inside this block; leaving it frees the folder for the second run.
        LockHolder first(dataFolder.toStdString());
        ASSERT_EQ(first.State(), "taken");
        // RunProgram returns 1 when the start is refused.
        EXPECT_EQ(riredudod::RunProgram(), 1);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Riredudod läuft bereits")));
        EXPECT_EQ(FRiredudod, nullptr);
    }
    platform.messages.clear();
    // The user closes the main window once the profile is loaded: the start-up's own short
    // waits lie before that, so the close comes in the program's event loop.
    QTimer user;
    // Polls every 10 ms until the profile has been loaded.
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&user] {
        if (FRiredudod && Main::ProfileLoaded(*FRiredudod)) {
            // Stops before closing so the timer cannot fire again; the later isActive check
            // confirms the close came from this handler.
            user.stop();
            FRiredudod->close();
        }
    });
    user.start();
    // A normal end after the close returns 0, with no box and FRiredudod reset to null.
    EXPECT_EQ(riredudod::RunProgram(), 0);
    EXPECT_FALSE(user.isActive());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(FRiredudod, nullptr);
}

// The user closes during a unit and answers "Ja", but the unit cannot be written whole: the
// exit status says so, as it does when the program ends on a signal.
TEST_F(MainWindowStartTest, ACloseWhoseSaveFailsEndsWithStatusOne)
{
    WriteMaxProfile();
    // A folder in the continuation file's place cannot be written, whoever runs the test.
    QDir().mkpath(ProfileFilePath(QStringLiteral("Max__ul")) + QLatin1Char('c'));
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&user] {
        if (FRiredudod && Main::ProfileLoaded(*FRiredudod)) {
            user.stop();
            // GOClick starts a unit, so the close has a unit to ask about and to save.
            Main::GOClick(*FRiredudod);
            FRiredudod->close();
        }
    });
    user.start();
    // The failed save makes RunProgram return 1.
    EXPECT_EQ(riredudod::RunProgram(), 1);
    // The first box asks about the running unit, the second reports the failed save.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Sie haben die laufende Lerneinheit")));
    EXPECT_EQ(platform.messages[1].caption, QStringLiteral("Fehler!"));
}

TEST_F(MainWindowStartTest, DataFolderIsTheWorkFolderWithoutProgramFolderUnderAppData)
{
    // Without the data folder the work folder serves for both roles.
    QDir(dataFolder).removeRecursively();
    riredudod::StartUp();
    EXPECT_EQ(Canonical(FRiredudod->DataFolder()), Canonical(work));
    // Compared without Canonical: both getters return the same string.
    EXPECT_EQ(FRiredudod->DataFolder(), FRiredudod->WorkFolder());
}

TEST_F(MainWindowStartTest, ExistingProfileIsLoadedWithoutWelcome)
{
    WriteMaxProfile();
    riredudod::StartUp();

    // A valid profile loads at start: no box, and the profile window stays closed.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
    EXPECT_FALSE(FProfile->isVisible());
    // The path is relative, built as profile, then name with "__ul", then that name again with
    // ".pfl".
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__ul/Max__ul.pfl"));
    const SAVEANALYSE_STRUCT& save = FRiredudod->Engine()->analyse->save;
    EXPECT_EQ(save.profileName, "Max");
    EXPECT_EQ(save.profileDate, "01.02.2026");
    ASSERT_EQ(save.history.size(), 9u);
    // Subject 4 holds both blocks WriteMaxProfile wrote: 1 right and 2 wrong in the first, and the
    // second block's date.
    ASSERT_EQ(save.history[4].size(), 2u);
    EXPECT_EQ(save.history[4][0].right, 1);
    EXPECT_EQ(save.history[4][0].wrong, 2);
    EXPECT_EQ(save.history[4][1].date, "03.02.2026");
    // The statistics window receives the fixture's per-subject question counts.
    EXPECT_EQ(TFPStatistik::Testing::QuestionCounts(*FPStatistik), FixtureCounts);
    EXPECT_FALSE(riredudod::ShowHint(FProfile));
    // No continuation file yet.
    EXPECT_FALSE(Form().LearnContinue->isEnabled());
    // Without a continuation file the mode is catalogue order, and "seq" is written back.
    EXPECT_EQ(Main::Mode(*FRiredudod), 0);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "seq");

    // The counts are handed over once per run, whatever ticks follow.
    for (int tick = 0; tick < 7; ++tick)
        Main::Timer1Timer(*FRiredudod);
    // After seven more ticks the statistics window still holds nine counts.
    EXPECT_EQ(TFPStatistik::Testing::QuestionCounts(*FPStatistik).size(), 9u);
}

struct ModeCase {
    // The CMOD value written before the start.
    std::string cmod;
    // The mode number the window must end up with.
    int32_t mode;
    // Object name of the one mode item that must be checked.
    const char* checkedItem;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "CMOD \"" << c.cmod << "\"";
}

class ModeRestoreTest : public MainWindowStartTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeRestoreTest, CmodWithoutContinuationFile)
{
    WriteMaxProfile();
    WriteSetting(riredudod::ValueMode, GetParam().cmod);
    riredudod::StartUp();

    EXPECT_EQ(Main::Mode(*FRiredudod), GetParam().mode);
    for (QAction* item : {Form().Reihenfolge1, Form().Zufall1, Form().LearnContinue, Form().Prfung1})
        EXPECT_EQ(item->isChecked(), item->objectName() == QLatin1String(GetParam().checkedItem))
            << item->objectName().toStdString();
    // No continuation file exists, so the continue item stays disabled.
    EXPECT_FALSE(Form().LearnContinue->isEnabled());
    // No box, unlike clicking the continue item when there is no file.
    EXPECT_TRUE(platform.messages.empty());
}

// Only the exact "rnd" gives random order (mode 1); "seq", an empty value, "RND" and "cnt" without
// a file all give catalogue order (mode 0).
INSTANTIATE_TEST_SUITE_P(Modes, ModeRestoreTest,
                         ::testing::Values(ModeCase{"rnd", 1, "Zufall1"}, ModeCase{"seq", 0, "Reihenfolge1"},
                                           ModeCase{"", 0, "Reihenfolge1"}, ModeCase{"RND", 0, "Reihenfolge1"},
                                           ModeCase{"cnt", 0, "Reihenfolge1"}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return NamePart(info.param.cmod); });

TEST_F(MainWindowStartTest, ContinueModeRestoredWhenContinuationFileExists)
{
    WriteMaxProfile();
    // A first run writes the continuation file with the engine it loaded.
    riredudod::StartUp();
    // A random-order unit saved by the last run.
    FRiredudod->Engine()->StartUnit(riredudod::ModeRandomOrder, 0);
    FRiredudod->Engine()->GetQuestion(1);
    FRiredudod->Engine()->SaveProgress(FRiredudod->ProfileFile().toStdString(), 1);
    // "cnt" asks the next start to continue.
    WriteSetting(riredudod::ValueMode, "cnt");
    // The windows go; the profile, its continuation file and the settings stay on disk.
    riredudod::DestroyWindows();

    // The second start finds the file: continue item enabled and checked, mode 2, and order 1 from
    // the file gives the random label.
    riredudod::StartUp();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Form().LearnContinue->isEnabled());
    EXPECT_TRUE(Form().LearnContinue->isChecked());
    EXPECT_EQ(Main::Mode(*FRiredudod), 2);
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), 1);
    EXPECT_EQ(Form().LModus->text(), QStringLiteral("-Zufallsmodus-"));
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
}

TEST_F(MainWindowStartTest, StartPictureGoesAtTheFifthTickAfterTheProfileIsLoaded)
{
    WriteMaxProfile();
    riredudod::StartUp();
    // The splash count starts at 4; over ticks one to four it reaches 0 while the panel stays and
    // Timer1 runs, and the fifth tick hides the panel and stops Timer1.
    for (int tick = 1; tick <= 4; ++tick) {
        Main::Timer1Timer(*FRiredudod);
        EXPECT_FALSE(Form().Panel2->isHidden()) << tick;
        EXPECT_TRUE(FRiredudod->Timer1Active()) << tick;
    }
    EXPECT_EQ(Main::SplashTicks(*FRiredudod), 0);
    Main::Timer1Timer(*FRiredudod);
    EXPECT_TRUE(Form().Panel2->isHidden());
    EXPECT_FALSE(FRiredudod->Timer1Active());
}

TEST_F(MainWindowStartTest, ProfileFoundByATickStillCountsFiveTicks)
{
    riredudod::StartUp();
    ASSERT_FALSE(Main::ProfileLoaded(*FRiredudod));
    WriteMaxProfile();
    // The first tick finds and loads the profile written after StartUp.
    Main::Timer1Timer(*FRiredudod);
    ASSERT_TRUE(Main::ProfileLoaded(*FRiredudod));
    // The loading tick does not count: four more keep the panel, and only the fifth after loading,
    // the sixth in all, hides it.
    for (int tick = 0; tick < 4; ++tick)
        Main::Timer1Timer(*FRiredudod);
    EXPECT_FALSE(Form().Panel2->isHidden());
    Main::Timer1Timer(*FRiredudod);
    EXPECT_TRUE(Form().Panel2->isHidden());
}

// The paths the program writes to follow the stored name; one that could not be typed is
// reported once, and the user chooses another profile instead.
TEST_F(MainWindowStartTest, ProfileFileWithAStoredNameThatCouldNotBeTypedIsNotLoaded)
{
    WriteSetting(riredudod::ValueProfile, "Max");
    // The file stores "../x" as the profile name, which could not have been typed into the profile
    // window.
    WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("../x", "01.02.2026"));
    // The folder the stored name leads to, so that a path built from it would resolve.
    QDir().mkpath(dataFolder + QStringLiteral("/x__ul"));
    riredudod::StartUp();

    // One report naming the file; the profile stays unloaded, its name empty, and the profile
    // window opens.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Die Datei ") + ProfileFilePath(QStringLiteral("Max__ul")) +
                                             QStringLiteral(" ist beschädigt: Sie enthält keinen gültigen "
                                                            "Profil-Namen. Das Profil wird nicht geladen."));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_TRUE(FRiredudod->Engine()->analyse->save.profileName.empty());
    // Timer1 keeps running, so later ticks can pick up a new profile.
    EXPECT_TRUE(FRiredudod->Timer1Active());

    // Later ticks neither read the file again nor repeat the report.
    Main::Timer1Timer(*FRiredudod);
    FProfile->close();
    // After the profile window is closed the tick shows only the welcome box; the damaged file is
    // not reported again.
    Main::Timer1Timer(*FRiredudod);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, WelcomeText);
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));

    // Creating the profile again writes a sound file, which the next tick loads.
    TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
    // Saving in the profile window under the same name writes a new file in place of the damaged
    // one.
    TFProfile::Testing::BSaveClick(*FProfile);
    Main::Timer1Timer(*FRiredudod);
    EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
    EXPECT_EQ(FRiredudod->Engine()->analyse->save.profileName, "Max");
    EXPECT_EQ(platform.messages.size(), 3u); // the question whether to overwrite
}

// The setting names the profile folder; a name that leads out of it counts as no profile.
TEST_F(MainWindowStartTest, ProfileSettingThatLeadsOutOfTheProfileFolderIsNotFollowed)
{
    // The setting "../x" would lead out of the profile folder.
    WriteSetting(riredudod::ValueProfile, "../x");
    // Where "profile/../x__ul/../x__ul.pfl" leads.
    WriteBytes((dataFolder + QStringLiteral("/x__ul.pfl")).toStdString(), ProfileBytes("x", "01.02.2026"));
    // The folders that path passes through are created so that it would resolve.
    QDir().mkpath(dataFolder + QStringLiteral("/x__ul"));
    QDir().mkpath(dataFolder + QStringLiteral("/profile"));
    riredudod::StartUp();

    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
    // The setting is treated as absent, so the path is built from the suffix alone, as on a first
    // start.
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/__ul/__ul.pfl"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, WelcomeText);
}

TEST_F(MainWindowStartTest, UseProfileLoadsHistoryInCatalogueOrder)
{
    WriteMaxProfile();
    // Max's last unit could be continued; Eva has none.
    WriteBytes((ProfileFilePath(QStringLiteral("Max__ul")) + QLatin1Char('c')).toStdString(), "saved unit");
    WriteSetting(riredudod::ValueMode, "rnd");
    riredudod::StartUp();
    ASSERT_TRUE(Form().LearnContinue->isEnabled());
    WriteProfile(QStringLiteral("Eva__ul"), ProfileBytes("Eva", "05.03.2026"));

    // The path is relative to the data folder, in the form ProfilePath returns.
    FRiredudod->UseProfile(QStringLiteral("profile/Eva__ul/Eva__ul.pfl"));
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Eva__ul/Eva__ul.pfl"));
    EXPECT_EQ(FRiredudod->Engine()->analyse->save.profileName, "Eva");
    // Switching resets the mode to catalogue order despite the stored "rnd", and the continue item
    // follows the new profile, which has no continuation file.
    EXPECT_EQ(Main::Mode(*FRiredudod), 0);
    EXPECT_TRUE(Form().Reihenfolge1->isChecked());
    EXPECT_FALSE(Form().LearnContinue->isEnabled());
    EXPECT_EQ(TFPStatistik::Testing::QuestionCounts(*FPStatistik).size(), 9u);
}

TEST_F(MainWindowStartTest, LearningHistoryShownOnlyOnceAProfileIsLoaded)
{
    riredudod::StartUp();
    // Without a profile the handler shows nothing and leaves the main window enabled.
    FRiredudod->Lernkurve1Click();
    EXPECT_FALSE(FPStatistik->isVisible());
    EXPECT_TRUE(FRiredudod->isEnabled());

    WriteMaxProfile();
    // One tick loads the profile written after the start.
    Main::Timer1Timer(*FRiredudod);
    Form().Lernkurve1->trigger();
    EXPECT_TRUE(FPStatistik->isVisible());
    // The title ends with the loaded profile's name.
    EXPECT_EQ(FPStatistik->windowTitle(), QStringLiteral("Lernverlauf für Max"));
    EXPECT_EQ(TFPStatistik::Testing::History(*FPStatistik).size(), 9u);
    // While the history window is open the main window is disabled; closing it enables the main
    // window again.
    EXPECT_FALSE(FRiredudod->isEnabled());
    FPStatistik->close();
    EXPECT_TRUE(FRiredudod->isEnabled());
}

TEST_F(MainWindowStartTest, MissingQuestionFileIsReportedAndStartGoesOn)
{
    // Removing the file at index 3 leaves subject 3 empty while the start goes on.
    QFile::remove(work + QLatin1Char('/') + QString::fromStdString(riredudod::CatalogueFileNames("dtul")[3]));
    riredudod::StartUp();
    // The print window loads its own copy of the catalogue and reports the file as well.
    ASSERT_EQ(platform.messages.size(), 3u);
    // The first two boxes are the reports, both "Fehler!" and ending in " nicht öffnen!"; the
    // welcome box follows.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(platform.messages[i].caption, QStringLiteral("Fehler!"));
        EXPECT_TRUE(platform.messages[i].text.endsWith(QStringLiteral(" nicht öffnen!")));
    }
    EXPECT_EQ(platform.messages[2].text, WelcomeText);
    EXPECT_TRUE(FRiredudod->Engine()->data->subjects[3].empty());
}

TEST_F(MainWindowStartTest, ClosingDeletesEngineAndSettings)
{
    riredudod::StartUp();
    // Shown first so that close acts on a visible window.
    FRiredudod->show();
    FRiredudod->close();
    // Closing frees engine and settings and stops Timer1, while the window object itself stays for
    // these calls.
    EXPECT_EQ(FRiredudod->Engine(), nullptr);
    EXPECT_EQ(FRiredudod->Settings(), nullptr);
    EXPECT_FALSE(FRiredudod->Timer1Active());
}

struct ScaleCase {
    // The resolution the platform reports to the program.
    int pixelsPerInch;
    // Expected size of the central widget.
    QSize central;
    qreal clockPoints; // LTime is 20 points in the form
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.pixelsPerInch << " pixels per inch";
}

class MainWindowScaleTest : public MainWindowStartTest, public ::testing::WithParamInterface<ScaleCase> {};

// The layout follows the screen and the rule then shrinks layout and fonts alike, so at
// 120 pixels per inch the window keeps its pixel size and its texts fit as at 96.
TEST_P(MainWindowScaleTest, LayoutAndFontsScaleTogether)
{
    // Set before StartUp, which builds the layout from it.
    platform.pixelsPerInch = GetParam().pixelsPerInch;
    riredudod::StartUp();
    EXPECT_EQ(Form().centralwidget->size(), GetParam().central);
    EXPECT_EQ(Form().Panel2->width(), GetParam().central.width());
    EXPECT_DOUBLE_EQ(Form().LTime->font().pointSizeF(), GetParam().clockPoints);
}

// At 100 the layout grows by 100/96, 793 to 826 and 532 to 554, fonts unchanged; at 120 it grows
// by 1.25 and fonts shrink to 16/20 = 0.8, and 1.25 × 0.8 = 1 keeps 793 × 532; at 144 fonts go to
// 11.2/20 = 0.56 and 1.5 × 0.56 = 0.84 gives 666 × 447; at 200 the layout grows to 1652 × 1108
// with 20-point fonts.
INSTANTIATE_TEST_SUITE_P(Screens, MainWindowScaleTest,
                         ::testing::Values(ScaleCase{96, {793, 532}, 20.0}, ScaleCase{100, {826, 554}, 20.0},
                                           ScaleCase{120, {793, 532}, 16.0}, ScaleCase{144, {666, 447}, 11.2},
                                           ScaleCase{200, {1652, 1108}, 20.0}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return "ppi" + std::to_string(info.param.pixelsPerInch);
                         });

} // namespace
