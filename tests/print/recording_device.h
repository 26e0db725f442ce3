/*
 * RecordingEngine takes the painter's calls and keeps them as data. updateState follows the pen
 * colour and the font, so each text stored by drawTextItem carries the colour and font in force
 * when it was drawn. Rectangles are kept, while pixmaps and paths are dropped. RecordingDevice
 * gives every painter the same engine, so records pile up across painters and are never cleared.
 * Lines then groups the stored texts into rows by the exact y of their baseline.
 */
#pragma once
// Test helper: a paint device that records what is drawn on it (texts with their position,
// colour and font, and rectangles) instead of drawing, at 96 pixels per inch.
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

namespace testsupport {

// One text item: the point the painter passed to drawTextItem, its text, and the pen colour and
// font that were current at that moment.
struct DrawnText {
    QPointF baseline;
    QString text;
    QColor colour;
    QFont font;
};

class RecordingEngine : public QPaintEngine {
public:
    // Reporting every feature lets the painter pass its calls straight to this engine instead of
    // emulating them.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only the pen colour and the font are followed, so brush or transform changes leave no trace
    // in the records.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            colour = state.pen().color();
        if (state.state() & QPaintEngine::DirtyFont)
            font = state.font();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.push_back({p, item.text(), colour, font});
    }
    // Both overloads append in draw order; integer rectangles are widened to QRectF.
    void drawRects(const QRectF* r, int count) override { rects.insert(rects.end(), r, r + count); }
    void drawRects(const QRect* r, int count) override
    {
        for (int i = 0; i < count; ++i)
            rects.emplace_back(r[i]);
    }
    Type type() const override { return QPaintEngine::User; }

    // Kept in draw order and shared by every painter that ever used the device.
    std::vector<DrawnText> texts;
    std::vector<QRectF> rects;
    QColor colour;
    QFont font;
};

class RecordingDevice : public QPaintDevice {
public:
    // At 96 dpi, 793 pixels give 793*254/960 = 209 mm of width; the large default height keeps any
    // long drawing on the device.
    RecordingDevice(int width = 793, int height = 100000) : width_(width), height_(height) {}
    ~RecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return &engine; }

    // The texts drawn on one baseline, joined in x order, with the x of the first.
    struct Line {
        double x = 0;
        double baseline = 0;
        QString text;
    };
    // Texts join a line only when their baseline y values are exactly equal. The map orders lines
    // top to bottom, and the stable sort keeps draw order for equal x. Example: "b" at (30,10),
    // "a" at (10,10) and "c" at (5,20) give {10, 10, "ab"} and {5, 20, "c"}. No map entry is ever
    // empty, so front() is always valid.
    std::vector<Line> Lines() const
    {
        std::map<double, std::vector<const DrawnText*>> byBaseline;
        for (const DrawnText& t : engine.texts)
            byBaseline[t.baseline.y()].push_back(&t);
        std::vector<Line> lines;
        for (auto& [y, items] : byBaseline) {
            std::stable_sort(items.begin(), items.end(),
                             [](const DrawnText* a, const DrawnText* b) { return a->baseline.x() < b->baseline.x(); });
            Line line{items.front()->baseline.x(), y, {}};
            for (const DrawnText* t : items)
                line.text += t->text;
            lines.push_back(line);
        }
        return lines;
    }

    // Mutable so that the const paintEngine can hand it out.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return width_;
        case PdmHeight: return height_;
        // Multiplying by 254/960 is the same as 25.4/96, converting pixels to millimetres; the
        // integer division truncates.
        case PdmWidthMM: return width_ * 254 / 960;
        case PdmHeightMM: return height_ * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    int width_;
    int height_;
};

} // namespace testsupport
