#pragma once
// The tests' way into the window's insides.
#include "uhelp.h"
#include "ui_uhelp.h"

struct TFHelp::Testing {
    static Ui::TFHelp& Form(TFHelp& w) { return *w.ui; }
};
