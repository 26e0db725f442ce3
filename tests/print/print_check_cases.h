#pragma once
// The cases of the print window's field checks, for a subject of 40 questions: the layout
// library's tests call its checks with them, the window's tests type them into the window.
#include "printlayout.h"

#include <cstddef>

namespace testsupport {

constexpr int CheckedSubjectCount = 40;

struct RangeCase {
    const char* start;
    const char* stop;
    riredudod::RangeError error;
};

inline const RangeCase RangeCases[] = {
    {"1", "40", riredudod::RangeError::None},       {"5", "5", riredudod::RangeError::None},
    {"40", "40", riredudod::RangeError::None},      {"0", "5", riredudod::RangeError::Range},
    {"6", "5", riredudod::RangeError::Range},       {"1", "41", riredudod::RangeError::Range},
    {"41", "41", riredudod::RangeError::Range},     {"0", "0", riredudod::RangeError::Range},
    {"a", "5", riredudod::RangeError::Character},   {"1", "-5", riredudod::RangeError::Character},
    {"", "5", riredudod::RangeError::Character},    {"1", "", riredudod::RangeError::Character},
    {" 1", "5", riredudod::RangeError::Character},
};

struct RandomCountCase {
    const char* typed;
    const char* shown; // what the field shows after the check
    std::size_t drawn;
    bool message; // the text is no number
};

inline const RandomCountCase RandomCountCases[] = {
    {"10", "10", 10, false}, {"0", "1", 1, false}, {"99", "40", 40, false}, {"40", "40", 40, false},
    {"-3", "-3", 0, false},  {"x", "x", 0, true},  {"", "", 0, true},       {"7", "7", 7, false},
};

} // namespace testsupport
