#include "screen.h"

#include "platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace riredudod {

namespace {

int Scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

QSize Scaled(const QSize& size, double factor)
{
    return QSize(Scaled(size.width(), factor), Scaled(size.height(), factor));
}

} // namespace

int Platform::PixelsPerInch() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

QRect Platform::AvailableScreenArea(const QPoint& at) const
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int ScalePercent(int pixelsPerInch)
{
    if (pixelsPerInch <= 100 || pixelsPerInch >= 200)
        return 100;
    return 200 - pixelsPerInch;
}

void ScaleWindow(QWidget* window, int percent)
{
    ScaleWindow(window, percent / 100.0, percent / 100.0);
}

void ScaleWindow(QWidget* window, double geometryFactor, double fontFactor)
{
    if (geometryFactor == 1.0 && fontFactor == 1.0)
        return;
    const auto scaleFont = [fontFactor](QWidget* widget) {
        QFont font = widget->font();
        font.setPointSizeF(font.pointSizeF() * fontFactor);
        widget->setFont(font);
    };
    const auto scaleLimits = [geometryFactor](QWidget* widget) {
        if (widget->minimumSize() != QSize(0, 0))
            widget->setMinimumSize(Scaled(widget->minimumSize(), geometryFactor));
        if (widget->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            widget->setMaximumSize(Scaled(widget->maximumSize(), geometryFactor));
    };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow())
            continue;
        scaleLimits(child);
        const QRect g = child->geometry();
        child->setGeometry(Scaled(g.x(), geometryFactor), Scaled(g.y(), geometryFactor),
                           Scaled(g.width(), geometryFactor), Scaled(g.height(), geometryFactor));
        if (fontFactor != 1.0 && (child->font().resolveMask() & QFont::SizeResolved))
            scaleFont(child);
    }
    if (fontFactor != 1.0)
        scaleFont(window);
    scaleLimits(window);
    window->resize(Scaled(window->size(), geometryFactor));
}

void ScaleForScreen(QWidget* window)
{
    // The forms are laid out in pixels at 96 pixels per inch, their fonts in points, which the
    // screen already draws at its own size. So the layout first follows the screen, as the
    // class library does with its forms, and then the rule shrinks layout and fonts alike;
    // otherwise the texts would outgrow their controls.
    const int pixelsPerInch = CurrentPlatform().PixelsPerInch();
    const double rule = ScalePercent(pixelsPerInch) / 100.0;
    ScaleWindow(window, pixelsPerInch / 96.0 * rule, rule);
}

QPoint KeptInside(const QRect& frame, const QRect& area)
{
    // Back from the far edge first, so that a window longer than the area ends at its near edge.
    const auto axis = [](int start, int length, int areaStart, int areaLength) {
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    return QPoint(axis(frame.x(), frame.width(), area.x(), area.width()),
                  axis(frame.y(), frame.height(), area.y(), area.height()));
}

void PlaceWindow(QWidget* window, const QPoint& topLeft)
{
    const QRect frame(topLeft, window->frameGeometry().size());
    const QRect area = CurrentPlatform().AvailableScreenArea(frame.center());
    window->move(area.isEmpty() ? topLeft : KeptInside(frame, area));
}

void CentreOnWindowOnce(QWidget* window, const QWidget* over, bool& placed)
{
    if (placed || !over)
        return;
    placed = true;
    PlaceWindow(window, over->frameGeometry().center() - window->rect().center());
}

void MakeSecondaryWindow(QWidget* window, Qt::WindowFlags extra)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | extra);
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace riredudod
