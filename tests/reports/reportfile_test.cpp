/*
 * Tests the two report writers against real files in a temporary folder. AppendLearningReport adds
 * a block to an RTF learning report and keeps every earlier byte up to the document's final brace.
 * WriteExamReport replaces the whole exam report each time. Results are checked both with ParseRtf
 * and with the text that testsupport::UnrtfText reads from the file. The failure statuses NotRtf
 * and CannotOpen must leave whatever is on disk exactly as it was.
 */
#include "reportfile.h"

#include "rtf.h"
#include "temp_folder.h"
#include "unrtf.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace riredudod;

namespace {

class ReportFile : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, so every test can reuse the same report names
    // without seeing another test's files.
    QString Path(const char* name) const { return QString::fromStdString((folder.Path() / name).string()); }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes, so a missing report shows up in the
        // comparison that follows rather than here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on
        // even if the file could not be written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    testsupport::TempFolder folder;
};

TEST_F(ReportFile, LearningReportStartsWithOneBlockAndKeepsItsBytesForTheNext)
{
    const QString path = Path("Anna-Lernverlauf.rtf");
    ASSERT_EQ(AppendLearningReport(path, {QString(), QStringLiteral("Datum: 01.03.2026")}), ReportStatus::Written);
    const QByteArray first = Read(path);
    QStringList paragraphs;
    ASSERT_TRUE(ParseRtf(first.toStdString(), paragraphs));
    EXPECT_EQ(paragraphs, (QStringList{QString(), QStringLiteral("Datum: 01.03.2026")}));

    ASSERT_EQ(AppendLearningReport(path, {QString(), QStringLiteral("Datum: 02.03.2026")}), ReportStatus::Written);
    const QByteArray second = Read(path);
    // lastIndexOf('}') finds the first file's closing brace, and left() keeps everything before
    // it. The second file must begin with those bytes: appending reopens the document at its last
    // brace and changes nothing earlier.
    EXPECT_TRUE(second.startsWith(first.left(first.lastIndexOf('}'))));
    const QString text = testsupport::UnrtfText(path);
    EXPECT_LT(text.indexOf(QStringLiteral("Datum: 01.03.2026")), text.indexOf(QStringLiteral("Datum: 02.03.2026")));
    // indexOf returns -1 when a date is missing, and -1 would also pass the order check above.
    // This line makes sure the first block is really there.
    EXPECT_GE(text.indexOf(QStringLiteral("Datum: 01.03.2026")), 0) << text.toStdString();
}

TEST_F(ReportFile, AReportSavedByLibreOfficeKeepsItsBlocksAndGainsTheNext)
{
    const QString path = Path("Anna-Lernverlauf.rtf");
    // The report is copied into the temporary folder so that appending never changes the saved
    // document the test starts from.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RIREDUDOD_SAVED_REPORT), path));
    const QByteArray saved = Read(path);
    ASSERT_EQ(AppendLearningReport(path, {QString(), QStringLiteral("Datum: 09.03.2026   Zeit: 10:00:00 Uhr")}),
              ReportStatus::Written);
    EXPECT_TRUE(Read(path).startsWith(saved.left(saved.lastIndexOf('}'))));
    QStringList paragraphs;
    ASSERT_TRUE(ParseRtf(Read(path).toStdString(), paragraphs));
    // The saved report already holds two date paragraphs; the appended block makes the third.
    EXPECT_EQ(paragraphs.filter(QStringLiteral("Datum: ")).size(), 3);
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Technik\t\t4\t\t2\t\t1\t\t6\t\t")));
    const QString text = testsupport::UnrtfText(path);
    EXPECT_EQ(text.count(QStringLiteral("Datum: ")), 3) << text.toStdString();
    // The block has three spaces before "Zeit", but the expected text has one, as UnrtfText gives
    // it back.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Datum: 09.03.2026 Zeit: 10:00:00 Uhr"))) << text.toStdString();
}

TEST_F(ReportFile, AnEmptyExistingFileBecomesADocument)
{
    const QString path = Path("Anna-Lernverlauf.rtf");
    // A file holding only a line break is treated as empty, and a fresh document is written in its
    // place.
    Write(path, "\r\n");
    ASSERT_EQ(AppendLearningReport(path, {QStringLiteral("Block")}), ReportStatus::Written);
    EXPECT_EQ(testsupport::UnrtfText(path), QStringLiteral("----------------- Block"));
}

TEST_F(ReportFile, AFileThatIsNoRtfDocumentIsLeftAlone)
{
    const QString path = Path("Anna-Lernverlauf.rtf");
    Write(path, "Meine eigenen Notizen\n");
    EXPECT_EQ(AppendLearningReport(path, {QStringLiteral("Block")}), ReportStatus::NotRtf);
    // The file that is not RTF keeps its bytes exactly, with nothing appended to it.
    EXPECT_EQ(Read(path), QByteArray("Meine eigenen Notizen\n"));
}

TEST_F(ReportFile, AReportThatCannotBeOpenedChangesNothing)
{
    // No folder: the probe cannot create the file.
    const QString missing = Path("fehlt/Anna-Lernverlauf.rtf");
    EXPECT_EQ(AppendLearningReport(missing, {QStringLiteral("Block")}), ReportStatus::CannotOpen);
    EXPECT_EQ(WriteExamReport(Path("fehlt/Anna-Prüfung.rtf"), {QStringLiteral("Text")}), ReportStatus::CannotOpen);
    // Neither writer may create the missing folder while trying to open the report.
    EXPECT_FALSE(QDir(Path("fehlt")).exists());
    // A folder in the way of the file, as root can open any file.
    const QString blocked = Path("Anna-Prüfung.rtf");
    // mkpath puts a directory at the very path the exam report should have.
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_EQ(WriteExamReport(blocked, {QStringLiteral("Text")}), ReportStatus::CannotOpen);
    EXPECT_TRUE(QDir(blocked).exists());
}

TEST_F(ReportFile, TheLongestProfileNameGetsBothReports)
{
    // The longest name the profile window takes, in characters of three bytes each: the
    // report names themselves fit, a temporary name built from them would not.
    const QString name(79, QChar(0x20AC));
    const QString dir = QString::fromStdString(folder.Path().string()) + QLatin1Char('/');
    const QString learning = dir + name + QStringLiteral("-Lernverlauf.rtf");
    const QString exam = dir + name + QStringLiteral("-Prüfung.rtf");
    EXPECT_EQ(AppendLearningReport(learning, {QStringLiteral("Block")}), ReportStatus::Written);
    EXPECT_EQ(AppendLearningReport(learning, {QStringLiteral("Zweiter Block")}), ReportStatus::Written);
    EXPECT_EQ(WriteExamReport(exam, {QStringLiteral("Text")}), ReportStatus::Written);
    EXPECT_EQ(testsupport::UnrtfText(learning), QStringLiteral("----------------- Block Zweiter Block"));
    // QDir::Hidden also lists dot-prefixed names, so a leftover hidden temporary file would raise
    // the count above two.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file stays";
}

TEST_F(ReportFile, ExamReportHoldsOnlyTheLastText)
{
    const QString path = Path("Anna-Prüfung.rtf");
    ASSERT_EQ(WriteExamReport(path, {QStringLiteral("Erste Prüfung")}), ReportStatus::Written);
    ASSERT_EQ(WriteExamReport(path, {QStringLiteral("Zweite Prüfung"), QStringLiteral("Gratulation !")}),
              ReportStatus::Written);
    // Only the second write's paragraphs remain; "Erste Prüfung" is gone.
    EXPECT_EQ(testsupport::UnrtfText(path), QStringLiteral("----------------- Zweite Prüfung Gratulation !"));
}

} // namespace
