#pragma once
// Thermal cameras: measuring abilities and areas, area temperatures, thermal
// snapshots and their strategy, patrol schemes with routes and check points,
// and patrol records.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One thermal snapshot of the thermal snapshot query; the temperature
// screening messages own it.
struct ST_MSGThermalSnapInfo;

// One stored sample of one measuring area, as the history area temperature
// query returns it.
struct ST_MsgGetThermalHistAreaTemp {
    std::string deviceName;
    std::string areaName;
    std::string dateTime; // "yyyy-MM-dd hh:mm:ss"
    int temperatureUnit = ovaro::kUnset;
    float areaMaxTemperature = static_cast<float>(ovaro::kUnset);
    float areaMinTemperature = static_cast<float>(ovaro::kUnset);
    float areaAveTemperature = static_cast<float>(ovaro::kUnset);
    float alarmTemperature = static_cast<float>(ovaro::kUnset);
    float warningAlarmTemperature = static_cast<float>(ovaro::kUnset);
    float alarmMaxTemperature = static_cast<float>(ovaro::kUnset);
    int presetId = ovaro::kUnset;
};

class OvaroThermalAbility {
public:
    virtual ~OvaroThermalAbility() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, channel_id);
    OVARO_FIELD(int, sensor_width);
    OVARO_FIELD(int, sensor_height);
    OVARO_FIELD(int, max_area_num);
    OVARO_FIELD(int, max_point_area_num);
    OVARO_FIELD(int, max_line_area_num);
    OVARO_FIELD(int, support_polygon_type);
    OVARO_FIELD(int, max_polygon_area_num);
    OVARO_FIELD(int, max_shield_area_num);
};

class OvaroThermalAreaInfo {
public:
    virtual ~OvaroThermalAreaInfo() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, channel_id);
    OVARO_FIELD(int, area_id);
    OVARO_FIELD(std::string, area_name);
    OVARO_FIELD(int, area_enable);
};

class OvaroThermalAreaTemperature {
public:
    virtual ~OvaroThermalAreaTemperature() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, area_info_id);
    OVARO_FIELD(int, temperature_unit); // 0 Celsius, 1 Fahrenheit
    OVARO_FIELD(float, temperature_max);
    OVARO_FIELD(float, temperature_min);
    OVARO_FIELD(float, temperature_ave);
    OVARO_FIELD(int, temperature_max_x);
    OVARO_FIELD(int, temperature_max_y);
    OVARO_FIELD(int, temperature_min_x);
    OVARO_FIELD(int, temperature_min_y);
    OVARO_FIELD(std::string, temperature_sample_time);
    OVARO_FIELD(int, alarm_enable);
    OVARO_FIELD(int, alarm_type);
    OVARO_FIELD(float, alarm_value);
    OVARO_FIELD(float, warning_alarm_value);
    OVARO_FIELD(int, presetid);
};

class OvaroThermalSnap {
public:
    virtual ~OvaroThermalSnap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, snap_time);
    OVARO_FIELD(std::string, snap_visible_image_url);
    OVARO_FIELD(std::string, snap_thermal_image_url);
};

class OvaroThermalStrategy {
public:
    virtual ~OvaroThermalStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, enable_snap);
    OVARO_FIELD(int, snap_interval);
    OVARO_FIELD(int, snap_number);
    OVARO_FIELD(std::string, time_schedule);
};

class OvaroThermalPatrolScheme {
public:
    virtual ~OvaroThermalPatrolScheme() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, patrol_scheme_name);
    OVARO_FIELD(int, patrol_type);
    OVARO_FIELD(int, cycle_time_type);
    OVARO_FIELD(std::string, week_day);
    OVARO_FIELD(std::string, patrol_time);
    OVARO_FIELD(int, patrol_number);
    OVARO_FIELD(std::string, patrol_user);
    OVARO_FIELD(std::string, create_time);
    OVARO_FIELD(std::string, update_time);
    OVARO_FIELD(int, scheme_type);
    OVARO_FIELD(int, snap_type);
};

class OvaroThermalPatrolSchemeLinkageRoute {
public:
    virtual ~OvaroThermalPatrolSchemeLinkageRoute() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, patrol_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, device_type);
    OVARO_FIELD(int, operate_type);
    OVARO_FIELD(int, operate_id);
    OVARO_FIELD(std::string, operate_name);
    OVARO_FIELD(int, operate_rank);
    OVARO_FIELD(int, operate_id_valid);
};

class OvaroThermalPatrolSchemeLinkageCheckPoint {
public:
    virtual ~OvaroThermalPatrolSchemeLinkageCheckPoint() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, patrol_id);
    OVARO_FIELD(int, patrol_route_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, point_name);
    OVARO_FIELD(int, preset_id);
    OVARO_FIELD(int, area_id);
    OVARO_FIELD(int, point_x);
    OVARO_FIELD(int, point_y);
};

class OvaroThermalPatrolRecordTime {
public:
    virtual ~OvaroThermalPatrolRecordTime() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, patrol_id);
    OVARO_FIELD(std::string, patrol_scheme_name);
    OVARO_FIELD(std::string, start_time);
    OVARO_FIELD(std::string, end_time);
    OVARO_FIELD(std::string, patrol_date);
    OVARO_FIELD(int, patrol_device_totals);
    OVARO_FIELD(int, check_point_totals);
    OVARO_FIELD(int, patrol_type);
    OVARO_FIELD(int, cycle_time_type);
    OVARO_FIELD(std::string, week_day);
    OVARO_FIELD(std::string, patrol_time);
    OVARO_FIELD(int, patrol_number);
    OVARO_FIELD(std::string, patrol_user);
    OVARO_FIELD(int, patrol_status);
    OVARO_FIELD(int, scheme_type);
    OVARO_FIELD(int, snap_type);
};

class OvaroThermalPatrolRecordDetail {
public:
    virtual ~OvaroThermalPatrolRecordDetail() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, patrol_record_id);
    OVARO_FIELD(int, recognition_type);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, point_name);
    OVARO_FIELD(int, preset_id);
    OVARO_FIELD(int, area_id);
    OVARO_FIELD(double, recognition_result);
    OVARO_FIELD(std::string, record_time);
    OVARO_FIELD(int, patrol_result);
    OVARO_FIELD(std::string, snap_thermal_image_url);
    OVARO_FIELD(int, patrol_serial_num);
    OVARO_FIELD(int, snap_type);
};

// Query criteria below are filled by nothing in the client; the members keep
// only their shape.
struct OvaroGetThermalHistoryAreaTemperatureRequest {
    std::vector<std::string> texts;
    std::vector<int> numbers;
    float decimal_1 = static_cast<float>(ovaro::kUnset);
    float decimal_2 = static_cast<float>(ovaro::kUnset);
    int number_1 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_2 = ovaro::kUnset;
    std::string text_3;
    std::int64_t wide = 0;
};

struct OvaroGetThermalSnapRequest {
    std::string text_1;
    std::string text_2;
    std::vector<std::string> texts;
    std::int64_t wide = 0;
};

// Paged history area temperatures written into the caller's vector.
class OvaroGetThermalHistoryAreaTemperatureResponse : public OvaroDmPage {
public:
    explicit OvaroGetThermalHistoryAreaTemperatureResponse(std::vector<ST_MsgGetThermalHistAreaTemp>* list)
        : temperature_list(list)
    {
    }

    // Appends a copy; nothing while unbound.
    void add(const ST_MsgGetThermalHistAreaTemp& sample);
    // Replaces the bound contents; nothing while unbound.
    void add(const std::vector<ST_MsgGetThermalHistAreaTemp>& samples);

    std::vector<ST_MsgGetThermalHistAreaTemp>* temperature_list;
};

// Paged thermal snapshots written into the caller's vector.
class OvaroGetThermalSnapResponse : public OvaroDmPage {
public:
    explicit OvaroGetThermalSnapResponse(std::vector<ST_MSGThermalSnapInfo>& list) : snap_list(&list) {}

    std::vector<ST_MSGThermalSnapInfo>* snap_list;
};
