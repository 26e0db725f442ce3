/*
 * Opens TFPrint's private parts to tests. Each static function takes a window and either hands
 * back a reference to one of its fields, so a test can read or replace it, or calls one of its
 * private methods.
 */
#pragma once
// The tests' way into the window's insides.
#include "qdata.h"
#include "ui_uprint.h"
#include "uprint.h"

#include <QPicture>
#include <QPrinter>

struct TFPrint::Testing {
    static Ui::TFPrint& Form(TFPrint& w) { return *w.ui; }
    static std::unique_ptr<QDATA>& Questions(TFPrint& w) { return w.Questions; }
    static std::unique_ptr<QPicture>& Preview(TFPrint& w) { return w.Preview; }
    static int32_t& Subject(TFPrint& w) { return w.Subject; }
    static std::vector<int32_t>& RandomSelection(TFPrint& w) { return w.RandomSelection; }
    static QFont& PrintFont(TFPrint& w) { return w.PrintFont; }
    static std::unique_ptr<QPrinter>& Printer(TFPrint& w) { return w.Printer; }

    // These forward straight to the window's own methods and return whatever they return, so a
    // test runs the real range check and button handlers.
    static bool CheckPrintRange(TFPrint& w) { return w.CheckPrintRange(); }
    static std::pair<int32_t, int32_t> GetPrintRange(TFPrint& w) { return w.GetPrintRange(); }
    static void BPreviewClick(TFPrint& w) { w.BPreviewClick(); }
    static void BPrintClick(TFPrint& w) { w.BPrintClick(); }
    static void BFontClick(TFPrint& w) { w.BFontClick(); }
};
