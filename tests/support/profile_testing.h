#pragma once
// The tests' way into the window's insides.
#include "profile.h"
#include "ui_profile.h"

struct TFProfile::Testing {
    static Ui::TFProfile& Form(TFProfile& w) { return *w.ui; }
    static void BSaveClick(TFProfile& w) { w.BSaveClick(); }
    static void BLoadClick(TFProfile& w) { w.BLoadClick(); }
    static void BCancelClick(TFProfile& w) { w.BCancelClick(); }
};
