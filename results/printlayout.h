#pragma once
// The question sheets' layout: page header, text flow with word wrap, indents and tick boxes,
// page breaks, solution lines and the solutions block. It draws on any QPainter (a printer or
// PDF writer page by page, a QPicture for the preview, an image) and knows no window.
#include "structs.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPicture;

// The state every layout operation receives; one per layout run.
struct PRINTCONTEXT_STRUCT {
    int32_t indent = 0; // first line's indent, in character heights
    bool hangingIndent = false;
    bool gapBefore = false;
    bool box = false;
    bool wrap = false;
    bool toPrinter = false;
    int32_t page = 0;
    QPainter* canvas = nullptr; // not owned
};

namespace riredudod {

enum class SolutionPlacement { None, AfterQuestion, AtEnd };

// What a layout run prints.
struct PrintSelection {
    const std::vector<QDATA_STRUCT>* questions = nullptr; // the subject's questions
    // In random mode position i prints question randomSelection[i], otherwise question i.
    bool random = false;
    std::vector<int32_t> randomSelection;
    int32_t subject = 0;
    QString catalogue;
    SolutionPlacement solutions = SolutionPlacement::AfterQuestion;
    QFont font; // the print font
};

// Text colours of the sheets.
QColor PrintBlue();
QColor PrintDarkGreen();

// The font a print window starts with, as a font dialog's default.
QFont DefaultPrintFont();

// "Antwort " and the key; a two-answer question names both letters, "Antwort A & C".
QString SolutionText(const QDATA_STRUCT& question);
// The lead-in (up to and including the first blank) and the rest of a question text.
QString LeadIn(const QString& text);
QString AfterLeadIn(const QString& text);

// The print window's check of its range fields, for a subject of `count` questions.
enum class RangeError {
    None,
    Character, // a field holds anything but digits, or nothing
    Range,     // not 1 <= start <= stop <= count
};
RangeError CheckRange(const QString& start, const QString& stop, int32_t count);

// What the print window's random count asks for, for a subject of `count` questions.
struct RandomCount {
    bool number = true; // false: the text is no number, nothing is drawn
    QString corrected;  // the text the field shows instead, which asks again; empty: the text stands
    int32_t draw = 0;   // how many questions to draw when the text stands
};
RandomCount CheckRandomCount(const QString& text, int32_t count);

class PrintLayout {
public:
    explicit PrintLayout(const PrintSelection& selection);
    ~PrintLayout();
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    // Lays out positions first to end - 1 into the preview picture, with the preview's page
    // width and (unrounded) page height in its pixels. Returns the number of pages.
    int32_t RenderPreview(int32_t first, int32_t end, QPicture& preview, int32_t pageWidth, double pageHeight);
    // Lays out positions first to end - 1 on a target with real pages of the given size in
    // its pixels; newPage starts the next one. Returns the number of pages.
    int32_t RenderPages(int32_t first, int32_t end, QPainter& painter, int32_t pageWidth, int32_t pageHeight,
                        const std::function<void()>& newPage);
    // The same on a paged device (a printer, a PDF writer); the painter is begun and ended
    // here. Returns 0 when the device cannot be painted on.
    int32_t RenderPages(int32_t first, int32_t end, QPagedPaintDevice& device);

    // Readies a fresh ctx for the operations below on a painter, outside a whole run.
    void Attach(PRINTCONTEXT_STRUCT& ctx, QPainter& painter, bool toPrinter, int32_t pageWidth, double pageHeight);

    void PrintPageHeader(PRINTCONTEXT_STRUCT& ctx);
    void PrintText(const QString& text, PRINTCONTEXT_STRUCT& ctx);
    bool WouldOverflowPage(const QString& text, PRINTCONTEXT_STRUCT& ctx);
    bool NextWordOverflows(const QString& text, int pos, PRINTCONTEXT_STRUCT& ctx);

    static QString TopicName(int32_t subject);
    static QString CatalogueName(const QString& catalogue);
    static QString PageHeaderText(int32_t page, const QString& catalogue, int32_t subject);

    // Where the next line goes: PenY is the top of the current line, PenX its start.
    int32_t PenX = 0;
    int32_t PenY = 0;
    // How far right and how far down the last run drew: the preview's extent, which passes the
    // page width where a line does not fit.
    int32_t Right() const { return right; }
    int32_t Bottom() const { return bottom; }

    // Draws runs of characters in one call where that places every character exactly as one
    // call per character would; off, every character is drawn on its own.
    bool batchRuns = true;

private:
    struct FontMetricsCache;

    void Run(int32_t first, int32_t end, PRINTCONTEXT_STRUCT& ctx);
    void Settings(PRINTCONTEXT_STRUCT& ctx, int32_t indent, bool gapBefore, bool hangingIndent, bool box);
    void UseFont(const QFont& font);
    void UseColour(const QColor& colour);
    int32_t H() const;
    int CharWidth(QChar c);
    void FlushRun(PRINTCONTEXT_STRUCT& ctx);
    bool PageFull(const PRINTCONTEXT_STRUCT& ctx) const;
    const QDATA_STRUCT* QuestionAt(int32_t position) const;

    const PrintSelection& selection;
    QFont font;                                     // the canvas font
    QColor colour = Qt::black;                      // its colour
    std::vector<std::unique_ptr<FontMetricsCache>> caches;
    FontMetricsCache* metrics = nullptr;
    const FontMetricsCache* painterMetrics = nullptr; // what the painter holds
    QColor painterColour;
    QPoint pen;                                     // the canvas's own pen, following the characters
    QString run;                                    // characters waiting to be drawn together
    QPoint runStart;
    QPaintDevice* metricsDevice = nullptr;
    bool onPrinter = false; // the run's target, for the fonts' hinting
    std::function<void()> newPage;
    int32_t pageWidth = 0; // the right limit: the printer's page or the preview's A4 width
    double pageHeight = 0; // a printer page's, or the preview's unrounded page height
    int32_t right = 0;
    int32_t bottom = 0;
};

} // namespace riredudod
