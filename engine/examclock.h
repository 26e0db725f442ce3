#pragma once
// The exam clock: hours, minutes and seconds counted down once a second from 3:30:1.
#include <cstdint>
#include <string>

namespace riredudod {

inline constexpr int32_t ExamStartHours = 3;
inline constexpr int32_t ExamStartMinutes = 30;
inline constexpr int32_t ExamStartSeconds = 1;

// The clock has run out: the next tick ends the exam.
bool ExamTimeUp(int32_t hours, int32_t minutes, int32_t seconds);
// One second less; minutes and hours borrow when the lower field is used up.
void CountDownOneSecond(int32_t& hours, int32_t& minutes, int32_t& seconds);
// "H:M:S" in decimal without leading zeros, as the clock label shows it.
std::string ExamTimeText(int32_t hours, int32_t minutes, int32_t seconds);
// The label while no exam runs: what the exam's first tick shows, so the label stands still
// until the second tick.
std::string ExamStartText();

} // namespace riredudod
