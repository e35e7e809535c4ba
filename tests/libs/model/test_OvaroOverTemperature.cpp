#include "OvaroOverTemperature.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroHandleTemperatureAlarm>);
static_assert(std::has_virtual_destructor_v<OvaroOverTemperatureReason>);
static_assert(!std::is_polymorphic_v<OvaroTemperatureRangeSnapRecord>);
static_assert(!std::is_polymorphic_v<OvaroQueryOverTemperatureAlarm>);
static_assert(!std::is_polymorphic_v<OvaroProcessOverTemperatureAlarm>);
static_assert(!std::is_polymorphic_v<OvaroSetOverTemperatureAlarmRequest>);
static_assert(!std::is_polymorphic_v<OvaroTemperatureStatisticsByGroupResponse>);
static_assert(!std::is_polymorphic_v<OvaroGetTempStatisticsDistributionOfGroupsResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetOverTemperatureAlarmResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroTemperatureStatisticsByPersonResponse>);
static_assert(std::is_base_of_v<OvaroTemperatureStatisticsByGroupRequest, OvaroGetTempStatisticsDistributionOfGroupsRequest>);

TEST(OvaroOverTemperature, StartValuesThatDifferFromTheRule)
{
    OvaroQueryOverTemperatureAlarm row;
    OvaroProcessOverTemperatureAlarm process;
    OvaroTemperatureStatisticsByPersonRequest byPerson;
    OvaroGetTempStatisticsDistributionOfGroupsRequest distribution;
    OvaroHandleTemperatureAlarm handle;
    expectStartValues({
        {"processing Support", double(row.process_support), -99999},
        {"processing AlarmConfirm", double(row.alarm_confirm), -99999},
        {"processing AlarmReason", double(row.alarm_reason), -99999},
        {"processing Temperature", row.process_temperature, 0.0},
        {"measurement Support", double(row.snap_face_info.temperature_info.support), 0},
        {"measurement Overed", double(row.snap_face_info.temperature_info.overed), 0},
        {"alarm id", double(row.alarm.get_id()), -99999},
        {"process temperature", process.temperature, 0.0},
        {"process id", double(process.id), -99999},
        {"process reset_alarm_status", double(process.reset_alarm_status), -99999},
        {"by-person request number_6", double(byPerson.number_6), 0},
        {"by-person request number_7", double(byPerson.number_7), 50},
        {"by-person request number_5", double(byPerson.number_5), -99999},
        {"distribution request inherited", double(distribution.number_3), -99999},
        {"distribution request own", double(distribution.number_4), -99999},
        {"handle temperature", handle.get_temperature(), -99999.0},
    });
    EXPECT_TRUE(OvaroSetOverTemperatureAlarmRequest().alarm_list.empty());
}

TEST(OvaroOverTemperature, RowCopiesCarryTheProcessingResult)
{
    OvaroQueryOverTemperatureAlarm a;
    a.alarm_reason = 3;
    a.process_temperature = 37.8;
    a.alarm.set_alarm_note("fever");
    OvaroQueryOverTemperatureAlarm b = a;
    EXPECT_EQ(3, b.alarm_reason);
    EXPECT_DOUBLE_EQ(37.8, b.process_temperature);
    b.alarm_reason = 4;
    b.alarm.set_alarm_note("misread");
    EXPECT_EQ(3, a.alarm_reason);
    EXPECT_EQ("fever", a.alarm.get_alarm_note());
}

TEST(OvaroOverTemperature, AlarmResponseIsABoundView)
{
    modeltest::expectBoundViewSemantics<OvaroQueryOverTemperatureAlarm>(
        [](std::vector<OvaroQueryOverTemperatureAlarm>* list) {
            OvaroGetOverTemperatureAlarmResponse r;
            if (list)
                r.setOverTemperatureAlarmList(list);
            return r;
        },
        [](OvaroQueryOverTemperatureAlarm& a, int n) { a.alarm_reason = n; },
        [](const OvaroQueryOverTemperatureAlarm& a) { return a.alarm_reason; });
}
