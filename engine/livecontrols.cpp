#include "livecontrols.h"

#include "constants.h"

namespace riredudod {

LiveControls ChooseLiveControls(const UnitState& state)
{
    const bool exam = IsExamMode(state.mode);
    LiveControls live;
    live.stepping = state.running;
    // An exam keeps no repeat lists for the user: its wrong answers are listed in its result.
    live.addToRepeat = state.running && !exam;
    live.repeatMode = live.addToRepeat && state.repeatEntries;
    // The mode cannot change during a unit; choosing the checked one again would reload the
    // continuation file over the answers just given.
    live.modeItems = !state.running;
    live.continueItem = live.modeItems && state.continuationOffered;
    // Pyrotechnik is no exam subject, and its questions have three answers.
    live.pyrotechnik = !(state.running && exam);
    live.answerD = state.subject != Pyrotechnik;
    live.learningView = !exam;
    return live;
}

} // namespace riredudod
