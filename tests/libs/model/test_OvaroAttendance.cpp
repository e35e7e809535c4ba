#include "OvaroAttendance.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroAttendanceTime> && std::is_polymorphic_v<OvaroAttendanceState>
              && std::is_polymorphic_v<OvaroAttendanceStateSegmentTime>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetAttendanceDetailResponse>
              && std::is_base_of_v<OvaroDmPage, OvaroGetAttendanceStatisticResponse>);
static_assert(!std::is_default_constructible_v<OvaroGetAttendanceDetailResponse>);
static_assert(!std::is_polymorphic_v<OvaroGetAttendanceDetailRequest>
              && !std::is_polymorphic_v<OvaroGetAttendanceDetailStateStatisticsRequest>);

TEST(OvaroAttendanceTime, EveryIntegerStartsUnset)
{
    using Getter = int (OvaroAttendanceTime::*)();
    const Getter getters[] = {
        &OvaroAttendanceTime::get_id,
        &OvaroAttendanceTime::get_show_color,
        &OvaroAttendanceTime::get_clock_in_time,
        &OvaroAttendanceTime::get_clock_out_time,
        &OvaroAttendanceTime::get_clock_in_time_min,
        &OvaroAttendanceTime::get_clock_in_time_max,
        &OvaroAttendanceTime::get_clock_in_time_delay,
        &OvaroAttendanceTime::get_no_clock_in_state,
        &OvaroAttendanceTime::get_no_clock_in_as_time,
        &OvaroAttendanceTime::get_clock_in_enable,
        &OvaroAttendanceTime::get_clock_out_time_min,
        &OvaroAttendanceTime::get_clock_out_time_max,
        &OvaroAttendanceTime::get_clock_out_time_early,
        &OvaroAttendanceTime::get_no_clock_out_state,
        &OvaroAttendanceTime::get_no_clock_out_as_time,
        &OvaroAttendanceTime::get_clock_out_enable,
        &OvaroAttendanceTime::get_break_time_enable,
        &OvaroAttendanceTime::get_break_time_start,
        &OvaroAttendanceTime::get_break_time_end,
        &OvaroAttendanceTime::get_work_time_statistical_method,
    };
    OvaroAttendanceTime rule;
    for (size_t i = 0; i < std::size(getters); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(-99999, (rule.*getters[i])());
    }
    EXPECT_TRUE(rule.get_time_name().empty());
}

TEST(OvaroAttendance, HoursBecomeWholeMinutesRoundedToTheNearest)
{
    struct Case {
        const char* hours;
        int minutes;
    } cases[] = {
        {"0.5", 30}, {"1.99", 119}, {"2.05", 123}, {"2", 120}, {"0", 0}, {" 1.5 ", 90},
        {"0.999", 60}, {"", -99999}, {"abc", -99999}, {"1.5h", -99999}, {"1,5", -99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(c.minutes, ovaro::hoursToMinutes(c.hours));
    }
}

TEST(OvaroAttendance, SwitchesHoldOneForOffAndTwoForOn)
{
    EXPECT_EQ(1, ovaro::attendanceSwitch(false));
    EXPECT_EQ(2, ovaro::attendanceSwitch(true));
    EXPECT_TRUE(ovaro::isAttendanceSwitchOn(2));
    for (int value : {1, 0, -99999, 3})
        EXPECT_FALSE(ovaro::isAttendanceSwitchOn(value)) << value;
    EXPECT_EQ(510, ovaro::minutesOfDay(8, 30));
    EXPECT_EQ(0, ovaro::minutesOfDay(0, 0));
}

TEST(OvaroAttendance, EqualBreakBoundsMeanNoBreak)
{
    OvaroAttendanceTime rule;
    rule.set_break_time_enable(2);
    rule.set_break_time_start(720);
    rule.set_break_time_end(720);
    ovaro::clearEmptyBreak(rule);
    EXPECT_EQ(-99999, rule.get_break_time_start());
    EXPECT_EQ(-99999, rule.get_break_time_end());
    EXPECT_EQ(2, rule.get_break_time_enable());

    rule.set_break_time_start(720);
    rule.set_break_time_end(780);
    ovaro::clearEmptyBreak(rule);
    EXPECT_EQ(720, rule.get_break_time_start());
    EXPECT_EQ(780, rule.get_break_time_end());
}

TEST(OvaroAttendanceState, CopiesCarryEveryField)
{
    OvaroAttendanceState state;
    state.set_clock_date("2024-03-01");
    state.set_effective_work_time(480);
    OvaroAttendanceState copy = state;
    copy.set_clock_date("2024-03-02");
    EXPECT_EQ("2024-03-01", state.get_clock_date());
    EXPECT_EQ(480, copy.get_effective_work_time());
}
