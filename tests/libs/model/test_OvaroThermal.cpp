#include "OvaroThermal.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroThermalAbility>);
static_assert(std::has_virtual_destructor_v<OvaroThermalAreaTemperature>);
static_assert(std::has_virtual_destructor_v<OvaroThermalPatrolRecordDetail>);
static_assert(!std::is_polymorphic_v<ST_MsgGetThermalHistAreaTemp>);
static_assert(!std::is_polymorphic_v<OvaroGetThermalSnapRequest>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetThermalHistoryAreaTemperatureResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetThermalSnapResponse>);

TEST(OvaroThermal, StartValues)
{
    OvaroThermalAreaTemperature t;
    ST_MsgGetThermalHistAreaTemp h;
    OvaroGetThermalHistoryAreaTemperatureRequest q;
    OvaroThermalPatrolRecordDetail d;
    expectStartValues({
        {"unit", double(t.get_temperature_unit()), -99999},
        {"max x", double(t.get_temperature_max_x()), -99999},
        {"max y", double(t.get_temperature_max_y()), -99999},
        {"min x", double(t.get_temperature_min_x()), -99999},
        {"min y", double(t.get_temperature_min_y()), -99999},
        {"max", t.get_temperature_max(), -99999.0},
        {"min", t.get_temperature_min(), -99999.0},
        {"ave", t.get_temperature_ave(), -99999.0},
        {"alarm value", t.get_alarm_value(), -99999.0},
        {"warning value", t.get_warning_alarm_value(), -99999.0},
        {"detail recognition_result", d.get_recognition_result(), -99999.0},
        {"history sample max", h.areaMaxTemperature, -99999.0},
        {"history sample preset", double(h.presetId), -99999},
        {"history request float", q.decimal_2, -99999.0},
        {"history request 8-byte", double(q.wide), 0},
    });
}

TEST(OvaroThermal, AreaTemperatureCopiesAreIndependent)
{
    OvaroThermalAreaTemperature a;
    a.set_temperature_max(36.5f);
    a.set_temperature_sample_time("2024-05-01 08:00:00");
    OvaroThermalAreaTemperature b = a;
    b.set_temperature_max(40.0f);
    b.set_temperature_sample_time("2024-05-01 09:00:00");
    EXPECT_FLOAT_EQ(36.5f, a.get_temperature_max());
    EXPECT_EQ("2024-05-01 08:00:00", a.get_temperature_sample_time());
    EXPECT_FLOAT_EQ(40.0f, b.get_temperature_max());
}

TEST(OvaroThermal, HistoryResponseIsABoundView)
{
    modeltest::expectBoundViewSemantics<ST_MsgGetThermalHistAreaTemp>(
        [](std::vector<ST_MsgGetThermalHistAreaTemp>* list) {
            return OvaroGetThermalHistoryAreaTemperatureResponse(list);
        },
        [](ST_MsgGetThermalHistAreaTemp& s, int n) { s.presetId = n; },
        [](const ST_MsgGetThermalHistAreaTemp& s) { return s.presetId; });
}
