// Laying out the preview of a 500-question subject, drawn character by character as the
// sheets place them and with runs of characters drawn together, against a baseline that
// draws the same texts with one drawText per line into a QPicture; and the print window
// printing the same subject to a PDF file, from "Drucken" to the preview that follows.
#include "application.h"
#include "catalogue.h"
#include "catalogue_fixture.h"
#include "constants.h"
#include "cp1252.h"
#include "printlayout.h"
#include "scripted_platform.h"
#include "uprint_testing.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Number of questions that Subject builds and that Layout renders, from index 0 up to this count.
constexpr int QuestionCount = 500;
constexpr int PreviewWidth = 793;
// Page height handed to RenderPreview: 96 * 11.695 = 1122.72.
constexpr double PreviewPageHeight = 96 * 11.695;

// Windows-1252 bytes, as the question files hold them; long enough that some wrap.
const char* const Sentences[] = {
    "Welche Mindesth\xF6he ist beim \xDC" "berflug von Menschenansammlungen und St\xE4" "dten vorgeschrieben?",
    "Was bewirkt eine Vergr\xF6\xDF" "erung des Anstellwinkels bei gleichbleibender Geschwindigkeit im Geradeausflug "
    "mit einem Ultraleichtflugzeug in ruhiger Luft?",
    "Wie verh\xE4lt sich die Motorleistung mit zunehmender Dichteh\xF6he?",
    "Welche Wolkenart l\xE4sst auf starke Konvektion und m\xF6gliche Gewitter schlie\xDF" "en?",
};
// Picked with (n + a) % 4, so the four answers rotate from one question to the next.
const char* const Answers[] = {
    "Sie nimmt ab, weil die Luftdichte sinkt", "Sie bleibt gleich",
    "Sie nimmt zu, weil der Luftwiderstand kleiner wird und der Propeller leichter dreht", "Cumulonimbus",
};

// Question n gets the prefix "5.(n+1) " and Sentences[n % 4], answer a its letter and Answers[(n +
// a) % 4], and the key cycles A to D; for n = 5 that is "5.6 " with Sentences[1], answers from
// Answers[1], [2], [3], [0], and key "B".
std::vector<QDATA_STRUCT> Subject()
{
    std::vector<QDATA_STRUCT> list;
    for (int n = 0; n < QuestionCount; ++n) {
        QDATA_STRUCT q;
        q.question = "5." + std::to_string(n + 1) + " " + Sentences[n % 4];
        for (int a = 0; a < 4; ++a)
            q.answers[static_cast<std::size_t>(a)] = std::string(1, static_cast<char>('A' + a)) + " " + Answers[(n + a) % 4];
        q.key1 = std::string(1, static_cast<char>('A' + n % 4));
        list.push_back(q);
    }
    return list;
}

riredudod::PrintSelection Selection(const std::vector<QDATA_STRUCT>& questions)
{
    riredudod::PrintSelection selection;
    // Only a pointer is kept, so the vector must outlive every layout built from this selection.
    selection.questions = &questions;
    selection.subject = riredudod::Meteorologie;
    selection.catalogue = QStringLiteral("dtul");
    selection.solutions = riredudod::SolutionPlacement::AfterQuestion;
    selection.font = riredudod::DefaultPrintFont();
    return selection;
}

// The layout is built once, outside the loop, so each round times only RenderPreview into the same
// picture.
void Layout(benchmark::State& state, bool batchRuns)
{
    const std::vector<QDATA_STRUCT> questions = Subject();
    const riredudod::PrintSelection selection = Selection(questions);
    riredudod::PrintLayout layout(selection);
    // The only difference between the two preview benchmarks.
    layout.batchRuns = batchRuns;
    QPicture preview;
    for (auto _ : state) {
        layout.RenderPreview(0, QuestionCount, preview, PreviewWidth, PreviewPageHeight);
        benchmark::DoNotOptimize(preview.size());
    }
}

void BM_PreviewCharacterByCharacter(benchmark::State& state)
{
    Layout(state, false);
}
BENCHMARK(BM_PreviewCharacterByCharacter)->Unit(benchmark::kMillisecond);

void BM_PreviewBatchedRuns(benchmark::State& state)
{
    Layout(state, true);
}
BENCHMARK(BM_PreviewBatchedRuns)->Unit(benchmark::kMillisecond);

// The same texts, each line with one drawText and no measuring.
void BM_BaselineOneDrawTextPerLine(benchmark::State& state)
{
    const std::vector<QDATA_STRUCT> questions = Subject();
    const QFont font = riredudod::DefaultPrintFont();
    QPicture preview;
    for (auto _ : state) {
        preview = QPicture();
        QPainter painter(&preview);
        painter.setFont(font);
        // Each line moves y down by twice the font height before drawing, so the first line sits
        // at y = step.
        const int step = 2 * QFontMetrics(font, &preview).height();
        int y = 0;
        const auto line = [&](const QString& text) {
            y += step;
            painter.drawText(0, y, text);
        };
        // The header is drawn once, not once per page.
        line(riredudod::PrintLayout::PageHeaderText(1, QStringLiteral("dtul"), riredudod::Meteorologie));
        for (const QDATA_STRUCT& q : questions) {
            // Converted from Windows-1252 to UTF-8 first, as the layout also has to do.
            line(QString::fromStdString(riredudod::Cp1252ToUtf8(q.question)));
            for (const std::string& answer : q.answers)
                line(QString::fromStdString(riredudod::Cp1252ToUtf8(answer)));
            line(riredudod::SolutionText(q));
            // An extra step after each question leaves a blank line before the next.
            y += step;
        }
        painter.end();
        benchmark::DoNotOptimize(preview.size());
    }
}
BENCHMARK(BM_BaselineOneDrawTextPerLine)->Unit(benchmark::kMillisecond);

// The print window over a catalogue whose Meteorologie holds the 500 questions; its printer
// set-up chooses a PDF file and every box is answered with OK.
class PrintWindowToPdf {
public:
    // The catalogue is written before the working directory changes into it, and printerSetup is
    // set before the window is made; messages from building the window are dropped.
    PrintWindowToPdf()
    {
        const std::string work = temp.path().toStdString();
        std::vector<std::vector<QDATA_STRUCT>> subjects(riredudod::SubjectCount);
        subjects[riredudod::Meteorologie] = Subject();
        testsupport::WriteCatalogue(work, riredudod::CatalogueUltralight, subjects);
        cwd = std::make_unique<testsupport::ScopedWorkingDirectory>(work);
        platform.printerSetup = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Every round writes the same file, so the size read after the loop is that of the
            // last print.
            printer.setOutputFileName(temp.filePath(QStringLiteral("Fragen.pdf")));
            return true;
        };
        print = std::make_unique<TFPrint>();
        // Meteorologie is the only subject that holds questions.
        TFPrint::Testing::Form(*print).Meteorologie->setChecked(true);
        platform.messages.clear();
    }

    // Members are destroyed in reverse order: the window first, then the working directory is
    // restored, and the temporary folder is removed last.
    QTemporaryDir temp;
    testsupport::ScriptedPlatform platform;
    std::unique_ptr<testsupport::ScopedWorkingDirectory> cwd;
    std::unique_ptr<TFPrint> print;
};

void BM_PrintToPdfFile(benchmark::State& state)
{
    PrintWindowToPdf window;
    for (auto _ : state) {
        TFPrint::Testing::BPrintClick(*window.print);
        // Cleared each round so messages do not pile up across rounds.
        window.platform.messages.clear();
    }
    const QFileInfo pdf(window.temp.filePath(QStringLiteral("Fragen.pdf")));
    state.counters["pdfBytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_PrintToPdfFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object is built, since Qt picks its platform when that object is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    riredudod::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
