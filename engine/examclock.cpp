/*
 * Counts the exam clock down one second per call, with borrows from minutes and hours, tests for
 * its end and formats the label.
 */
#include "examclock.h"

namespace riredudod {

bool ExamTimeUp(int32_t hours, int32_t minutes, int32_t seconds)
{
    return hours + minutes + seconds == 0;
}

void CountDownOneSecond(int32_t& hours, int32_t& minutes, int32_t& seconds)
{
    if (seconds == 0) {
        --minutes;
        seconds = 60;
        // Hours borrow only once minutes fall below 0: at 1:0:0 the tick gives 0:59:59.
        if (minutes == -1 && hours != 0) {
            minutes = 59;
            --hours;
        }
    }
    --seconds;
}

std::string ExamTimeText(int32_t hours, int32_t minutes, int32_t seconds)
{
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

std::string ExamStartText()
{
    int32_t hours = ExamStartHours;
    int32_t minutes = ExamStartMinutes;
    int32_t seconds = ExamStartSeconds;
    // 3:30:1 becomes 3:30:0.
    CountDownOneSecond(hours, minutes, seconds);
    return ExamTimeText(hours, minutes, seconds);
}

} // namespace riredudod
