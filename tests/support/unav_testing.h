#pragma once
// The tests' way into the window's insides.
#include "unav.h"
#include "ui_unav.h"

struct TFNav::Testing {
    static Ui::TFNav& Form(TFNav& w) { return *w.ui; }
};
