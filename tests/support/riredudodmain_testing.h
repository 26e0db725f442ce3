#pragma once
// The tests' way into the window's insides.
#include "riredudodmain.h"

struct TRiredudod::Testing {
    static bool& UnitRunning(TRiredudod& w) { return w.unitRunning; }
};
