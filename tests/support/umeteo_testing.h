#pragma once
// The tests' way into the window's insides.
#include "umeteo.h"
#include "ui_umeteo.h"

struct TFMeteo::Testing {
    static Ui::TFMeteo& Form(TFMeteo& w) { return *w.ui; }
};
