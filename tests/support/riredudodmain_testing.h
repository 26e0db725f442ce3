#pragma once
// The tests' way into the main window: its form, timers and state, and the handlers that only
// its own connections call.
#include "riredudodmain.h"

struct TRiredudod::Testing {
    static bool& UnitRunning(TRiredudod& w) { return w.unitRunning; }
};
