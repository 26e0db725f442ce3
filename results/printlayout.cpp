/*
 * Lays out question sheets. Attach resets the pen, the extents and the font caches for a painter;
 * Run then walks the positions, testing each question with WouldOverflowPage before drawing it
 * with PrintText. Text advances character by character, each one pixel past the previous advance.
 * With batchRuns on, characters whose advance is a whole number of pixels collect in a run that
 * FlushRun draws in one call, handing font and colour to the painter only when they change. On a
 * printer a page break calls newPage and moves PenY to the top; the preview draws down one picture
 * and counts pages by slicing its height.
 */
#include "printlayout.h"

#include "catalogue.h"
#include "constants.h"
#include "cp1252.h"
#include "windowsfonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace riredudod {

namespace {

// Engine texts are Windows-1252 bytes and reach Qt through UTF-8.
QString Text(const std::string& bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

} // namespace

QColor PrintBlue()
{
    return QColor(0, 0, 255);
}

QColor PrintDarkGreen()
{
    return QColor(31, 99, 34);
}

QFont DefaultPrintFont()
{
    QFont font(QString::fromLatin1(WindowsSansSerif), 8);
    // The style hint lets font matching fall back to a sans-serif face when the named family is
    // missing.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString SolutionText(const QDATA_STRUCT& question)
{
    QString text = QStringLiteral("Antwort ") + Text(question.key1);
    if (!question.key2.empty())
        text += QStringLiteral(" & ") + Text(question.key2);
    return text;
}

QString LeadIn(const QString& text)
{
    // Example: "12. Wie ..." gives the lead-in "12. " with its blank. A text without a blank has
    // no lead-in, and AfterLeadIn returns it whole.
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.left(blank + 1);
}

QString AfterLeadIn(const QString& text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

RangeError CheckRange(const QString& start, const QString& stop, int32_t count)
{
    // Each field must be non-empty and hold only ASCII digits, so a sign or a blank gives
    // Character before any number is read.
    for (const QString& text : {start, stop}) {
        const bool digits =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (!digits || text.isEmpty())
            return RangeError::Character;
    }
    // Digits beyond an int's range are no number either, and count as 0.
    const int32_t first = start.toInt();
    const int32_t last = stop.toInt();
    // Example with count 30: "5" and "12" pass, while "0" and "3", "12" and "5", or "5" and "31"
    // give Range.
    if (first >= 1 && first <= last && first <= count && last <= count && last >= 1)
        return RangeError::None;
    return RangeError::Range;
}

RandomCount CheckRandomCount(const QString& text, int32_t count)
{
    RandomCount check;
    // toInt accepts a sign. With questions present, "-3" falls through to the last branch and
    // stands with 0 questions drawn.
    const int32_t k = text.toInt(&check.number);
    if (!check.number)
        return check;
    // Neither "at least one" nor "at most the count" can hold for a subject without
    // questions: its field shows 0 and nothing is drawn.
    if (count == 0) {
        if (text != QLatin1String("0"))
            check.corrected = QStringLiteral("0");
    } else if (k == 0) {
        check.corrected = QStringLiteral("1");
    } else if (k > count) {
        check.corrected = QString::number(count);
    } else {
        check.draw = std::max(k, 0);
    }
    return check;
}

// Widths of one font on one device, looked up once per character.
struct PrintLayout::FontMetricsCache {
    // fm and fmf copy drawFont before the lines below change it, so the widths they give are
    // single-character advances without the extra pixel, which PrintText adds itself.
    FontMetricsCache(const QFont& f, QPaintDevice* device, bool screen)
        : font(f), drawFont(screen ? Hinted(f) : f), fm(drawFont, device), fmf(drawFont, device)
    {
        const double dpi = device ? device->logicalDpiY() : 96;
        // h is the point size in device pixels, rounded: 10 pt at 96 dpi gives 13. A font sized in
        // pixels keeps its pixel size, and a null device counts as 96 dpi.
        h = f.pointSizeF() > 0 ? static_cast<int32_t>(std::lround(f.pointSizeF() * dpi / 72.0)) : f.pixelSize();
        ascent = fm.ascent();
        // A run drawn in one call with one extra pixel after each character stands exactly
        // where single characters would, as long as nothing is kerned or joined.
        drawFont.setKerning(false);
        drawFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        // -1 marks a width not yet measured; whole stays false until CharWidth measures that
        // character.
        widths.fill(-1);
    }

    // Full hinting gives whole-pixel advances on the screen, so the preview's runs can be
    // drawn together; the printer keeps the font's exact advances.
    static QFont Hinted(QFont f)
    {
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }

    // The font as it was asked for; UseFont compares it to find this cache again.
    QFont font;
    // What the painter is given: hinted on screen, unkerned, with one pixel of letter spacing.
    QFont drawFont;
    QFontMetrics fm;
    // Exact advances, compared with fm's rounded ones to tell which characters may join a run.
    QFontMetricsF fmf;
    // The character height in pixels, the unit of indents and of line gaps, which are two heights.
    int32_t h = 0;
    int ascent = 0;
    std::array<int, 256> widths;
    std::array<bool, 256> whole{}; // the character's advance is a whole number of pixels
};

// Only a reference is kept, so the selection must outlive the layout.
PrintLayout::PrintLayout(const PrintSelection& s) : selection(s) {}

PrintLayout::~PrintLayout() = default;

QString PrintLayout::TopicName(int32_t subject)
{
    // A subject out of range gives an empty name, and the header then ends after "Kapitel : ".
    if (subject < 0 || subject >= SubjectCount)
        return QString();
    return QString::fromUtf8(Subjects()[static_cast<std::size_t>(subject)].sheetName);
}

QString PrintLayout::CatalogueName(const QString& catalogue)
{
    return QString::fromLatin1(CatalogueOf(catalogue.toStdString()).sheetName);
}

QString PrintLayout::PageHeaderText(int32_t page, const QString& catalogue, int32_t subject)
{
    return QStringLiteral("Riredudod Lernprogramm mit den Prüfungsfragen vom VFAK || Seite ") + QString::number(page) +
           QStringLiteral(" || ") + CatalogueName(catalogue) + QStringLiteral(" || Kapitel : ") + TopicName(subject);
}

void PrintLayout::UseFont(const QFont& f)
{
    // Caches are searched one by one for an equal font. A new cache is measured on the current
    // metricsDevice, hinted unless the target is a printer. Attach clears the caches, so fonts
    // measured on different devices never mix.
    font = f;
    metrics = nullptr;
    for (const auto& cache : caches) {
        if (cache->font == f) {
            metrics = cache.get();
            break;
        }
    }
    if (!metrics) {
        caches.push_back(std::make_unique<FontMetricsCache>(f, metricsDevice, !onPrinter));
        metrics = caches.back().get();
    }
}

void PrintLayout::UseColour(const QColor& c)
{
    colour = c;
}

int32_t PrintLayout::H() const
{
    // Needs a font chosen by UseFont first; before that metrics is null.
    return metrics->h;
}

int PrintLayout::CharWidth(QChar c)
{
    // Latin-1 characters are measured once per font, together with whether the rounded advance
    // equals the exact one. Other characters are measured on every call and never join a run.
    const ushort code = c.unicode();
    if (code < 256) {
        int& width = metrics->widths[code];
        if (width < 0) {
            width = metrics->fm.horizontalAdvance(c);
            metrics->whole[code] = metrics->fmf.horizontalAdvance(c) == width;
        }
        return width;
    }
    return metrics->fm.horizontalAdvance(c);
}

void PrintLayout::FlushRun(PRINTCONTEXT_STRUCT& ctx)
{
    if (run.isEmpty())
        return;
    QPainter& painter = *ctx.canvas;
    // A picture records every state change, so only real changes are passed on.
    if (painterMetrics != metrics) {
        painter.setFont(metrics->drawFont);
        painterMetrics = metrics;
    }
    if (painterColour != colour) {
        painter.setPen(colour);
        painterColour = colour;
    }
    // drawText places the baseline, so the line's top plus the ascent keeps the glyphs below PenY.
    painter.drawText(QPoint(runStart.x(), runStart.y() + metrics->ascent), run);
    // The run ends where the pen stands.
    right = std::max(right, pen.x());
    bottom = std::max(bottom, runStart.y() + metrics->fm.height());
    run.clear();
}

void PrintLayout::Settings(PRINTCONTEXT_STRUCT& ctx, int32_t indent, bool gapBefore, bool hangingIndent, bool box)
{
    // Sets only the layout flags; wrap, page and canvas keep their values.
    ctx.indent = indent;
    ctx.gapBefore = gapBefore;
    ctx.hangingIndent = hangingIndent;
    ctx.box = box;
}

bool PrintLayout::NextWordOverflows(const QString& text, int pos, PRINTCONTEXT_STRUCT&)
{
    // Sums the widths of the word after the blank at pos, starting from the pen, and stops once
    // the sum reaches the page width less twice the current character's width. Example with page
    // width 600 and pen at 560: a character 10 wide gives 570 < 580, no overflow; one 15 wide
    // gives 575 ≥ 570, an overflow.
    int x = pen.x();
    for (int k = pos + 1; k < text.size() && text[k] != QLatin1Char(' '); ++k) {
        const int w = CharWidth(text[k]);
        x += w;
        if (x >= pageWidth - 2 * w)
            return true;
    }
    return false;
}

void PrintLayout::PrintText(const QString& text, PRINTCONTEXT_STRUCT& ctx)
{
    const int32_t h = H();
    // Each call starts at indent × h. Without gapBefore the text stays on the current line, which
    // is how the question's rest sits beside its lead-in.
    PenX = h * ctx.indent;
    if (ctx.gapBefore)
        PenY += 2 * h;
    pen = QPoint(PenX, PenY);
    if (ctx.box) {
        QPainter& painter = *ctx.canvas;
        painter.setPen(QPen(Qt::black, 0));
        // The box's black pen is no text colour, so painterColour is cleared and the next run sets
        // its colour again.
        painterColour = QColor();
        painter.setBrush(Qt::white);
        // The box spans x 1 to h and y PenY to PenY + h, right and bottom edges excluded.
        painter.drawRect(QRect(1, PenY, h - 2, h - 1));
        bottom = std::max(bottom, PenY + h);
    }
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Lines break only at a blank whose next word would overflow. The blank is dropped, and
        // the next line starts two heights down; with a hanging indent, h 13 and indent 3, it
        // starts at 13 × 4.4 = 57.2, so 57.
        if (c == QLatin1Char(' ') && ctx.wrap && NextWordOverflows(text, i, ctx)) {
            FlushRun(ctx);
            if (ctx.hangingIndent)
                PenX = static_cast<int32_t>(h * (ctx.indent + 1.4));
            PenY += 2 * h;
            pen = QPoint(PenX, PenY);
            continue;
        }
        // Example: pen at 100 and a width of 7 draw the character at 101 and leave the pen at 108.
        const int x = pen.x() + 1;
        const int w = CharWidth(c);
        const ushort code = c.unicode();
        const bool joinable = batchRuns && code < 256 && metrics->whole[code];
        // A character that cannot join flushes the run before it and is then flushed alone; a
        // joinable one extends the current run.
        if (!joinable || run.isEmpty())
            FlushRun(ctx);
        if (run.isEmpty())
            runStart = QPoint(x, PenY);
        run += c;
        pen.setX(x + w);
        if (!joinable)
            FlushRun(ctx);
    }
    // Nothing waits across calls: the last run is drawn here.
    FlushRun(ctx);
}

bool PrintLayout::WouldOverflowPage(const QString& text, PRINTCONTEXT_STRUCT& ctx)
{
    const int32_t h = H();
    PenY += 2 * h;
    pen = QPoint(PenX, PenY);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') && NextWordOverflows(text, i, ctx)) {
            if (ctx.hangingIndent)
                PenX = static_cast<int32_t>(h * (ctx.indent + 1.4));
            PenY += 2 * h;
            pen = QPoint(PenX, PenY);
        } else {
            pen.setX(pen.x() + CharWidth(c));
        }
    }
    return PageFull(ctx);
}

bool PrintLayout::PageFull(const PRINTCONTEXT_STRUCT& ctx) const
{
    const int32_t h = H();
    if (ctx.toPrinter)
        return PenY + 2 * h >= pageHeight;
    // The preview is one tall picture: its pages are slices of the unrounded page height.
    return 2 * h + PenY - (ctx.page - 1) * pageHeight >= pageHeight;
}

void PrintLayout::PrintPageHeader(PRINTCONTEXT_STRUCT& ctx)
{
    ctx.wrap = false;
    // The header keeps the current font's other attributes but is set at 9 point sans-serif, drawn
    // unwrapped in the current colour with the ctx's indent and gap. Afterwards the font is the
    // selection's and the colour black.
    QFont header = font;
    header.setFamily(QString::fromLatin1(WindowsSansSerif));
    header.setStyleHint(QFont::SansSerif);
    header.setPointSize(9);
    UseFont(header);
    PrintText(PageHeaderText(ctx.page, selection.catalogue, selection.subject), ctx);
    UseFont(selection.font);
    UseColour(Qt::black);
    ctx.wrap = true;
}

const QDATA_STRUCT* PrintLayout::QuestionAt(int32_t position) const
{
    // Positions past the random selection or the question list give null, and Run skips them.
    if (!selection.questions || position < 0)
        return nullptr;
    int32_t index = position;
    if (selection.random) {
        if (position >= static_cast<int32_t>(selection.randomSelection.size()))
            return nullptr;
        index = selection.randomSelection[static_cast<std::size_t>(position)];
    }
    if (index < 0 || index >= static_cast<int32_t>(selection.questions->size()))
        return nullptr;
    return &(*selection.questions)[static_cast<std::size_t>(index)];
}

void PrintLayout::Run(int32_t first, int32_t end, PRINTCONTEXT_STRUCT& ctx)
{
    const bool toPrinter = ctx.toPrinter;

    if (toPrinter) {
        UseFont(selection.font);
        UseColour(Qt::black);
        PrintPageHeader(ctx);
    } else {
        // The preview's first header takes the canvas's initial style.
        UseFont(QFont());
        UseColour(Qt::black);
        PrintPageHeader(ctx);
        UseFont(selection.font);
    }

    for (int32_t i = first; i < end; ++i) {
        const QDATA_STRUCT* question = QuestionAt(i);
        if (!question)
            continue;
        // Each question is first laid out without drawing to see whether it fits; PenY is then put
        // back so the drawing starts from the same line.
        const int32_t savedPenY = PenY;
        QString text = Text(question->question);
        if (selection.random) {
            // Random sheets drop the question numbers: they would give the order away.
            const int blank = text.indexOf(QLatin1Char(' '));
            // mid keeps the blank, so "12. Wie ..." becomes " Wie ...", whose lead-in is just " ".
            if (blank >= 0)
                text = text.mid(blank);
        }
        const QString leadIn = LeadIn(text);
        const QString rest = AfterLeadIn(text);
        QString answers[4];
        for (int a = 0; a < 4; ++a)
            answers[a] = Text(question->answers[static_cast<std::size_t>(a)]);

        Settings(ctx, 0, true, false, false);
        // Testing stops at the first part that overflows.
        bool pageBreak = WouldOverflowPage(leadIn, ctx);
        if (!pageBreak) {
            Settings(ctx, 0, false, false, false);
            pageBreak = WouldOverflowPage(rest, ctx);
        }
        for (int a = 0; a < 4 && !pageBreak; ++a) {
            Settings(ctx, 3, true, true, true);
            pageBreak = WouldOverflowPage(answers[a], ctx);
        }
        if (!pageBreak) {
            PenY = savedPenY;
        } else {
            // On a printer the question moves to a new page, with the header at its top. The
            // preview has no real pages, so the header is drawn where the question would have
            // started, and only the count goes up.
            if (toPrinter) {
                newPage();
                PenY = 0;
            } else {
                PenY = savedPenY;
            }
            ++ctx.page;
            Settings(ctx, 0, false, false, false);
            PrintPageHeader(ctx);
        }

        UseColour(PrintBlue());
        Settings(ctx, 0, true, false, false);
        // The lead-in and the rest are blue; the rest starts on the lead-in's line three heights
        // in and wraps back to that indent.
        PrintText(leadIn, ctx);
        Settings(ctx, 3, false, false, false);
        PrintText(rest, ctx);

        UseColour(Qt::black);
        // Each answer has a tick box at the margin, a first line at 3 heights and wrapped lines at
        // 4.4.
        Settings(ctx, 3, true, true, true);
        for (const QString& answer : answers)
            PrintText(answer, ctx);

        Settings(ctx, 0, true, false, false);
        if (selection.solutions == SolutionPlacement::AfterQuestion) {
            UseColour(PrintDarkGreen());
            PrintText(SolutionText(*question), ctx);
            UseColour(Qt::black);
        }
        // An empty text only moves PenY down a line gap, leaving space before the next question.
        PrintText(QString(), ctx);
    }

    if (selection.solutions != SolutionPlacement::AtEnd)
        return;
    // The solutions block starts a new page: a real one from its top on a printer, in the preview
    // a counted one below the questions.
    Settings(ctx, 0, true, false, false);
    if (toPrinter) {
        newPage();
        PenY = 0;
    }
    ++ctx.page;
    PrintPageHeader(ctx);
    UseColour(PrintDarkGreen());
    PrintText(QStringLiteral(" Lösungen:"), ctx);
    UseColour(Qt::black);
    for (int32_t i = first; i < end; ++i) {
        const QDATA_STRUCT* question = QuestionAt(i);
        if (!question)
            continue;
        Settings(ctx, 0, true, false, false);
        // Each solution line checks for a full page just before it is drawn.
        if (PageFull(ctx)) {
            if (toPrinter) {
                PenY = 0;
                newPage();
            }
            ++ctx.page;
            PrintPageHeader(ctx);
        }
        UseColour(PrintBlue());
        // The lead-in comes from the unshortened text, also on random sheets.
        PrintText(LeadIn(Text(question->question)), ctx);
        UseColour(Qt::black);
        Settings(ctx, 3, false, false, false);
        PrintText(SolutionText(*question), ctx);
    }
}

void PrintLayout::Attach(PRINTCONTEXT_STRUCT& ctx, QPainter& painter, bool toPrinter, int32_t width, double height)
{
    // Caches hold metrics of the previous painter's device and are dropped. Position, extents and
    // painter state start over, and ctx is replaced by one on page 1 with wrapping on.
    caches.clear();
    metricsDevice = painter.device();
    onPrinter = toPrinter;
    pageWidth = width;
    pageHeight = height;
    PenX = 0;
    PenY = 0;
    right = 0;
    bottom = 0;
    pen = QPoint();
    ctx = PRINTCONTEXT_STRUCT{};
    ctx.wrap = true;
    ctx.toPrinter = toPrinter;
    ctx.page = 1;
    ctx.canvas = &painter;
    painterMetrics = nullptr;
    // A printer used before may still hold the last job's colour in its engine while the new
    // painter starts out black, so black would never be sent: send another colour first.
    painter.setPen(Qt::white);
    painterColour = QColor();
    UseFont(selection.font);
    UseColour(Qt::black);
}

int32_t PrintLayout::RenderPreview(int32_t first, int32_t end, QPicture& preview, int32_t width, double height)
{
    // The picture is replaced, not added to. Without newPage a break only counts; the returned
    // ctx.page is 1, plus each break, plus the solutions page.
    preview = QPicture();
    QPainter painter(&preview);
    PRINTCONTEXT_STRUCT ctx;
    Attach(ctx, painter, false, width, height);
    newPage = nullptr;
    Run(first, end, ctx);
    painter.end();
    return ctx.page;
}

int32_t PrintLayout::RenderPages(int32_t first, int32_t end, QPainter& painter, int32_t width, int32_t height,
                                 const std::function<void()>& startPage)
{
    PRINTCONTEXT_STRUCT ctx;
    Attach(ctx, painter, true, width, height);
    // startPage is called at each break, before drawing resumes at the page top.
    newPage = startPage;
    Run(first, end, ctx);
    return ctx.page;
}

int32_t PrintLayout::RenderPages(int32_t first, int32_t end, QPagedPaintDevice& device)
{
    QPainter painter;
    // A device that refuses the painter gives 0 pages; otherwise the painter is ended here once
    // the run is done.
    if (!painter.begin(&device))
        return 0;
    const int32_t pages =
        RenderPages(first, end, painter, device.width(), device.height(), [&device] { device.newPage(); });
    painter.end();
    return pages;
}

} // namespace riredudod
