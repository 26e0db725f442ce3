#pragma once
// Which controls of the main window's learning view are live, from the state of the unit. The
// window sets its controls from this one rule whenever that state changes.
#include <cstdint>

namespace riredudod {

struct UnitState {
    bool running = false;            // a learning unit or an exam runs
    int32_t mode = 0;                // LearningMode
    int32_t subject = 0;             // SubjectIndex
    bool repeatEntries = false;      // the current subject's repeat list holds entries
    bool continuationOffered = true; // the last unit may be continued
};

struct LiveControls {
    bool stepping = false;      // "Weiter", "Zurück", the question and the answer area
    bool addToRepeat = false;   // "Frage Wiederholen"
    bool repeatMode = false;    // "Wiederhol - Modus !"
    bool modeItems = true;      // the learning modes under "Optionen" but "Lerneinheit Fortsetzen"
    bool continueItem = true;   // "Lerneinheit Fortsetzen"
    bool pyrotechnik = true;    // the subject Pyrotechnik
    bool answerD = true;        // answer D
    bool learningView = true;   // solution button, counters, marking options and mode label shown,
                                // else the exam clock
};

LiveControls ChooseLiveControls(const UnitState& state);

} // namespace riredudod
