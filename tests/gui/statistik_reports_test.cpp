// The reports written when the result view of the statistics window is closed.
#include "statistik_fixture.h"

#include "odd_files.h"
#include "profile_testing.h"
#include "riredudodmain_testing.h"
#include "unrtf.h"
#include "word_processor_rtf.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>

#include <ostream>

using namespace testsupport;
using Main = TRiredudod::Testing;

namespace {

// Runs learning units and exams through the engine and the main window, then checks the RTF
// reports written when the result view closes.
class StatistikReportsTest : public StatistikFixture {
protected:
    // Both report names are built from the profile name and sit in the folder of the loaded
    // profile.
    QString LearningReport() const { return ReportFolder() + QStringLiteral("Anna-Lernverlauf.rtf"); }
    QString ExamReport() const { return ReportFolder() + QStringLiteral("Anna-Prüfung.rtf"); }

    void LearningUnit(int32_t technikRight, int32_t technikWrong)
    {
        Engine().StartUnit(riredudod::ModeCatalogueOrder, 0);
        // lookUps = 1 makes the first Technik answer a looked-up one, which the report counts
        // under Erfragt, so LearningUnit(2, 1) yields the row "Technik 2 1 1 3".
        Answer(1, technikRight, technikWrong, 1);
        EndUnit(false);
        // The main window is back in a learning mode, or any other, by the time the user closes.
        Main::Prfung1Click(*FRiredudod);
    }

    void Exam(bool answerAll)
    {
        Engine().StartUnit(riredudod::ModeExam, 0);
        if (answerAll) {
            // Each subject from 1 on gets exactly its exam quota right; subject 0, Flugfunk, with
            // its key-less questions, is left unanswered.
            for (int32_t s = 1; s < riredudod::SubjectCount; ++s)
                Answer(s, Engine().ExamQuota(s, ExamCounts[static_cast<std::size_t>(s)]), 0);
        }
        EndUnit(true);
        // Puts the main window into another mode before the user closes, as Prfung1Click does
        // after a learning unit.
        Main::Reihenfolge1Click(*FRiredudod);
    }

    bool ClosedAfterReport()
    {
        // A closed result view also hides the profile window and re-enables the main window, which
        // stays disabled while a result is shown.
        return !FPStatistik->isVisible() && FRiredudod->isEnabled() && Form().ExamBox->isHidden() &&
               !FProfile->isVisible();
    }

    bool StillShowingTheResult()
    {
        return FPStatistik->isVisible() && !Form().ExamBox->isHidden() && !FRiredudod->isEnabled();
    }
};

TEST_F(StatistikReportsTest, LearningReportGainsOneBlockPerUnitInOrder)
{
    LearningUnit(2, 1);
    FProfile->show();
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_FALSE(QFile::exists(ExamReport()));
    // Kept as bytes so the second save can be compared with it up to its closing brace.
    const QByteArray first = ReadBytes(LearningReport()).c_str();
    EXPECT_TRUE(first.contains("\\tx")) << "the block's own tab stops, which line its columns up";
    QString text = UnrtfText(LearningReport());
    EXPECT_EQ(text.count(QStringLiteral("Datum:")), 1) << text.toStdString();
    // Date and time come from platform.now, not from the history date that EndUnit appends: the
    // second block shows 08.03.2026 18:30:00, although EndUnit still passes 07.03.2026.
    EXPECT_TRUE(text.contains(QStringLiteral("Datum: 07.03.2026 Zeit: 09:05:03 Uhr Richtig Falsch Erfragt Gesamt "
                                             "Flugfunk 0 0 0 0 Technik 2 1 1 3 Pyrotechnik 0 0 0 0")))
        << text.toStdString();
    // M.Leistung. is one of the nine subject rows; the Summe row after the dashes repeats the only
    // subject with answers.
    EXPECT_TRUE(text.contains(QStringLiteral("M.Leistung. 0 0 0 0 ------------------ ------- ------ ------ ------ "
                                             "Summe 2 1 1 3")))
        << text.toStdString();

    platform.now = QDateTime(QDate(2026, 3, 8), QTime(18, 30, 0));
    LearningUnit(5, 0);
    // The menu's Beenden writes the report just as the close button does.
    Form().MBeenden->trigger();
    EXPECT_TRUE(ClosedAfterReport());
    const std::string second = ReadBytes(LearningReport());
    // The later unit is appended: the new file starts with every byte of the first one up to that
    // file's final brace, so the new block goes in before it.
    EXPECT_EQ(second.substr(0, static_cast<std::size_t>(first.lastIndexOf('}'))),
              first.left(first.lastIndexOf('}')).toStdString());
    text = UnrtfText(LearningReport());
    EXPECT_EQ(text.count(QStringLiteral("Datum:")), 2);
    const qsizetype one = text.indexOf(QStringLiteral("Datum: 07.03.2026"));
    const qsizetype two = text.indexOf(QStringLiteral("Datum: 08.03.2026 Zeit: 18:30:00 Uhr"));
    EXPECT_TRUE(one >= 0 && one < two) << text.toStdString();
    // The second block, searched only from its own date on, shows 5 right, none wrong, the one
    // look-up and 5 in all.
    EXPECT_TRUE(text.mid(two).contains(QStringLiteral("Technik 5 0 1 5")));
}

TEST_F(StatistikReportsTest, ExamReportHoldsTheLastExamOnly)
{
    Exam(false);
    Form().MBeenden->trigger();
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_TRUE(UnrtfText(ExamReport()).contains(QStringLiteral("leider nicht bestanden")));

    // A second exam replaces the exam report instead of being appended, so the earlier failure
    // text is gone.
    Exam(true);
    const QString shown = Form().ExamOutput->toPlainText();
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    const QString text = UnrtfText(ExamReport());
    EXPECT_FALSE(text.contains(QStringLiteral("leider")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sie hätten die Prüfung bestanden ! Gratulation !"))) << text.toStdString();
    // All of the text the window showed, the rules included.
    EXPECT_TRUE(text.endsWith(shown.simplified().right(60))) << text.toStdString();
    // Writing the report leaves the text shown in the window unchanged.
    EXPECT_EQ(Form().ExamOutput->toPlainText(), shown);
    // Exams add nothing to the learning report.
    EXPECT_FALSE(QFile::exists(LearningReport()));
}

TEST_F(StatistikReportsTest, AReportThatCannotBeOpenedKeepsTheResultViewUntilItCan)
{
    // A folder in the report's place cannot be opened for appending, not even by root.
    ASSERT_TRUE(QDir().mkpath(LearningReport()));
    LearningUnit(2, 1);
    FProfile->show();
    Form().BClose->click();
    // The failed open shows one message and keeps the result view, the disabled main window and
    // the profile window, so the user can free the file and try again.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Speichern ist nicht möglich. Biete schließen Sie erst die Datei : Anna-Lernverlauf.rtf"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler !"));
    EXPECT_EQ(platform.messages[0].buttons, riredudod::MessageButtons::Ok);
    EXPECT_TRUE(StillShowingTheResult());
    EXPECT_TRUE(FProfile->isVisible());

    ASSERT_TRUE(QDir(LearningReport()).removeRecursively());
    // Once the path is free, the same button writes the report and closes the view.
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_TRUE(UnrtfText(LearningReport()).contains(QStringLiteral("Technik 2 1 1 3")));
}

TEST_F(StatistikReportsTest, AReportSavedByAWordProcessorKeepsItsContent)
{
    // The report already exists as a word processor document; the new block goes in before its
    // last brace, so every earlier byte remains, notes and second line included, and the notes
    // come before the block.
    WriteBytes(LearningReport().toStdString(), WordProcessorDocument);
    LearningUnit(2, 1);
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    const std::string saved = ReadBytes(LearningReport());
    const std::size_t end = WordProcessorDocument.rfind('}');
    EXPECT_EQ(saved.substr(0, end), WordProcessorDocument.substr(0, end));
    const QString text = UnrtfText(LearningReport());
    const qsizetype notes = text.indexOf(QStringLiteral("Meine Notizen zum Lernverlauf"));
    const qsizetype block = text.indexOf(QStringLiteral("Datum: 07.03.2026 Zeit: 09:05:03 Uhr"));
    EXPECT_TRUE(notes >= 0 && notes < block) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zweite Zeile")));
}

TEST_F(StatistikReportsTest, AReportThatIsNoRtfDocumentIsLeftAloneAndTheViewCloses)
{
    // No later "Beenden" could write it, so the message must not hold the result view.
    WriteBytes(LearningReport().toStdString(), "Meine Notizen\n");
    LearningUnit(2, 1);
    FProfile->show();
    Form().BClose->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Die Datei Anna-Lernverlauf.rtf ist kein RTF-Dokument. Sie "
                                                        "bleibt unverändert, der Bericht wird nicht gespeichert."));
    // The file is not touched, and the view still closes after the one message.
    EXPECT_EQ(ReadBytes(LearningReport()), "Meine Notizen\n");
    EXPECT_TRUE(ClosedAfterReport());

    // The same through the menu.
    LearningUnit(2, 1);
    Form().MBeenden->trigger();
    // The second attempt shows the message again and also writes nothing.
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_EQ(ReadBytes(LearningReport()), "Meine Notizen\n");
}

TEST_F(StatistikReportsTest, AProfileChosenWhileTheResultIsShownDoesNotTakeItsReport)
{
    LearningUnit(2, 1);
    // The profile window, reached through "Neues Profil", loads another profile and shows it here.
    WriteProfile(QStringLiteral("Bert__ul"), ProfileBytes("Bert", "05.03.2026"));
    // Switches the main window to Bert while Anna's result view is still open.
    FRiredudod->UseProfile(QStringLiteral("profile/Bert__ul/Bert__ul.pfl"));
    FRiredudod->Lernkurve1Click();
    EXPECT_EQ(FPStatistik->windowTitle(), QStringLiteral("Lernverlauf für Bert"));
    // The result view stays open across the switch.
    EXPECT_FALSE(Form().ExamBox->isHidden());
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    // The report goes to the profile that ran the unit, Anna, and Bert's folder gets none.
    EXPECT_TRUE(UnrtfText(LearningReport()).contains(QStringLiteral("Technik 2 1 1 3")));
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("/profile/Bert__ul/Bert-Lernverlauf.rtf")));
}

// A copied profile folder still holds the name of the profile it was copied from; its reports
// stay in its own folder instead of going into that other profile's.
TEST_F(StatistikReportsTest, ReportsGoIntoTheFolderOfTheLoadedProfile)
{
    WriteProfile(QStringLiteral("Kopie__ul"), ProfileBytes("Anna", "05.03.2026"));
    ASSERT_TRUE(FRiredudod->UseProfile(QStringLiteral("profile/Kopie__ul/Kopie__ul.pfl")));
    LearningUnit(2, 1);
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    // The file name uses the stored profile name, Anna, but the file lies in the Kopie__ul folder
    // that the profile was loaded from.
    const QString copied = dataFolder + QStringLiteral("/profile/Kopie__ul/Anna-Lernverlauf.rtf");
    EXPECT_TRUE(UnrtfText(copied).contains(QStringLiteral("Technik 2 1 1 3")));
    EXPECT_FALSE(QFile::exists(LearningReport()));
}

TEST_F(StatistikReportsTest, AProfileWhoseStoredNameLeadsOutIsRefusedAndNothingIsWrittenOutside)
{
    // Stored as a profile name, "../x" would lead out of the profile folder once joined into a
    // path.
    WriteProfile(QStringLiteral("Evil__ul"), ProfileBytes("../x", "05.03.2026"));
    // The folder the stored name leads through, so that a path built from it would resolve.
    QDir().mkpath(dataFolder + QStringLiteral("/x__ul"));
    FProfile->show();
    const QList<QListWidgetItem*> evil =
        TFProfile::Testing::Form(*FProfile).FileListBox->findItems(QStringLiteral("Evil"), Qt::MatchExactly);
    ASSERT_EQ(evil.size(), 1);
    TFProfile::Testing::Form(*FProfile).FileListBox->setCurrentItem(evil.first());
    // Loading is refused as a damaged profile; the current profile, its path, the saved setting
    // and the open profile window all stay as they were.
    TFProfile::Testing::BLoadClick(*FProfile);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("Evil__ul.pfl ist beschädigt")))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Anna__ul/Anna__ul.pfl"));
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Anna");
    EXPECT_TRUE(FProfile->isVisible());

    LearningUnit(2, 1);
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_TRUE(UnrtfText(LearningReport()).contains(QStringLiteral("Technik 2 1 1 3")));
    // Neither place that a path built from "../x" could reach gets a report.
    EXPECT_FALSE(QFile::exists(appData + QStringLiteral("/x-Lernverlauf.rtf")));
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("/x-Lernverlauf.rtf")));
}

// A profile listed by a folder but without a profile file for the loaded catalogue: its own
// folder is empty, or only a folder of another catalogue exists. Choosing it is reported and
// loads nothing; the profile in use goes on with its history and writes into its own folder.
struct UnopenableProfile {
    // Names the case in test output and in the generated test names.
    const char* label;
    // Folder created under profile/ that holds no profile file for the ul catalogue.
    const char* folder;
};

// Lets gtest print a case by its label instead of by its raw bytes.
void PrintTo(const UnopenableProfile& c, std::ostream* os)
{
    *os << c.label;
}

class UnopenableProfileTest : public StatistikReportsTest, public ::testing::WithParamInterface<UnopenableProfile> {
protected:
    // One history block of 3 right and 1 wrong per subject, so the loaded profile has history that
    // a wrong load would lose.
    UnopenableProfileTest() { history = {{"02.03.2026", std::vector<std::pair<int32_t, int32_t>>(9, {3, 1})}}; }

    // Every file below the profile folder, relative to it.
    QStringList ProfileFiles() const
    {
        const QDir root(dataFolder + QStringLiteral("/profile"));
        QStringList files;
        // Each entry of FolderContents comes with its bytes; only the paths are kept, made
        // relative to profile/ and sorted so the comparison does not depend on listing order.
        for (const auto& [path, bytes] : FolderContents(root.path()))
            files << root.relativeFilePath(path);
        files.sort();
        return files;
    }
};

TEST_P(UnopenableProfileTest, IsNotLoadedAndNothingIsWrittenUnderIt)
{
    // Creates only the folder, so Bob is listed but has no Bob__ul.pfl.
    QDir().mkpath(dataFolder + QStringLiteral("/profile/") + QLatin1String(GetParam().folder));
    const std::string annaFile = ReadBytes(ProfileFilePath(QStringLiteral("Anna__ul")));
    ASSERT_EQ(Engine().analyse->save.history[0].size(), 1u);

    Ui::TFProfile& profileForm = TFProfile::Testing::Form(*FProfile);
    FProfile->show();
    // Bob is listed in both cases, even when its only folder belongs to another catalogue.
    const QList<QListWidgetItem*> bob = profileForm.FileListBox->findItems(QStringLiteral("Bob"), Qt::MatchExactly);
    ASSERT_EQ(bob.size(), 1);
    profileForm.FileListBox->setCurrentItem(bob.first());
    profileForm.BLoad->click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    // The message names the ul profile file even when only Bob__hu exists, since that is the file
    // the loaded catalogue needs.
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Konnte ") + ProfileFilePath(QStringLiteral("Bob__ul")) + QStringLiteral(" nicht öffnen!"));
    EXPECT_EQ(Main::ProfilePath(*FRiredudod), QStringLiteral("profile/Anna__ul/Anna__ul.pfl"));
    EXPECT_EQ(Engine().analyse->save.profileName, "Anna");
    EXPECT_EQ(Engine().analyse->save.history[0].size(), 1u);
    EXPECT_EQ(ReadSetting(riredudod::ValueProfile), "Anna");
    EXPECT_TRUE(FProfile->isVisible());
    EXPECT_FALSE(FPStatistik->isVisible());

    // The user gives up and learns on: a unit, "Stop !" and "Beenden".
    profileForm.BCancel->click();
    Ui::TRiredudod& main = Main::Form(*FRiredudod);
    main.GO->click();
    ASSERT_TRUE(FRiredudod->UnitRunning());
    main.AwA->setChecked(true);
    main.GO->click();
    ASSERT_TRUE(FPStatistik->isVisible());
    EXPECT_EQ(FPStatistik->windowTitle(), QStringLiteral("Lernverlauf für Anna"));
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    // No second message appears: the refused load left nothing that blocks the report.
    EXPECT_EQ(platform.messages.size(), 1u);
    // The unit was added to Anna's history, which now has two blocks.
    EXPECT_EQ(Engine().analyse->save.history[0].size(), 2u);

    EXPECT_GT(ReadBytes(ProfileFilePath(QStringLiteral("Anna__ul"))).size(), annaFile.size());
    EXPECT_TRUE(UnrtfText(LearningReport()).contains(QStringLiteral("Flugfunk 0 1 0 1")));
    // Only Anna's three files exist under profile/, so nothing was written into the Bob folder.
    EXPECT_EQ(ProfileFiles(), (QStringList{"Anna__ul/Anna-Lernverlauf.rtf", "Anna__ul/Anna__ul.pfl",
                                           "Anna__ul/Anna__ul.pflc"}));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnopenableProfileTest,
    ::testing::Values(UnopenableProfile{"EmptyFolderOfTheLoadedCatalogue", "Bob__ul"},
                      UnopenableProfile{"FolderOfAnotherCatalogueOnly", "Bob__hu"}),
    [](const ::testing::TestParamInfo<UnopenableProfile>& info) { return std::string(info.param.label); });

TEST_F(StatistikReportsTest, ClosingWithoutAResultViewWritesNothing)
{
    // The curves alone, closed from the menu.
    FRiredudod->Lernkurve1Click();
    FProfile->show();
    // With only the curves shown, Beenden closes both windows and writes no report.
    Form().MBeenden->trigger();
    EXPECT_TRUE(ClosedAfterReport());

    // A result closed with the title-bar close box.
    LearningUnit(2, 1);
    // The title-bar close box ends the result view without a report or a message and leaves the
    // main window enabled.
    FPStatistik->close();
    EXPECT_FALSE(FPStatistik->isVisible());
    EXPECT_TRUE(FRiredudod->isEnabled());
    EXPECT_FALSE(QFile::exists(LearningReport()));
    EXPECT_FALSE(QFile::exists(ExamReport()));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StatistikReportsTest, NewProfileTogglesTheProfileWindowBesideThisOne)
{
    FRiredudod->Lernkurve1Click();
    FPStatistik->move(100, 60);
    Form().NeuesProfil1->trigger();
    EXPECT_TRUE(FProfile->isVisible());
    // The profile window opens beside this window: when this window is moved to (100, 60), it
    // appears at (354, 110); a second trigger hides it.
    EXPECT_EQ(FProfile->pos(), QPoint(354, 110));
    Form().NeuesProfil1->trigger();
    EXPECT_FALSE(FProfile->isVisible());
}

TEST_F(StatistikReportsTest, UnitAndExamRunThroughTheMainWindowEndInTheirReports)
{
    Ui::TRiredudod& main = Main::Form(*FRiredudod);
    main.GO->click();
    ASSERT_TRUE(FRiredudod->UnitRunning());
    main.AwA->setChecked(true); // Flugfunk's first question wants "no answer"
    main.GO->click();
    ASSERT_TRUE(FPStatistik->isVisible());
    // Rows 1 to 5 of column 1 hold Flugfunk's 0 right, 1 wrong, 0 looked up and 1 in all, then 40,
    // its entry in ExamCounts.
    EXPECT_EQ(Column(Form().ErgebnisGrid, 1), (std::vector<int>{0, 1, 0, 1, 40}));
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_TRUE(UnrtfText(LearningReport()).contains(QStringLiteral("Flugfunk 0 1 0 1 Technik 0 0 0 0")));

    // Puts the main window into exam mode; the two GO clicks start and stop an exam with nothing
    // answered.
    main.Prfung1->trigger();
    main.GO->click();
    ASSERT_TRUE(FRiredudod->UnitRunning());
    main.GO->click();
    ASSERT_TRUE(FPStatistik->isVisible());
    // ShownResult tells which kind of result the window holds.
    EXPECT_EQ(TFPStatistik::Testing::ShownResult(*FPStatistik), TFPStatistik::Testing::ResultKind::Exam);
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    const QString exam = UnrtfText(ExamReport());
    EXPECT_TRUE(exam.contains(
        QStringLiteral("Sie hätten die Prüfung leider nicht bestanden ! Viel Erfolg beim nächsten mal !")))
        << exam.toStdString();
    EXPECT_TRUE(exam.contains(QStringLiteral("Nicht beantwortet: 223 Fragen")));
    // The exam adds no block to the learning report.
    EXPECT_EQ(UnrtfText(LearningReport()).count(QStringLiteral("Datum:")), 1);
}

// Something other than a plain file in a report's place: "Beenden" says so at once, keeps the
// result view and creates nothing, neither beside the report nor where a link points.
class OddReportTest : public StatistikReportsTest, public ::testing::WithParamInterface<OddFile> {
protected:
    QStringList FolderEntries() const
    {
        // Hidden and system entries are listed too, so a stray temporary file would show up.
        return QDir(ReportFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_P(OddReportTest, IsRefusedAtOnceAndCreatesNothing)
{
    // Each odd kind is tried for both reports in one run, the learning report first.
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam report" : "learning report");
        const std::filesystem::path report = (exam ? ExamReport() : LearningReport()).toStdString();
        // Puts the given kind of non-plain file at the report path; the pass stops if it cannot be
        // made.
        ASSERT_TRUE(MakeOddFile(GetParam(), report));
        if (exam)
            Exam(false);
        else
            LearningUnit(2, 1);
        const QStringList entries = FolderEntries();
        // Cleared so that each pass sees only its own message.
        platform.messages.clear();
        {
            // Wraps the click so that Fired() tells whether Beenden was held up at the report
            // path, as the streamed failure text states for a FIFO.
            FifoWatchdog watchdog(report);
            Form().BClose->click();
            EXPECT_FALSE(watchdog.Fired()) << "Beenden waited for the FIFO's other end";
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Speichern ist nicht möglich. Biete schließen Sie erst "
                                                            "die Datei : Anna") +
                                                 (exam ? QStringLiteral("-Prüfung.rtf")
                                                       : QStringLiteral("-Lernverlauf.rtf")));
        EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler !"));
        EXPECT_TRUE(StillShowingTheResult());
        // The odd file stays as it was, and the folder gains or loses no entry.
        EXPECT_TRUE(StillOddFile(GetParam(), report));
        EXPECT_EQ(FolderEntries(), entries);
        // The title-bar close box leaves without a report.
        FPStatistik->close();
    }
}

// One case per kind from OddFileKinds, named by gtest's default printer.
INSTANTIATE_TEST_SUITE_P(Kinds, OddReportTest,
                         ::testing::ValuesIn(testsupport::OddFileKinds()),
                         ::testing::PrintToStringParamName());

TEST_F(StatistikReportsTest, ALinkedReportStaysALinkAndItsTargetGrows)
{
    // The user keeps the reports elsewhere and links them into the profile folder.
    const QString elsewhere = temp.filePath(QStringLiteral("Berichte"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString learning = elsewhere + QStringLiteral("/Lernverlauf.rtf");
    const QString exam = elsewhere + QStringLiteral("/Prüfung.rtf");
    // An empty target is taken as a new report: no message appears, and the blocks of both units
    // end up in it.
    WriteBytes(learning.toStdString(), "");
    // The exam target starts as a small RTF document that the exam report is written into.
    WriteBytes(exam.toStdString(), "{\\rtf1 alte Prüfung\\par}");
    ASSERT_TRUE(QFile::link(learning, LearningReport()));
    ASSERT_TRUE(QFile::link(exam, ExamReport()));

    LearningUnit(2, 1);
    Form().BClose->click();
    LearningUnit(5, 0);
    Form().BClose->click();
    Exam(false);
    Form().BClose->click();
    EXPECT_TRUE(ClosedAfterReport());
    EXPECT_TRUE(platform.messages.empty());

    // Writing kept both links pointing at their targets, and the text went through them.
    EXPECT_EQ(QFileInfo(LearningReport()).symLinkTarget(), learning);
    EXPECT_EQ(QFileInfo(ExamReport()).symLinkTarget(), exam);
    const QString text = UnrtfText(learning);
    EXPECT_EQ(text.count(QStringLiteral("Datum:")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Technik 5 0 1 5")));
    EXPECT_TRUE(UnrtfText(exam).contains(QStringLiteral("leider nicht bestanden")));
    // No temporary file stays beside the links.
    QStringList entries =
        QDir(ReportFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    // Only the two links and the profile file sit in the folder, so no temporary file was left
    // behind.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Anna-Lernverlauf.rtf"), QStringLiteral("Anna-Prüfung.rtf"),
                                    QStringLiteral("Anna__ul.pfl")}));
    // The target folder holds just the two targets.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

} // namespace
