// The windows when a file they open is something other than a plain file: a FIFO, a folder, a
// link that leads nowhere, a device or a socket. Each is refused at once, the way the window
// reports a file it cannot open, and nothing is created in its place.
#include "demo_fixture.h"
#include "odd_files.h"
#include "unprivileged.h"

#include "globalwindows.h"
#include "profile_testing.h"
#include "riredudodmain_testing.h"
#include "statistik_testing.h"
#include "uhelp_testing.h"
#include "umeteo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTextBrowser>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

using namespace testsupport;
using Main = TRiredudod::Testing;

namespace {

class OddFileWindowTest : public DemoWindowFixture, public ::testing::WithParamInterface<OddFile> {
protected:
    // Puts the odd file at path, making its folder first.
    void PutOddFile(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile::remove(path);
        ASSERT_TRUE(MakeOddFile(GetParam(), path.toStdString())) << path.toStdString();
    }

    bool StillThere(const QString& path) const { return StillOddFile(GetParam(), path.toStdString()); }
};

// The settings with a lock file beside them that a program which crashed while writing them
// left behind: empty and an hour old, left over by any measure.
class SettingsLockFixture {
protected:
    explicit SettingsLockFixture(const QString& settingsFolder)
        : settings(settingsFolder + QStringLiteral("/Zerezazud/Riredudod.ini")), lock(settings + QStringLiteral(".lock"))
    {
    }

    void LeaveLockFile() const
    {
        WriteBytes(lock.toStdString(), "");
        std::filesystem::last_write_time(lock.toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }

    // What the user does first after such a start: names the profile, then picks the random
    // order and the automatic next question in the menus, which store their choice.
    static void UseTheMenus()
    {
        TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
        TFProfile::Testing::BSaveClick(*FProfile);
        Main::Timer1Timer(*FRiredudod);
        ASSERT_TRUE(Main::ProfileLoaded(*FRiredudod));
        Main::Form(*FRiredudod).Zufall1->trigger();
        Main::Form(*FRiredudod).NextQAtomaticON->trigger();
        EXPECT_TRUE(Main::Form(*FRiredudod).Zufall1->isChecked());
        EXPECT_TRUE(Main::Form(*FRiredudod).NextQAtomaticON->isChecked());
    }

    const QString settings;
    const QString lock;
};

TEST_P(OddFileWindowTest, ProfileFileAtStartUpIsTakenForNoProfile)
{
    WriteSetting(riredudod::ValueProfile, "Max");
    const QString profile = ProfileFilePath(QStringLiteral("Max__ul"));
    PutOddFile(profile);
    {
        FifoWatchdog watchdog(profile.toStdString());
        riredudod::StartUp();
        EXPECT_FALSE(watchdog.Fired()) << "the start waited for the FIFO's other end";
    }
    // The welcome box and the profile window, as for a profile that is not there.
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, Main::WelcomeText());
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_TRUE(StillThere(profile));
}

TEST_P(OddFileWindowTest, ContinuationFileAtStartUpLeavesContinuingOff)
{
    WriteSetting(riredudod::ValueMode, riredudod::ModeContinue);
    const QString continuation = ProfileFilePath(QStringLiteral("Max__ul")) + QLatin1Char('c');
    PutOddFile(continuation);
    {
        FifoWatchdog watchdog(continuation.toStdString());
        StartWith(riredudod::CatalogueUltralight);
        EXPECT_FALSE(watchdog.Fired()) << "the start waited for the FIFO's other end";
    }
    EXPECT_FALSE(Main::Form(*FRiredudod).LearnContinue->isEnabled());
    EXPECT_TRUE(Main::Form(*FRiredudod).Reihenfolge1->isChecked());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(StillThere(continuation));
}

TEST_P(OddFileWindowTest, NewProfileIsNotWrittenThroughIt)
{
    WriteSetting(riredudod::ValueCatalogue, riredudod::CatalogueUltralight);
    riredudod::StartUp();
    platform.messages.clear();
    const QString blocked = ProfileFilePath(QStringLiteral("Max__ul"));
    PutOddFile(blocked);
    TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
    {
        FifoWatchdog watchdog(blocked.toStdString());
        TFProfile::Testing::BSaveClick(*FProfile);
        EXPECT_FALSE(watchdog.Fired()) << "saving waited for the FIFO's other end";
    }
    // Anything but a dangling link counts as an existing profile, and "Ja" leads to the write;
    // either way the write is refused.
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text,
              QStringLiteral("Konnte in ") + blocked + QStringLiteral(" nicht schreiben!"));
    EXPECT_EQ(platform.messages.back().caption, QStringLiteral("Fehler!"));
    EXPECT_TRUE(StillThere(blocked));
    EXPECT_EQ(QDir(QFileInfo(blocked).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot),
              QStringList{QFileInfo(blocked).fileName()});
    // The other catalogues' profiles are written all the same.
    for (const char* suffix : {"__hu", "__mo", "__tr"})
        EXPECT_EQ(ReadBytes(ProfileFilePath(QStringLiteral("Max") + QLatin1String(suffix))),
                  ProfileBytes("Max", "07.03.2026"));
    EXPECT_FALSE(Main::ProfileLoaded(*FRiredudod));
}

// The data folder's lock is taken before any profile is read: a FIFO there held the start for
// good, and a folder looked like a copy that runs for ever.
TEST_P(OddFileWindowTest, LockFileAtStartUpGivesABoxAtOnceAndTheProgramEnds)
{
    WriteSetting(riredudod::ValueProfile, "Max");
    WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.02.2026"));
    const QString lock = dataFolder + QStringLiteral("/Riredudod.lock");
    PutOddFile(lock);
    {
        FifoWatchdog watchdog(lock.toStdString());
        EXPECT_FALSE(riredudod::StartUp());
        EXPECT_FALSE(watchdog.Fired()) << "the start waited for the FIFO's other end";
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Die Sperrdatei ") + lock +
                  QStringLiteral(" ist keine gewöhnliche Datei, daher kann Riredudod den Datenordner nicht für "
                                 "sich sperren und wird beendet. Wenn kein anderes Riredudod mit diesem Datenordner "
                                 "läuft, dürfen Sie die Sperrdatei löschen; danach lässt sich das Programm wieder "
                                 "starten."));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(FRiredudod, nullptr);
    EXPECT_TRUE(StillThere(lock));
}

// The settings are read before any window shows: a FIFO there held the start for good.
TEST_P(OddFileWindowTest, SettingsFileAtStartUpGivesOneBoxAndTheRunKeepsItsSettings)
{
    const QString settings = temp.filePath(QStringLiteral("settings/Zerezazud/Riredudod.ini"));
    PutOddFile(settings);
    {
        FifoWatchdog watchdog(settings.toStdString());
        riredudod::StartUp();
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0].text,
                  QStringLiteral("Die Einstellungsdatei ") + settings +
                      QStringLiteral(" ist keine gewöhnliche Datei und kann nicht gelesen werden. Das Programm "
                                     "beginnt mit den Grundeinstellungen und speichert Änderungen nicht."));
        EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
        EXPECT_EQ(platform.messages[1].text, Main::WelcomeText());
        // The new profile's name is kept for the run, so the next tick of the start loads it.
        TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
        TFProfile::Testing::BSaveClick(*FProfile);
        Main::Timer1Timer(*FRiredudod);
        EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
        Main::Zufall1Click(*FRiredudod);
        EXPECT_FALSE(watchdog.Fired()) << "the start waited for the FIFO's other end";
    }
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(StillThere(settings));
}

// Qt's lock file beside the settings held the first settings write for good.
TEST_P(OddFileWindowTest, SettingsLockFileAtStartUpGivesOneBoxAndTheRunKeepsTheStoredSettings)
{
    WriteSetting(riredudod::ValueCatalogue, riredudod::CatalogueParamotor);
    const QString settings = temp.filePath(QStringLiteral("settings/Zerezazud/Riredudod.ini"));
    const QByteArray stored = QByteArray::fromStdString(ReadBytes(settings));
    const QString lock = settings + QStringLiteral(".lock");
    PutOddFile(lock);
    {
        FifoWatchdog watchdog(lock.toStdString());
        HangGuard guard("the start waited for the settings' lock file");
        riredudod::StartUp();
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0].text,
                  QStringLiteral("Die Sperrdatei ") + lock +
                      QStringLiteral(" der Einstellungen ist keine gewöhnliche Datei oder kann nicht gelesen und "
                                     "geschrieben werden. Das Programm arbeitet mit den gespeicherten Einstellungen "
                                     "und speichert Änderungen nicht. Wenn kein anderes Riredudod läuft, dürfen Sie "
                                     "die Sperrdatei löschen."));
        EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
        EXPECT_EQ(platform.messages[1].text, Main::WelcomeText());
        EXPECT_EQ(FRiredudod->Catalogue(), QLatin1String(riredudod::CatalogueParamotor));
        // The new profile's name is kept for the run, so the next tick of the start loads it.
        TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
        TFProfile::Testing::BSaveClick(*FProfile);
        Main::Timer1Timer(*FRiredudod);
        EXPECT_TRUE(Main::ProfileLoaded(*FRiredudod));
        EXPECT_FALSE(watchdog.Fired()) << "the start waited for the FIFO's other end";
    }
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(QByteArray::fromStdString(ReadBytes(settings)), stored);
    EXPECT_TRUE(StillThere(lock));
}

class OddRemovalLockWindowTest : public OddFileWindowTest, protected SettingsLockFixture {
protected:
    OddRemovalLockWindowTest() : SettingsLockFixture(temp.filePath(QStringLiteral("settings"))) {}
};

// Qt removes a left-over lock file only under a second lock file beside it, and waited for good
// where something other than a file stands there: the main window showed and never answered.
TEST_P(OddRemovalLockWindowTest, BesideALeftOverSettingsLockTheMenusAnswerAndStoreTheirChoice)
{
    WriteSetting(riredudod::ValueCatalogue, riredudod::CatalogueParamotor);
    LeaveLockFile();
    const QString removalLock = lock + QStringLiteral(".rmlock");
    PutOddFile(removalLock);
    {
        FifoWatchdog watchdog(removalLock.toStdString());
        HangGuard guard("the program waited for the settings' lock file");
        riredudod::StartUp();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, Main::WelcomeText());
        UseTheMenus();
        EXPECT_FALSE(watchdog.Fired()) << "the program waited for the FIFO's other end";
    }
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), riredudod::ModeRandom);
    EXPECT_EQ(ReadSetting(riredudod::ValueAuto), riredudod::AutoOn);
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Max");
    EXPECT_TRUE(StillThere(removalLock));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddRemovalLockWindowTest, ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

class SettingsLockWindowTest : public DemoWindowFixture, protected SettingsLockFixture {
protected:
    SettingsLockWindowTest() : SettingsLockFixture(temp.filePath(QStringLiteral("settings"))) {}
};

// Neither Qt nor the program may remove the left-over lock file from a settings folder that
// cannot be written, and Qt tried again for good. Root may.
TEST_F(SettingsLockWindowTest, ALeftOverLockInASettingsFolderThatCannotBeWrittenGivesOneBoxAndTheMenusAnswer)
{
    if (!RunsUnprivileged())
        return;
    WriteSetting(riredudod::ValueCatalogue, riredudod::CatalogueParamotor);
    const std::string stored = ReadBytes(settings);
    LeaveLockFile();
    const QString folder = QFileInfo(settings).path();
    // The rights come back however the test ends, so that the temporary folder can go.
    const std::shared_ptr<void> giveRightsBack(nullptr, [&](void*) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    {
        HangGuard guard("the program waited for the settings' lock file");
        riredudod::StartUp();
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0].text,
                  QStringLiteral("Die Sperrdatei ") + lock +
                      QStringLiteral(" der Einstellungen ist von einem früheren Lauf übrig geblieben und kann nicht "
                                     "entfernt werden, weil der Ordner der Einstellungen nicht beschrieben werden "
                                     "kann. Das Programm arbeitet mit den gespeicherten Einstellungen und speichert "
                                     "Änderungen nicht. Wer im Ordner der Einstellungen Dateien löschen darf, kann "
                                     "die Sperrdatei entfernen; nach einem Neustart speichert das Programm Änderungen "
                                     "wieder."));
        EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
        EXPECT_EQ(platform.messages[1].text, Main::WelcomeText());
        EXPECT_EQ(FRiredudod->Catalogue(), QLatin1String(riredudod::CatalogueParamotor));
        UseTheMenus();
    }
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(ReadBytes(settings), stored);
    EXPECT_TRUE(QFileInfo::exists(lock));
}

TEST_P(OddFileWindowTest, HelpPageOrItsPictureShowsThePageWithoutIt)
{
    StartWith(riredudod::CatalogueUltralight);
    const QString folder = dataFolder + QStringLiteral("/hilfe/");
    WriteBytes((folder + QStringLiteral("bild.htm")).toStdString(),
               "<html><body><p>Seite mit Bild</p><img src=\"bild.png\"></body></html>");
    PutOddFile(folder + QStringLiteral("bild.png"));
    PutOddFile(folder + QStringLiteral("seite.htm"));
    {
        FifoWatchdog picture((folder + QStringLiteral("bild.png")).toStdString());
        FifoWatchdog page((folder + QStringLiteral("seite.htm")).toStdString());
        QTextBrowser* browser = TFHelp::Testing::Form(*FHelp).IE;
        FHelp->show();
        FHelp->ShowHelpPage(QStringLiteral("/hilfe/bild.htm"));
        // Pictures are loaded when the page is drawn.
        browser->viewport()->grab();
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Seite mit Bild")));
        FHelp->ShowHelpPage(QStringLiteral("/hilfe/seite.htm"));
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Hilfeseite nicht gefunden")));
        EXPECT_FALSE(picture.Fired() || page.Fired()) << "the help window waited for the FIFO's other end";
    }
    EXPECT_TRUE(StillThere(folder + QStringLiteral("bild.png")));
    EXPECT_TRUE(StillThere(folder + QStringLiteral("seite.htm")));
}

TEST_P(OddFileWindowTest, AttachmentPictureIsReportedAsNotLoaded)
{
    StartWith(riredudod::CatalogueUltralight);
    const QString picture = work + QStringLiteral("/gfx/T9.jpg");
    PutOddFile(picture);
    FMeteo->show();
    {
        FifoWatchdog watchdog(picture.toStdString());
        EXPECT_FALSE(FMeteo->ShowAttachment(QStringLiteral("T9")));
        EXPECT_FALSE(watchdog.Fired()) << "the attachment window waited for the FIFO's other end";
    }
    EXPECT_FALSE(FMeteo->isVisible());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Die Anlage ") + picture + QStringLiteral(" konnte nicht geladen werden!"));
    EXPECT_TRUE(StillThere(picture));
}

TEST_P(OddFileWindowTest, ExamMarkPictureLeavesTheMarkNeutral)
{
    StartWith(riredudod::CatalogueUltralight);
    const QString mark = work + QStringLiteral("/gfx/0.bmp");
    PutOddFile(mark);
    Engine().StartUnit(riredudod::ModeExam, 0);
    {
        FifoWatchdog watchdog(mark.toStdString());
        FPStatistik->ShowExamResult();
        EXPECT_FALSE(watchdog.Fired()) << "the exam result waited for the FIFO's other end";
    }
    EXPECT_EQ(TFPStatistik::Testing::Form(*FPStatistik).IAll->pixmap().toImage(),
              QPixmap(QStringLiteral(":/pictures/mark_neutral.png")).toImage());
    EXPECT_TRUE(StillThere(mark));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileWindowTest,
                         ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

class LinkedProfileTest : public WindowFixture {};

TEST_F(LinkedProfileTest, ANewProfileOverALinkedOneIsWrittenWhereTheLinkPoints)
{
    WriteSetting(riredudod::ValueCatalogue, riredudod::CatalogueUltralight);
    riredudod::StartUp();
    platform.messages.clear();
    const QString elsewhere = temp.filePath(QStringLiteral("Profile/Max.pfl"));
    const QString profile = ProfileFilePath(QStringLiteral("Max__ul"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).path()));
    WriteBytes(elsewhere.toStdString(), ProfileBytes("Max", "01.01.2026", {{"02.01.2026", {{1, 2}}}}));
    ASSERT_TRUE(QFile::link(elsewhere, profile));

    TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
    TFProfile::Testing::BSaveClick(*FProfile);
    // Asked whether to overwrite, and answered "Ja".
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(QFileInfo(profile).symLinkTarget(), elsewhere);
    EXPECT_EQ(ReadBytes(elsewhere), ProfileBytes("Max", "07.03.2026"));
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Max__ul/Max__ul.pfl"));
}

} // namespace
