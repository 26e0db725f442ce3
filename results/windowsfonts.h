#pragma once
// The forms and the question sheets name the Windows font "MS Sans Serif", which a Linux
// desktop does not have.

namespace riredudod {

inline constexpr const char* WindowsSansSerif = "MS Sans Serif";

// Lets "MS Sans Serif" be drawn in Liberation Sans, which has Arial's widths and so stays
// close to the Windows font's; the desktop's own stand-in, DejaVu Sans, is so much wider that
// the sheets' page header ran past the page. Called once, before the first window or sheet,
// by the program and by every test and benchmark that builds them.
void SubstituteWindowsFonts();

} // namespace riredudod
