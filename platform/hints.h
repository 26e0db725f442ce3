#pragma once
// The hints (tool tips) of a window, switched on and off as a whole.

class QWidget;

namespace riredudod {

// A window's hint switch: with hints off its controls show no tool tips.
void SetShowHint(QWidget* window, bool on);
bool ShowHint(const QWidget* window);

} // namespace riredudod
