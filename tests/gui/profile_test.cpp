// The profile window: creating, listing and choosing profiles.
#include "window_fixture.h"

#include "profile_testing.h"
#include "profilename.h"
#include "qengine.h"
#include "riredudodmain_testing.h"
#include "statistik_testing.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ostream>

using namespace testsupport;
using Main = TRiredudod::Testing;
using riredudod::MessageAnswer;
using riredudod::MessageButtons;

namespace {

// Creating a profile writes one file for each of these suffixes. Each file goes in a folder named
// after the profile name plus the suffix.
const char* const Suffixes[] = {"__ul", "__hu", "__mo", "__tr"};

// The helpers drive the profile window through the same slots its buttons use. Results are then
// read back from the files and the settings on disk.
class ProfileWindowTest : public WindowFixture {
protected:
    // Static because FProfile is global. It only works after StartUp has built the windows.
    static Ui::TFProfile& Form() { return TFProfile::Testing::Form(*FProfile); }

    // Starts the program as on a first start; the welcome box is dropped from the record.
    void FirstStart(const std::string& catalogue = "dtul")
    {
        // The catalogue setting picks the suffix of the profile the main window points at. The
        // default gives __ul, "tsch" gives __tr and "ulhu" gives __hu, as the tests below show.
        WriteSetting(riredudod::ValueCatalogue, catalogue);
        riredudod::StartUp();
        // No profile is named in the settings, so exactly the welcome box appears. Asserting the
        // count catches any extra error box before the record is cleared.
        ASSERT_EQ(platform.messages.size(), 1u);
        platform.messages.clear();
    }

    // Calls the save slot directly, so the name goes through the same checks as Enter or the
    // button.
    void Create(const QString& name)
    {
        Form().EName->setText(name);
        TFProfile::Testing::BSaveClick(*FProfile);
    }

    QStringList ListedNames()
    {
        QStringList names;
        // Reads the list in its shown order. The window sorts it ignoring case and lists each name
        // once.
        for (int i = 0; i < Form().FileListBox->count(); ++i)
            names << Form().FileListBox->item(i)->text();
        return names;
    }

    QStringList ProfileFolders() const
    {
        // Only folders count, so a file standing where a folder belongs is not listed. An empty
        // result means no profile folder was made.
        return QDir(dataFolder + QStringLiteral("/profile")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Max's profile file with one unit of history; its bytes, to be found again unchanged.
    std::string WriteMaxWithHistory()
    {
        // Nine answer pairs of (2, 1) in one dated unit. The bytes are returned so later checks
        // can prove the file was not rewritten.
        const std::vector<std::pair<int32_t, int32_t>> pairs(9, {2, 1});
        const std::string history = ProfileBytes("Max", "01.01.2026", {{"02.01.2026", pairs}});
        WriteProfile(QStringLiteral("Max__ul"), history);
        return history;
    }

    // Max with history and a unit to continue, at a first start: a name that exists.
    std::string StartWithMaxAndAUnitToContinue(QString& continuation)
    {
        const std::string history = WriteMaxWithHistory();
        // The continuation file is the profile file's path with 'c' appended. It must survive
        // unless overwriting is confirmed.
        continuation = ProfileFilePath(QStringLiteral("Max__ul")) + QLatin1Char('c');
        WriteBytes(continuation.toStdString(), "old unit");
        FirstStart();
        return history;
    }
};

TEST_F(ProfileWindowTest, ConstructorFixesTheMainWindowFolders)
{
    riredudod::StartUp();
    // Compared canonically, since the current path and the work folder may name the same folder in
    // different ways.
    EXPECT_EQ(Canonical(FRiredudod->WorkFolder()), Canonical(QDir::currentPath()));
    EXPECT_EQ(FRiredudod->DataFolder(), dataFolder);
    EXPECT_EQ(FProfile->windowTitle(), QStringLiteral("Benutzer-Profil"));
    EXPECT_TRUE(FProfile->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Form().EDate->date(), QDate(2026, 3, 7));
    EXPECT_TRUE(Form().EDate->isHidden());
    EXPECT_TRUE(Form().DirectoryListBox->isHidden());
    EXPECT_EQ(Form().PageControl1->currentIndex(), 0);
}

TEST_F(ProfileWindowTest, CreatingAProfileWritesFourProfilesAndUsesTheLoadedCatalogue)
{
    FirstStart("tsch");
    // No profile folder exists yet, so all four counted afterwards were made by this one creation.
    ASSERT_FALSE(QFileInfo::exists(dataFolder + QStringLiteral("/profile")));
    Create(QStringLiteral("Max"));

    EXPECT_TRUE(platform.messages.empty());
    const std::string header = ProfileBytes("Max", "07.03.2026");
    for (const char* suffix : Suffixes) {
        const QString folder = QStringLiteral("Max") + QLatin1String(suffix);
        EXPECT_EQ(ReadBytes(ProfileFilePath(folder)), header) << suffix;
    }
    EXPECT_EQ(ProfileFolders().size(), 4);
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Max");
    // With catalogue "tsch" the main window points at the __tr file, although all four suffixes
    // were written.
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__tr/Max__tr.pfl"));
    EXPECT_EQ(FRiredudod->Engine()->analyse->save.profileName, "Max");
    EXPECT_FALSE(FProfile->isVisible());
    // Nothing was loaded at start, so the statistics window waits for the next tick.
    EXPECT_FALSE(FPStatistik->isVisible());

    // Timer1Timer is the start-up tick. Only it loads the profile named in the settings and fills
    // the statistics, here with nine question counts.
    Main::Timer1Timer(*FRiredudod);
    EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
    EXPECT_EQ(TFPStatistik::Testing::QuestionCounts(*FPStatistik).size(), 9u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ProfileWindowTest, NameIsStoredAsWindows1252)
{
    FirstStart();
    Create(QStringLiteral("Jürgen"));
    // The file stores ü as the single Windows-1252 byte 0xFC, while the settings keep the name as
    // Unicode text.
    EXPECT_EQ(ReadBytes(ProfileFilePath(QStringLiteral("Jürgen__ul"))), ProfileBytes("J\xFCrgen", "07.03.2026"));
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Jürgen");
    Main::Timer1Timer(*FRiredudod);
    EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
}

TEST_F(ProfileWindowTest, ExistingProfileIsOverwrittenOnlyAfterYes)
{
    QString continuation;
    const std::string history = StartWithMaxAndAUnitToContinue(continuation);

    // platform.answers supplies the reply to the next question box. No must leave the files, the
    // continuation and the setting untouched.
    platform.answers = {MessageAnswer::No};
    Create(QStringLiteral("Max"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Das Profil Max existiert bereits. Soll es überschrieben werden? Der bisherige "
                             "Lernverlauf geht dabei verloren."));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    // With No as the default button, a reflexive Enter keeps the profile; the next test relies on
    // this.
    EXPECT_EQ(platform.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(ReadBytes(ProfileFilePath(QStringLiteral("Max__ul"))), history);
    EXPECT_TRUE(QFileInfo::exists(continuation));
    // The missing __tr file shows that none of the four files was written before the question was
    // answered.
    EXPECT_FALSE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Max__tr"))));
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "");
    EXPECT_TRUE(FProfile->isVisible());

    platform.answers = {MessageAnswer::Yes};
    Create(QStringLiteral("Max"));
    // The second message is the same question, answered Yes this time.
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(ReadBytes(ProfileFilePath(QStringLiteral("Max__ul"))), ProfileBytes("Max", "07.03.2026"));
    EXPECT_TRUE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Max__tr"))));
    // Overwriting removes the continuation file, whose unit belonged to the history that was
    // dropped.
    EXPECT_FALSE(QFileInfo::exists(continuation));
    EXPECT_FALSE(FProfile->isVisible());
}

// Typing a name that exists and pressing Enter twice, by reflex, answers the desktop's own
// question with its default button, which keeps the profile.
TEST_F(ProfileWindowTest, EnterTwiceOnAnExistingNameKeepsItsHistory)
{
    QString continuation;
    const std::string history = StartWithMaxAndAUnitToContinue(continuation);
    // The platform now shows a real modal box rather than answering from its queue.
    platform.desktopBoxes = true;

    ASSERT_EQ(FProfile->focusWidget(), Form().EName);
    QTest::keyClicks(Form().EName, QStringLiteral("Max"));
    bool boxShown = false;
    // Queued with zero delay, so it runs inside the modal box's own event loop once the box is up.
    // It presses Return on the box's focused button, and that decides the answer.
    QTimer::singleShot(0, qApp, [&boxShown] {
        QWidget* box = QApplication::activeModalWidget();
        boxShown = box != nullptr;
        if (box)
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    // This Return saves and waits in the box until the queued call answers it.
    QTest::keyClick(Form().EName, Qt::Key_Return);

    EXPECT_TRUE(boxShown);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Das Profil Max existiert bereits.")));
    EXPECT_EQ(ReadBytes(ProfileFilePath(QStringLiteral("Max__ul"))), history);
    EXPECT_TRUE(QFileInfo::exists(continuation));
    EXPECT_FALSE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Max__tr"))));
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "");
    EXPECT_TRUE(FProfile->isVisible());
}

TEST_F(ProfileWindowTest, NameOfBlanksOnlyIsAccepted)
{
    FirstStart();
    Create(QStringLiteral("  "));
    EXPECT_TRUE(platform.messages.empty());
    for (const char* suffix : Suffixes)
        EXPECT_TRUE(QFileInfo::exists(ProfileFilePath(QStringLiteral("  ") + QLatin1String(suffix)))) << suffix;
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "  ");
}

TEST_F(ProfileWindowTest, NameFieldHasTheFocusAndEnterSaves)
{
    FirstStart();
    EXPECT_EQ(FProfile->focusWidget(), Form().EName);
    QTest::keyClicks(Form().EName, QStringLiteral("Max"));
    QTest::keyClick(Form().EName, Qt::Key_Return);
    EXPECT_TRUE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Max__ul"))));
    EXPECT_FALSE(FProfile->isVisible());

    // Enter in the date field saves too; on a focused button it presses that button.
    FProfile->show();
    // After show the focus is back in the name field, not on the button used last.
    EXPECT_EQ(FProfile->focusWidget(), Form().EName);
    Form().EName->setText(QStringLiteral("Eva"));
    Form().BCancel->setFocus();
    // Enter on the focused Cancel button presses Cancel, so nothing is created even though a name
    // is in the field.
    QTest::keyClick(Form().BCancel, Qt::Key_Enter);
    EXPECT_FALSE(FProfile->isVisible());
    EXPECT_FALSE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Eva__ul"))));

    FProfile->show();
    Form().EName->setText(QStringLiteral("Eva"));
    // The date field does not consume Enter, so it reaches the window's save action.
    QTest::keyClick(Form().EDate, Qt::Key_Enter);
    EXPECT_TRUE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Eva__ul"))));
    EXPECT_TRUE(platform.messages.empty());
}

// On the load page Enter loads the chosen profile, whatever name is left in the other page's
// field: an empty one, a new one or one that exists. It never creates or overwrites a profile.
TEST_F(ProfileWindowTest, EnterOnTheLoadPageLoadsTheChosenProfile)
{
    const std::string maxHistory = WriteMaxWithHistory();
    WriteProfile(QStringLiteral("Eva__ul"), ProfileBytes("Eva", "02.01.2026"));
    FirstStart();

    // Each pass loads Eva, and the loop's last line switches back to Max, so the next load is a
    // real change. The three field contents are empty, new and existing.
    for (const QString& leftInField : {QString(), QStringLiteral("Otto"), QStringLiteral("Max")}) {
        SCOPED_TRACE(leftInField.toStdString());
        FProfile->show();
        Form().EName->setText(leftInField);
        Form().PageControl1->setCurrentWidget(Form().TabSheet2);
        // Names come from the folders, sorted ignoring case, so row 0 is Eva.
        ASSERT_EQ(ListedNames(), (QStringList{"Eva", "Max"}));
        Form().FileListBox->setCurrentRow(0);
        Form().FileListBox->setFocus();
        QTest::keyClick(Form().FileListBox, Qt::Key_Return);

        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(FProfile->isVisible());
        EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Eva__ul/Eva__ul.pfl"));
        EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Eva");
        // Still exactly two folders: neither the new nor the existing name in the field was
        // created, and Max's history bytes are unchanged.
        EXPECT_EQ(ProfileFolders(), (QStringList{"Eva__ul", "Max__ul"}));
        EXPECT_EQ(ReadBytes(ProfileFilePath(QStringLiteral("Max__ul"))), maxHistory);
        FRiredudod->UseProfile(QStringLiteral("profile/Max__ul/Max__ul.pfl"));
    }

    // A focused button takes Enter itself: "Abbrechen" only closes.
    FProfile->show();
    Form().PageControl1->setCurrentWidget(Form().TabSheet2);
    Form().FileListBox->setCurrentRow(0);
    Form().BCancel->setFocus();
    QTest::keyClick(Form().BCancel, Qt::Key_Enter);
    EXPECT_FALSE(FProfile->isVisible());
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__ul/Max__ul.pfl"));
    EXPECT_TRUE(platform.messages.empty());
}

// The window opens on the page it was closed on; the focus goes to that page's field, never
// to the hidden one of the other page.
TEST_F(ProfileWindowTest, ShownAgainOnTheLoadPageTheListHasTheFocus)
{
    WriteProfile(QStringLiteral("Eva__ul"), ProfileBytes("Eva", "02.01.2026"));
    WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.01.2026"));
    FirstStart();
    // The page current at close is the page the window reopens on.
    Form().PageControl1->setCurrentWidget(Form().TabSheet2);
    FProfile->close();

    FProfile->show();
    EXPECT_EQ(FProfile->focusWidget(), Form().FileListBox);
    QTest::keyClick(Form().FileListBox, Qt::Key_Down);
    QTest::keyClick(Form().FileListBox, Qt::Key_Down);
    // Return loads whichever row the arrow keys reached, which here is Max.
    QTest::keyClick(Form().FileListBox, Qt::Key_Return);
    EXPECT_FALSE(FProfile->isVisible());
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__ul/Max__ul.pfl"));

    Form().PageControl1->setCurrentWidget(Form().TabSheet1);
    FProfile->show();
    EXPECT_EQ(FProfile->focusWidget(), Form().EName);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ProfileWindowTest, UnwritableSettingsGiveOneMessagePerAction)
{
    FirstStart();
    // A folder below a regular file cannot be created, not even by root.
    const QString blocker = temp.filePath(QStringLiteral("blocker"));
    // An empty regular file. The settings path is then pointed beneath it, where no folder can be
    // made.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Redirects Qt's user-scope INI settings beneath the file, so every later settings write
    // fails.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + QStringLiteral("/settings"));
    const QString cannotWrite =
        QStringLiteral("Konnte in ") + blocker + QStringLiteral("/settings/Zerezazud/Riredudod.ini nicht schreiben!");

    // Creating a profile stores the profile name four times and the mode once.
    Create(QStringLiteral("Max"));
    // Five writes fail during the creation, but only one message is shown for the action, and the
    // profile files are still written.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, cannotWrite);
    EXPECT_TRUE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Max__ul"))));

    // The next action is told again.
    QCoreApplication::processEvents();
    // Choosing the random order stores the mode, which is a new action and gets its own message.
    Main::Zufall1Click(*FRiredudod);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, cannotWrite);
}

// One rejected case: label names the test instance, name is what is typed, message is the exact
// error expected.
struct RejectedName {
    const char* label;
    QString name;
    QString message;
};

// GoogleTest prints parameters with this. Characters below 0x20 become \xNN, so a tab shows as
// \x09 and NUL as \x00 instead of being invisible in the output.
void PrintTo(const RejectedName& c, std::ostream* os)
{
    QString shown;
    for (const QChar ch : c.name)
        shown += ch.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')) : QString(ch);
    *os << c.label << ": \"" << shown.toStdString() << '"';
}

// Runs NothingIsWritten once for each RejectedName on a fresh first start.
class RejectedNameTest : public ProfileWindowTest, public ::testing::WithParamInterface<RejectedName> {};

TEST_P(RejectedNameTest, NothingIsWritten)
{
    FirstStart();
    Create(GetParam().name);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(platform.messages[0].text, GetParam().message);
    // No folder at all, because the name is checked before any of the four files is written.
    EXPECT_TRUE(ProfileFolders().isEmpty());
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "");
    // The window stays open for another name.
    EXPECT_TRUE(FProfile->isVisible());
}

const QString NoName = QStringLiteral("Bitte Geben Sie einen Profil-Namen ein !");
const QString BadCharacter = QStringLiteral(
    "Der Profil-Name darf keine Steuerzeichen und keines der Zeichen \\ / : * ? \" < > | enthalten.");
const QString DotName = QStringLiteral("Der Profil-Name darf nicht \".\" oder \"..\" lauten.");
const QString NotStorable = QStringLiteral("Der Profil-Name enthält Zeichen, die nicht gespeichert werden können. "
                                           "Bitte verwenden Sie nur Buchstaben, Ziffern und übliche Satzzeichen.");

// Eighty characters is one over the limit; 79 is accepted in ProfileNameProblem below. The NUL
// case builds the name from QChars because a string literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Names, RejectedNameTest,
    ::testing::Values(RejectedName{"empty", QString(), NoName},
                      RejectedName{"slash", QStringLiteral("a/b"), BadCharacter},
                      RejectedName{"backslash", QStringLiteral("a\\b"), BadCharacter},
                      RejectedName{"questionMark", QStringLiteral("Max?"), BadCharacter},
                      RejectedName{"tab", QStringLiteral("Tab\there"), BadCharacter},
                      RejectedName{"nul", QString(QChar(u'A')) + QChar(u'\0'), BadCharacter},
                      RejectedName{"dotDot", QStringLiteral(".."), DotName},
                      RejectedName{"dot", QStringLiteral("."), DotName},
                      RejectedName{"notWindows1252", QStringLiteral("Ωmega"), NotStorable},
                      RejectedName{"80characters", QString(80, QChar(u'x')),
                                   QStringLiteral("Der Profil-Name ist zu lang. Bitte verwenden Sie höchstens 79 "
                                                  "Zeichen.")}),
    [](const ::testing::TestParamInfo<RejectedName>& info) { return std::string(info.param.label); });

// An empty result from ProfileNameProblem means the name is accepted. This is checked directly,
// without any window.
TEST(ProfileNameProblem, AcceptsOrdinaryNames)
{
    for (const QString& name : {QStringLiteral("Max"), QStringLiteral("Max Mustermann"), QStringLiteral(" Anna"),
                                QStringLiteral("Zoë-Ölß"), QStringLiteral("€uro"), QStringLiteral("a.b"),
                                QString(79, QChar(u'x')), QString(79, QChar(0x20AC))})
        EXPECT_TRUE(riredudod::ProfileNameProblem(name.toStdString()).empty()) << name.toStdString();
}

TEST_F(ProfileWindowTest, FileThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    FirstStart();
    // A file where the folder Max__hu belongs.
    QDir().mkpath(dataFolder + QStringLiteral("/profile"));
    // A plain file named like the __hu folder blocks that folder only. The other three files are
    // still written.
    WriteBytes((dataFolder + QStringLiteral("/profile/Max__hu")).toStdString(), "x");
    Create(QStringLiteral("Max"));

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Konnte in ") + ProfileFilePath(QStringLiteral("Max__hu")) + QStringLiteral(" nicht schreiben!"));
    for (const char* suffix : {"__ul", "__mo", "__tr"})
        EXPECT_TRUE(QFileInfo::exists(ProfileFilePath(QStringLiteral("Max") + QLatin1String(suffix)))) << suffix;
    // The setting is stored and the window closes even though one file failed.
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Max");
    EXPECT_FALSE(FProfile->isVisible());
}

TEST_F(ProfileWindowTest, ListShowsEachProfileOnceSortedIgnoringCase)
{
    // Seven folders, including "plain" without a suffix and Max under two suffixes. The names list
    // shows five: "plain" is left out and Max appears once.
    for (const char* folder : {"Max__ul", "Max__tr", "anna__hu", "Zed__mo", "plain", "Bob__ul", "Özlem__ul"})
        QDir().mkpath(dataFolder + QStringLiteral("/profile/") + QString::fromUtf8(folder));
    FirstStart();
    FProfile->hide();
    FProfile->show();
    EXPECT_EQ(ListedNames(), (QStringList{"anna", "Bob", "Max", "Özlem", "Zed"}));
    // The hidden directory list keeps every folder, all seven.
    EXPECT_EQ(Form().DirectoryListBox->count(), 7);
}

// At the first start a profile without a file for the loaded catalogue is reported and not
// taken: the profile window stays for another choice, and no tick brings the welcome box back.
TEST_F(ProfileWindowTest, ChoosingAProfileOfAnotherCatalogueReportsTheMissingFile)
{
    QDir().mkpath(dataFolder + QStringLiteral("/profile/Anna__ul"));
    // The hu catalogue is loaded, and Anna only has an __ul folder, so there is no file to open.
    FirstStart("ulhu");
    // Kept to show that the failed choice leaves the main window's profile path as it was.
    const QString noProfile = Main::ProfilePath(*FRiredudod);
    Form().FileListBox->setCurrentRow(0);
    Form().BLoad->click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Konnte ") + ProfileFilePath(QStringLiteral("Anna__hu")) +
                                             QStringLiteral(" nicht öffnen!"));
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "");
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), noProfile);
    EXPECT_TRUE(FProfile->isVisible());
    // Three start-up ticks must neither load a profile nor bring the welcome box back.
    for (int tick = 0; tick < 3; ++tick)
        Main::Timer1Timer(*FRiredudod);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
    // The failed choice creates no folder for the missing catalogue.
    EXPECT_FALSE(QFileInfo::exists(dataFolder + QStringLiteral("/profile/Anna__hu")));

    // Another profile chosen then is loaded by the next tick.
    WriteProfile(QStringLiteral("Eva__hu"), ProfileBytes("Eva", "02.01.2026"));
    FProfile->hide();
    // Shown again so the list includes the folder just written. Row 1 is then Eva, after Anna.
    FProfile->show();
    Form().FileListBox->setCurrentRow(1);
    Form().BLoad->click();
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Eva");
    EXPECT_FALSE(FProfile->isVisible());
    Main::Timer1Timer(*FRiredudod);
    EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Eva__hu/Eva__hu.pfl"));
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(ProfileWindowTest, LoadWithoutSelectionOnlyCloses)
{
    QDir().mkpath(dataFolder + QStringLiteral("/profile/Anna__ul"));
    FirstStart();
    // No row is selected, so load only closes, without a message or a setting.
    TFProfile::Testing::BLoadClick(*FProfile);
    EXPECT_FALSE(FProfile->isVisible());
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ProfileWindowTest, ProfileChosenWhileOneIsLoadedShowsItsHistory)
{
    WriteSetting(riredudod::ValueProfile, "Max");
    WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.01.2026"));
    WriteProfile(QStringLiteral("Eva__ul"), ProfileBytes("Eva", "02.01.2026"));
    riredudod::StartUp();
    // A profile was loaded at start, so choosing another shows its history at once instead of
    // waiting for a tick.
    ASSERT_TRUE(Main::ProfileLoaded(*FRiredudod));

    FProfile->show();
    ASSERT_EQ(ListedNames(), (QStringList{"Eva", "Max"}));
    Form().FileListBox->setCurrentRow(0);
    TFProfile::Testing::BLoadClick(*FProfile);
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Eva__ul/Eva__ul.pfl"));
    EXPECT_TRUE(FPStatistik->isVisible());
    EXPECT_EQ(FPStatistik->windowTitle(), QStringLiteral("Lernverlauf für Eva"));
    // The main window stays disabled while the statistics window shows.
    EXPECT_FALSE(FRiredudod->isEnabled());
    EXPECT_EQ(TFPStatistik::Testing::QuestionCounts(*FPStatistik).size(), 9u);
}

TEST_F(ProfileWindowTest, ProfileCreatedWhileOneIsLoadedIsShownOnce)
{
    WriteSetting(riredudod::ValueProfile, "Max");
    WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.01.2026"));
    riredudod::StartUp();
    FProfile->show();
    Create(QStringLiteral("Eva"));
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Eva__ul/Eva__ul.pfl"));
    EXPECT_TRUE(FPStatistik->isVisible());
    // The new profile is loaded at once and its history shown, since one was already loaded.
    EXPECT_EQ(TFPStatistik::Testing::ProfileName(*FPStatistik), "Eva");
    EXPECT_FALSE(FProfile->isVisible());
}

// A running unit belongs to the profile it started with: switching under it would write its
// results into another profile, and an exam would go on as a learning unit.
class ProfileDuringUnitTest : public ProfileWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProfileDuringUnitTest, NeitherLoadNorCreateSwitchesTheProfile)
{
    WriteSetting(riredudod::ValueProfile, "Max");
    WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.01.2026"));
    WriteProfile(QStringLiteral("Eva__ul"), ProfileBytes("Eva", "02.01.2026"));
    riredudod::StartUp();
    const bool exam = GetParam();
    // With the parameter true, the exam menu item is clicked first, so the unit started is an
    // exam.
    if (exam)
        Main::Prfung1Click(*FRiredudod);
    // GOClick starts the unit here; the same click stops it further down.
    Main::GOClick(*FRiredudod);
    ASSERT_TRUE(FRiredudod->UnitRunning());
    const int32_t mode = Main::Mode(*FRiredudod);
    // Mode and path are kept to prove that neither the refused load nor the refused create changes
    // them.
    const QString path = Main::ProfilePath(*FRiredudod);
    platform.messages.clear();

    FProfile->show();
    Form().FileListBox->setCurrentRow(0);
    TFProfile::Testing::BLoadClick(*FProfile);
    Create(QStringLiteral("Otto"));

    EXPECT_EQ(Main::ProfilePath(*FRiredudod), path);
    EXPECT_EQ(Main::Mode(*FRiredudod), mode);
    EXPECT_TRUE(FRiredudod->UnitRunning());
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Max");
    EXPECT_FALSE(ProfileFolders().contains(QStringLiteral("Otto__ul")));
    // Two refusals, one for the load and one for the create; the first is checked word for word.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Bitte beenden Sie zuerst die laufende Lerneinheit."));
    EXPECT_FALSE(FPStatistik->isVisible());

    // After the stop the profile can be changed again.
    Main::GOClick(*FRiredudod);
    FPStatistik->close();
    FProfile->show();
    Form().FileListBox->setCurrentRow(0);
    TFProfile::Testing::BLoadClick(*FProfile);
    // Row 0 is Eva, and with the unit stopped the load now succeeds.
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Eva__ul/Eva__ul.pfl"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileDuringUnitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances LearningUnit and Exam in the test output.
                             return std::string(info.param ? "Exam" : "LearningUnit");
                         });

TEST_F(ProfileWindowTest, CancelClosesAndShowsTheMainWindow)
{
    FirstStart();
    // Cancel at a first start leaves no profile chosen, yet the main window still shows.
    TFProfile::Testing::BCancelClick(*FProfile);
    EXPECT_FALSE(FProfile->isVisible());
    EXPECT_TRUE(FRiredudod->isVisible());
}

} // namespace
