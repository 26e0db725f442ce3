// The learning report as LibreOffice Writer lays it out: every value stands under its heading
// and every sum under its column. soffice is slow to start, so one run converts all documents.
#include "reportfile.h"
#include "reporttext.h"

#include "qt_print.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <signal.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace riredudod;

namespace {

// Generous for a first start under a loaded test run; a hanging soffice fails the test.
constexpr int ConversionTimeoutMs = 180000;

// Converts the files to PDF into outDir in one run of soffice, with a profile of its own so
// that no other LibreOffice holds it. On a timeout soffice and all it started are killed.
QString ConvertToPdf(const QStringList& files, const QString& outDir, const QString& profileDir)
{
    QProcess soffice;
    // A session of its own, so a timeout can end the launcher's children too.
    soffice.setChildProcessModifier([] { ::setsid(); });
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"),
                  QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profileDir).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                              QStringLiteral("--outdir"), outDir} +
                      files);
    if (!soffice.waitForStarted())
        return QStringLiteral("soffice cannot be started (package libreoffice-writer-nogui)");
    if (!soffice.waitForFinished(ConversionTimeoutMs)) {
        ::kill(-static_cast<pid_t>(soffice.processId()), SIGKILL);
        soffice.waitForFinished();
        return QStringLiteral("soffice did not finish in time");
    }
    if (soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0)
        return QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(soffice.readAll());
    return QString();
}

struct Word {
    QString text;
    double x;
};

// The lines of a PDF, top to bottom and page by page, each with its words left to right, from
// the words' boxes that pdftotext reports.
std::vector<std::vector<Word>> PdfLines(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    std::map<std::pair<int, double>, std::vector<Word>> byLine;
    int page = 0;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const double x = xml.attributes().value(QLatin1String("xMin")).toDouble();
            // The words of a line share their baseline, so their boxes share their bottom.
            const double bottom = xml.attributes().value(QLatin1String("yMax")).toDouble();
            byLine[{page, std::round(bottom)}].push_back({xml.readElementText(), x});
        }
    }
    std::vector<std::vector<Word>> lines;
    for (auto& [where, words] : byLine) {
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
        lines.push_back(words);
    }
    return lines;
}

QStringList Texts(const std::vector<Word>& line)
{
    QStringList texts;
    for (const Word& word : line)
        texts << word.text;
    return texts;
}

const QStringList Headings = {QStringLiteral("Flugfunk"),     QStringLiteral("Technik"),   QStringLiteral("Pyrotechnik"),
                              QStringLiteral("Navigation"),   QStringLiteral("NavAufgabe"), QStringLiteral("Meteorologie"),
                              QStringLiteral("Luftrecht"),    QStringLiteral("Verhalten"), QStringLiteral("M.Leistung.")};

// A block with values of one to three digits and sums of up to four, so that their widths
// differ from line to line.
ReportBlock Block(const QString& date, int seed)
{
    std::vector<ReportColumn> subjects;
    std::array<int, 4> sums{};
    for (int s = 0; s < Headings.size(); ++s) {
        ReportColumn column{Headings[s], {}};
        for (std::size_t row = 0; row < 4; ++row) {
            const int value = (seed * (s + 3) * (static_cast<int>(row) + 7)) % (row == 3 ? 1000 : 120);
            column.values[row] = QString::number(value);
            sums[row] += value;
        }
        subjects.push_back(column);
    }
    ReportColumn total{QStringLiteral("Summe"), {}};
    for (std::size_t row = 0; row < 4; ++row)
        total.values[row] = QString::number(sums[row]);
    return LearningReportBlock(date, QStringLiteral("10:15:00"), subjects, total);
}

// Checks the block dated `date`: its header names the four columns, and each subject's line,
// the line of dashes and the sum line hold their heading and four values, each value starting
// where its column's name starts.
void ExpectColumnsLineUp(const std::vector<std::vector<Word>>& lines, const QString& date)
{
    SCOPED_TRACE(date.toStdString());
    const auto dated = std::find_if(lines.begin(), lines.end(), [&date](const std::vector<Word>& line) {
        return Texts(line).mid(0, 2) == QStringList{QStringLiteral("Datum:"), date};
    });
    ASSERT_NE(dated, lines.end());
    ASSERT_GE(lines.end() - dated, 13);
    const std::vector<Word>& header = *(dated + 1);
    ASSERT_EQ(Texts(header), (QStringList{QStringLiteral("Richtig"), QStringLiteral("Falsch"),
                                          QStringLiteral("Erfragt"), QStringLiteral("Gesamt")}));
    const QStringList firstWords = Headings + QStringList{QStringLiteral("------------------"), QStringLiteral("Summe")};
    for (int i = 0; i < firstWords.size(); ++i) {
        const std::vector<Word>& line = *(dated + 2 + i);
        ASSERT_EQ(line.size(), 5u) << Texts(line).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(line[0].text, firstWords[i]);
        EXPECT_LT(line[0].x, header[0].x);
        for (std::size_t column = 0; column < 4; ++column)
            EXPECT_NEAR(line[column + 1].x, header[column].x, 0.5)
                << (line[0].text + QLatin1Char(' ') + line[column + 1].text + QStringLiteral(" under ") +
                    header[column].text)
                       .toStdString();
    }
}

TEST(LearningReportInLibreOffice, EveryValueStandsUnderItsHeadingAndEverySumUnderItsColumn)
{
    testsupport::TempFolder folder;
    const QString dir = QString::fromStdString(folder.Path().string()) + QLatin1Char('/');
    const auto append = [](const QString& path, const ReportBlock& block) {
        ASSERT_EQ(AppendLearningReport(path, block.paragraphs, block.tabStops), ReportStatus::Written);
    };
    // A new report and one more block in it.
    const QString fresh = dir + QStringLiteral("Anna-Lernverlauf.rtf");
    append(fresh, Block(QStringLiteral("09.03.2026"), 7));
    append(fresh, Block(QStringLiteral("10.03.2026"), 1));
    // A report LibreOffice saved, whose first font is a serif one, gains a block.
    const QString saved = dir + QStringLiteral("Bert-Lernverlauf.rtf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RIREDUDOD_SAVED_REPORT), saved));
    ASSERT_TRUE(QFile::setPermissions(saved, QFile::ReadOwner | QFile::WriteOwner));
    append(saved, Block(QStringLiteral("11.03.2026"), 13));

    const QString error = ConvertToPdf({fresh, saved}, dir + QStringLiteral("pdf"), dir + QStringLiteral("profile"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const auto freshLines = PdfLines(dir + QStringLiteral("pdf/Anna-Lernverlauf.pdf"));
    ExpectColumnsLineUp(freshLines, QStringLiteral("09.03.2026"));
    ExpectColumnsLineUp(freshLines, QStringLiteral("10.03.2026"));
    ExpectColumnsLineUp(PdfLines(dir + QStringLiteral("pdf/Bert-Lernverlauf.pdf")), QStringLiteral("11.03.2026"));
}

} // namespace
