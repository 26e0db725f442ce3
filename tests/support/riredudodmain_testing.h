/*
 * Static functions that reach into TRiredudod's private members, which a nested struct may touch.
 * Each either returns a reference to a form, timer or field, or forwards a call to a handler. A
 * test can thus set the window's state, call a handler directly without queued events or clicks,
 * and read what changed.
 */
#pragma once
// The tests' way into the window's insides.
#include "riredudodmain.h"
#include "ui_riredudodmain.h"

struct TRiredudod::Testing {
    // Dereferences the window's ui pointer, so the reference is usable only while that window
    // lives.
    static Ui::TRiredudod& Form(TRiredudod& w) { return *w.ui; }
    // References, not copies, so a test can stop, start or inspect the window's own timers.
    static QTimer& Timer1(TRiredudod& w) { return w.Timer1; }
    static QTimer& timer(TRiredudod& w) { return w.timer; }
    static QTimer& NextQTimer(TRiredudod& w) { return w.NextQTimer; }

    // Writable references: a test can set, say, ExamSeconds to a chosen value before calling a
    // handler and read it back after.
    static int32_t& ExamHours(TRiredudod& w) { return w.ExamHours; }
    static int32_t& ExamMinutes(TRiredudod& w) { return w.ExamMinutes; }
    static int32_t& ExamSeconds(TRiredudod& w) { return w.ExamSeconds; }
    static bool& ProfileLoaded(TRiredudod& w) { return w.ProfileLoaded; }
    static QString& ProfilePath(TRiredudod& w) { return w.ProfilePath; }
    static int32_t& SplashTicks(TRiredudod& w) { return w.SplashTicks; }
    static bool& SteppedBack(TRiredudod& w) { return w.SteppedBack; }
    static bool& MultiAnswerHint(TRiredudod& w) { return w.MultiAnswerHint; }
    static bool& KeyboardHint(TRiredudod& w) { return w.KeyboardHint; }
    static int32_t& Mode(TRiredudod& w) { return w.Mode; }
    static int32_t& UnitOrder(TRiredudod& w) { return w.UnitOrder; }
    static int32_t& Subject(TRiredudod& w) { return w.Subject; }
    static bool& MarkAllSolutions(TRiredudod& w) { return w.MarkAllSolutions; }
    static bool& MarkGivenAnswer(TRiredudod& w) { return w.MarkGivenAnswer; }
    static bool& RepeatMode(TRiredudod& w) { return w.RepeatMode; }
    static bool& UnitRunning(TRiredudod& w) { return w.unitRunning; }

    // Both are static in TRiredudod and need no window.
    static QString WelcomeText() { return TRiredudod::WelcomeText(); }
    static void Timer1Timer(TRiredudod& w) { w.Timer1Timer(); }

    static void Reihenfolge1Click(TRiredudod& w) { w.Reihenfolge1Click(); }
    static void Zufall1Click(TRiredudod& w) { w.Zufall1Click(); }
    static void LearnContinueClick(TRiredudod& w) { w.LearnContinueClick(); }
    static void Prfung1Click(TRiredudod& w) { w.Prfung1Click(); }

    static void GOClick(TRiredudod& w) { w.GOClick(); }
    static void timerTimer(TRiredudod& w) { w.timerTimer(); }
    static void nextQTimerEvent(TRiredudod& w) { w.nextQTimerEvent(); }
    static void TopicBoxClick(TRiredudod& w) { w.TopicBoxClick(); }

    static void Drucken1Click(TRiredudod& w) { w.Drucken1Click(); }
    static void Info2Click(TRiredudod& w) { w.Info2Click(); }
    static void Hilfe1Click(TRiredudod& w) { w.Hilfe1Click(); }
    static void BMotoNavAnlagenClick(TRiredudod& w) { w.BMotoNavAnlagenClick(); }
    static void NeuesProfil1Click(TRiredudod& w) { w.NeuesProfil1Click(); }

    static void ResetLearnView(TRiredudod& w) { w.ResetLearnView(); }
    static QString AnswerCodeToText(int32_t code) { return TRiredudod::AnswerCodeToText(code); }
    static int32_t GetSelectedAnswerCode(TRiredudod& w) { return w.GetSelectedAnswerCode(); }
    static void ShowQuestion(TRiredudod& w, const QDATA_STRUCT& q) { w.ShowQuestion(q); }
    static void CommitAnswer(TRiredudod& w) { w.CommitAnswer(); }
    // Sender is handed on unchanged as the object that would have sent the click; nullptr by
    // default.
    static void Button1Click(TRiredudod& w, QObject* Sender = nullptr) { w.Button1Click(Sender); }
    // CanSelect is passed by reference, so the caller reads the handler's decision from it after
    // the call.
    static void LernGridSelectCell(TRiredudod& w, QObject* Sender, int column, int row, bool& CanSelect)
    {
        w.LernGridSelectCell(Sender, column, row, CanSelect);
    }
};
