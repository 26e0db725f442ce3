#pragma once
// The tests' way into the window's insides.
#include "info.h"
#include "ui_info.h"

struct TFInfo::Testing {
    static Ui::TFInfo& Form(TFInfo& w) { return *w.ui; }
};
