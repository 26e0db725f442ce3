/*
 * Tests a countdown clock kept as three int32 fields. CountDownOneSecond lowers hours, minutes and
 * seconds in place, borrowing from the larger units. ExamTimeText prints the fields as unpadded
 * H:M:S, and ExamTimeUp reports a clock at zero. One suite checks single steps across each kind of
 * borrow; the other runs the clock from the ExamStart values and stops at once if it reaches zero
 * too early.
 */
#include "examclock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace riredudod;

namespace {

struct Clock {
    int32_t hours;
    int32_t minutes;
    int32_t seconds;
};

struct StepCase {
    Clock before;
    std::string after;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << ExamTimeText(c.before.hours, c.before.minutes, c.before.seconds) << " -> " << c.after;
}

class ExamClockStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ExamClockStep, OneSecondLess)
{
    Clock c = GetParam().before;
    CountDownOneSecond(c.hours, c.minutes, c.seconds);
    EXPECT_EQ(ExamTimeText(c.hours, c.minutes, c.seconds), GetParam().after);
}

// Seconds borrow from minutes (3:30:0 to 3:29:59), and both borrow from hours (3:0:0 to 2:59:59);
// fields print without zero padding, as in 2:5:7.
INSTANTIATE_TEST_SUITE_P(Borrowing, ExamClockStep,
                         ::testing::Values(StepCase{{3, 30, 1}, "3:30:0"}, StepCase{{3, 30, 0}, "3:29:59"},
                                           StepCase{{3, 0, 0}, "2:59:59"}, StepCase{{2, 5, 8}, "2:5:7"},
                                           StepCase{{1, 0, 10}, "1:0:9"}, StepCase{{0, 1, 0}, "0:0:59"},
                                           StepCase{{0, 0, 1}, "0:0:0"}));

struct TickCase {
    int ticks;
    std::string shown;
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.ticks << " ticks -> " << c.shown;
}

class ExamClockRun : public ::testing::TestWithParam<TickCase> {};

// The clock label after a number of ticks from the start of an exam.
TEST_P(ExamClockRun, TextAfterTicks)
{
    Clock c{ExamStartHours, ExamStartMinutes, ExamStartSeconds};
    for (int i = 0; i < GetParam().ticks; ++i) {
        // Checked before each step, so the run ends at the first tick that would be taken from a
        // clock already at zero.
        ASSERT_FALSE(ExamTimeUp(c.hours, c.minutes, c.seconds)) << "ran out at tick " << i + 1;
        CountDownOneSecond(c.hours, c.minutes, c.seconds);
    }
    EXPECT_EQ(ExamTimeText(c.hours, c.minutes, c.seconds), GetParam().shown);
}

// The counts imply a start of 3:30:1: 1801 ticks leave 12601 - 1801 = 10800 seconds, which is
// 3:0:0, and 12601 ticks reach 0:0:0.
INSTANTIATE_TEST_SUITE_P(FromTheStart, ExamClockRun,
                         ::testing::Values(TickCase{1, "3:30:0"}, TickCase{2, "3:29:59"}, TickCase{1801, "3:0:0"},
                                           TickCase{1802, "2:59:59"}, TickCase{12601, "0:0:0"}));

TEST(ExamClock, LabelAtRestIsTheFirstTicksText)
{
    EXPECT_EQ(ExamStartText(), "3:30:0");
}

TEST(ExamClock, RunsOutOnlyAtZero)
{
    EXPECT_TRUE(ExamTimeUp(0, 0, 0));
    EXPECT_FALSE(ExamTimeUp(0, 0, 1));
    EXPECT_FALSE(ExamTimeUp(0, 1, 0));
    EXPECT_FALSE(ExamTimeUp(1, 0, 0));
    EXPECT_FALSE(ExamTimeUp(ExamStartHours, ExamStartMinutes, ExamStartSeconds));
}

} // namespace
