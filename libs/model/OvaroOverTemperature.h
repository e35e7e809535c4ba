#pragma once
// Over-temperature alarms of body-temperature screening cameras, their
// processing, the reason dictionary and the temperature statistics structures.

#include "OvaroAlarm.h"
#include "OvaroCompareResult.h"
#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the over-temperature alarm query: the compare alarm row followed
// by the processing result ("AlarmProcessResult").
struct OvaroQueryOverTemperatureAlarm {
    std::string server_uid; // "ServerUid"
    OvaroAlarmMessage alarm;
    OvaroCompareResultPersonInfo person_info;
    OvaroCompareResultSnapFaceInfo snap_face_info;
    int process_support = ovaro::kUnset; // "Support"
    double process_temperature = 0.0;    // "Temperature", noted by the operator
    int alarm_confirm = ovaro::kUnset;   // "AlarmConfirm"
    int alarm_reason = ovaro::kUnset;    // "AlarmReason", id of an OvaroOverTemperatureReason
};

class OvaroHandleTemperatureAlarm {
public:
    virtual ~OvaroHandleTemperatureAlarm() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, alarm_id);
    OVARO_FIELD(double, temperature);
    OVARO_FIELD(int, alarm_confirm);
    OVARO_FIELD(int, alarm_reason);
};

class OvaroOverTemperatureReason {
public:
    virtual ~OvaroOverTemperatureReason() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, reason_type_name);
    OVARO_FIELD(int, reason_type_code);
};

class OvaroTemperatureRangeSnapRecord {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, snap_compare_record_id);
    OVARO_FIELD(std::string, temperature_range);
};

// The processing of one over-temperature alarm as sent to the platform.
struct OvaroProcessOverTemperatureAlarm {
    int id = ovaro::kUnset;
    std::string accepter;
    std::string accept_time;
    std::string alarm_note;
    int alarm_status = ovaro::kUnset;
    int reset_alarm_status = ovaro::kUnset;
    int support = ovaro::kUnset;
    double temperature = 0.0;
    int alarm_confirm = ovaro::kUnset;
    int alarm_reason = ovaro::kUnset;
};

// Query criteria and results below are filled by nothing in the client; the
// members keep only their shape.
struct OvaroGetOverTemperatureAlarmRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_5 = ovaro::kUnset;
    std::vector<std::string> texts;
    std::int64_t wide = 0;
};

struct OvaroSetOverTemperatureAlarmRequest {
    std::vector<OvaroProcessOverTemperatureAlarm> alarm_list;
};

struct OvaroTemperatureStatisticsByGroupRequest {
    int number_1 = ovaro::kUnset;
    std::vector<int> numbers;
    int number_2 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_3 = ovaro::kUnset;
};

struct OvaroGetTempStatisticsDistributionOfGroupsRequest : OvaroTemperatureStatisticsByGroupRequest {
    int number_4 = ovaro::kUnset;
};

struct OvaroTemperatureStatisticsByPersonRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_4 = ovaro::kUnset;
    int number_5 = ovaro::kUnset;
    int number_6 = 0;
    int number_7 = 50;
};

// One statistic entry: a number, a text and a further number.
struct OvaroTemperatureStatisticsEntry {
    int number_1 = ovaro::kUnset;
    std::string text;
    int number_2 = ovaro::kUnset;
};

// Paged over-temperature alarms written into the caller's vector.
class OvaroGetOverTemperatureAlarmResponse : public OvaroDmPage {
public:
    // Binds the caller's vector; null unbinds.
    void setOverTemperatureAlarmList(std::vector<OvaroQueryOverTemperatureAlarm>* list) { alarm_list = list; }

    // Appends a copy; nothing while unbound.
    void add(const OvaroQueryOverTemperatureAlarm& alarm);
    // Replaces the bound contents; nothing while unbound.
    void add(const std::vector<OvaroQueryOverTemperatureAlarm>& alarms);

    std::vector<OvaroQueryOverTemperatureAlarm>* alarm_list = nullptr;
    std::vector<int> numbers;
};

struct OvaroTemperatureStatisticsByGroupResponse {
    std::vector<OvaroTemperatureStatisticsEntry> entries_1;
    std::vector<OvaroTemperatureStatisticsEntry> entries_2;
    int number = ovaro::kUnset;
};

struct OvaroGetTempStatisticsDistributionOfGroupsResponse {
    std::vector<int> numbers_1;
    std::vector<int> numbers_2;
    int number = ovaro::kUnset;
};

class OvaroTemperatureStatisticsByPersonResponse : public OvaroDmPage {
public:
    std::vector<OvaroTemperatureStatisticsEntry> entries_1;
    std::vector<OvaroTemperatureStatisticsEntry> entries_2;
    int number = ovaro::kUnset;
};
