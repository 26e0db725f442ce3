/*
 * Tests ChooseLiveControls, which turns a UnitState (running, mode, subject, repeat entries
 * present, continuation offered) into the set of controls that stay usable. LiveNames flattens
 * that set into space-separated names in a fixed order, so each case compares a single string. In
 * the cases shown, an idle unit offers the mode items, plus the continuation item only when one is
 * offered. A running learning unit offers stepping and adding to the repeat list, plus repeat mode
 * only when repeat entries exist, while a running exam offers just stepping and answer D.
 */
#include "livecontrols.h"

#include "constants.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace riredudod;

namespace {

// The live controls by name, in the order LiveControls declares them.
std::string LiveNames(const LiveControls& live)
{
    std::string names;
    // A space goes only between names, so no control on gives an empty string and a single control
    // gives its bare name.
    const auto add = [&names](bool on, const char* name) {
        if (!on)
            return;
        if (!names.empty())
            names += ' ';
        names += name;
    };
    add(live.stepping, "stepping");
    add(live.addToRepeat, "addToRepeat");
    add(live.repeatMode, "repeatMode");
    add(live.modeItems, "modeItems");
    add(live.continueItem, "continueItem");
    add(live.pyrotechnik, "pyrotechnik");
    add(live.answerD, "answerD");
    add(live.learningView, "learningView");
    return names;
}

struct LiveCase {
    std::string name;
    UnitState state; // running, mode, subject, repeat entries, continuation offered
    std::string live;
};

void PrintTo(const LiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class LiveControlsTable : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveControlsTable, FollowTheUnitsState)
{
    EXPECT_EQ(LiveNames(ChooseLiveControls(GetParam().state)), GetParam().live);
}

// In these cases subject Pyrotechnik drops answer D, and an idle unit in exam mode on it also
// drops the learning view; a raw mode of 3 gets the same controls as ModeExam.
INSTANTIATE_TEST_SUITE_P(
    States, LiveControlsTable,
    ::testing::Values(
        LiveCase{"idle", {false, ModeCatalogueOrder, Flugfunk, false, true},
                 "modeItems continueItem pyrotechnik answerD learningView"},
        LiveCase{"idleWithoutContinuation", {false, ModeRandomOrder, Technik, false, false},
                 "modeItems pyrotechnik answerD learningView"},
        // Left-over repeat entries of a stopped unit offer nothing.
        LiveCase{"idleWithRepeatEntries", {false, ModeContinueUnit, Flugfunk, true, true},
                 "modeItems continueItem pyrotechnik answerD learningView"},
        LiveCase{"idleExamChosenOnPyrotechnik", {false, ModeExam, Pyrotechnik, false, true},
                 "modeItems continueItem pyrotechnik"},
        LiveCase{"learning", {true, ModeCatalogueOrder, Technik, false, true},
                 "stepping addToRepeat pyrotechnik answerD learningView"},
        LiveCase{"learningWithRepeatEntries", {true, ModeContinueUnit, Meteorologie, true, false},
                 "stepping addToRepeat repeatMode pyrotechnik answerD learningView"},
        LiveCase{"learningPyrotechnik", {true, ModeRandomOrder, Pyrotechnik, true, true},
                 "stepping addToRepeat repeatMode pyrotechnik learningView"},
        LiveCase{"exam", {true, ModeExam, Flugfunk, false, true}, "stepping answerD"},
        LiveCase{"examWithRepeatEntries", {true, ModeExam, Luftrecht, true, true}, "stepping answerD"},
        LiveCase{"modeThreeIsAnExam", {true, 3, NavAufgabe, true, true}, "stepping answerD"}),
    [](const ::testing::TestParamInfo<LiveCase>& info) { return info.param.name; });

} // namespace
