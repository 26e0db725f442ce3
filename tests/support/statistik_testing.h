/*
 * Gives tests a way into a statistics window's private parts. As a type nested in TFPStatistik,
 * Testing may reach its private members. Its static functions take the window and return its form,
 * chart series, axes and stored data, or call its private methods.
 */
#pragma once
// The tests' way into the window's insides.
#include "statistik.h"
#include "ui_statistik.h"

struct TFPStatistik::Testing {
    using ResultKind = TFPStatistik::ResultKind;
    using SubjectBar = TFPStatistik::SubjectBar;

    static Ui::TFPStatistik& Form(TFPStatistik& w) { return *w.ui; }
    static QLineSeries* SChartFalse(TFPStatistik& w) { return w.SChartFalse; }
    static QLineSeries* SChartCorrect(TFPStatistik& w) { return w.SChartCorrect; }
    static QLineSeries* SDiff(TFPStatistik& w) { return w.SDiff; }
    static QValueAxis* SChartLeftAxis(TFPStatistik& w) { return w.SChartLeftAxis; }
    static QValueAxis* SChartBottomAxis(TFPStatistik& w) { return w.SChartBottomAxis; }
    // These hand back references, not copies, so a test that assigns through them changes the
    // window's own fields in place.
    static std::string& ProfileName(TFPStatistik& w) { return w.ProfileName; }
    static std::string& ProfileDate(TFPStatistik& w) { return w.ProfileDate; }
    static std::vector<std::vector<SAVEDATA_STRUCT>>& History(TFPStatistik& w) { return w.History; }
    static std::vector<int32_t>& QuestionCounts(TFPStatistik& w) { return w.QuestionCounts; }
    static ResultKind& ShownResult(TFPStatistik& w) { return w.ShownResult; }

    // These forward to the window's private methods of the same names. SubjectDisplayName takes no
    // window because it calls a static member.
    static SubjectBar BarOf(TFPStatistik& w, int32_t subject) { return w.BarOf(subject); }
    static QString SubjectDisplayName(int32_t subject) { return TFPStatistik::SubjectDisplayName(subject); }
    static void Redraw(TFPStatistik& w) { w.Redraw(); }
    static void MBeendenClick(TFPStatistik& w) { w.MBeendenClick(); }
    static void NeuesProfil1Click(TFPStatistik& w) { w.NeuesProfil1Click(); }
};
