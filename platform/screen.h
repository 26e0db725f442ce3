#pragma once
// Windows on the screen: scaling to the screen's pixels per inch, placing inside its available
// area, and the frame of a window beside the main window.
#include <QPoint>
#include <QRect>
#include <qnamespace.h>

class QWidget;

namespace riredudod {

// Windows scale themselves above 100 pixels per inch by (200 - ppi) percent. At 200 or more
// the rule would give nothing or less, so such windows stay unscaled.
int ScalePercent(int pixelsPerInch);
// Scales a window built with fixed positions: its own size, every child's geometry and every
// explicitly set font size, as a form's ScaleBy does.
void ScaleWindow(QWidget* window, int percent);
// The same with separate factors for the geometry and the font sizes.
void ScaleWindow(QWidget* window, double geometryFactor, double fontFactor);
// Fits a window laid out at 96 pixels per inch to the current screen's pixels per inch and
// then scales it by ScalePercent.
void ScaleForScreen(QWidget* window);

// The top left corner that brings a window's frame inside the area by the least move; a window
// wider or taller than the area keeps its top or left edge inside, where its title bar is.
QPoint KeptInside(const QRect& frame, const QRect& area);
// Moves a window's frame to the top left corner given, or as near to it as keeps the whole
// window inside the available area of its screen.
void PlaceWindow(QWidget* window, const QPoint& topLeft);
// Centres a window on another at its first showing (placed records that), as the windows that
// open over the main window do; without the other window nothing moves.
void CentreOnWindowOnce(QWidget* window, const QWidget* over, bool& placed);

// A window beside the main window: a title bar with its close box plus `extra` (a minimise
// box, staying on top). Closing it never ends the program; only the main window does.
void MakeSecondaryWindow(QWidget* window, Qt::WindowFlags extra);

} // namespace riredudod
