#pragma once
// Compare results (a snapshot matched against the archives of a library) and
// the compare alarms raised from them.

#include "OvaroAlarm.h"
#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the target-compare alarm query; the compare result messages own it.
struct OvaroQueryTargetCompareAlarm;

class OvaroSnapCompareRecord {
public:
    virtual ~OvaroSnapCompareRecord() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, server_uid);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, snap_face_url);
    OVARO_FIELD(std::string, snap_raw_url);
    OVARO_FIELD(int, snap_picture_quality);
    OVARO_FIELD(std::string, snap_time);
    OVARO_FIELD(int, iau_gender);
    OVARO_FIELD(int, iau_age);
    OVARO_FIELD(int, iau_glasses);
    OVARO_FIELD(int, support_gauges_temperature);
    OVARO_FIELD(double, temperature);
    OVARO_FIELD(int, overed);
    OVARO_FIELD(int, register_person_id);
    OVARO_FIELD(std::string, register_face_url);
    OVARO_FIELD(double, compare_scores);
    OVARO_FIELD(int, alarm_id);
    OVARO_FIELD(int, snap_image_type);
    OVARO_FIELD(int, vehicle_type);
    OVARO_FIELD(int, vehicle_trademake);
    OVARO_FIELD(std::string, plate);
    OVARO_FIELD(int, plate_country);
    OVARO_FIELD(int, mask_state);
    OVARO_FIELD(int, expired);
};

// The archive-naming variant of OvaroSnapCompareRecord.
class OvaroSnapCompareRecordEx {
public:
    virtual ~OvaroSnapCompareRecordEx() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, server_uid);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, snap_detail_image_url);
    OVARO_FIELD(std::string, snap_raw_image_url);
    OVARO_FIELD(int, snap_picture_quality);
    OVARO_FIELD(std::string, snap_time);
    OVARO_FIELD(int, iau_gender);
    OVARO_FIELD(int, iau_age);
    OVARO_FIELD(int, iau_glasses);
    OVARO_FIELD(int, support_gauges_temperature);
    OVARO_FIELD(double, temperature);
    OVARO_FIELD(int, overed);
    OVARO_FIELD(int, register_archive_id);
    OVARO_FIELD(std::string, register_image_url);
    OVARO_FIELD(double, compare_scores);
    OVARO_FIELD(int, alarm_id);
    OVARO_FIELD(int, snap_image_type);
    OVARO_FIELD(int, vehicle_type);
    OVARO_FIELD(int, vehicle_trademake);
    OVARO_FIELD(std::string, plate);
    OVARO_FIELD(int, plate_country);
    OVARO_FIELD(int, mask_state);
    OVARO_FIELD(int, expired);
};

// The body-temperature block of a snapshot ("TemperatureInfo"). `overed`:
// 1 over temperature, 2 low, 3 abnormal, any other value normal.
struct OvaroTemperatureInfo {
    int support = 0;
    double temperature = 0.0;
    int overed = 0;
    bool show_alarm = false; // read and written by no compare result message
    std::string temperature_range;
};

// The matched person of a compare result or compare alarm ("PersonInfo").
struct OvaroCompareResultPersonInfo {
    int person_id = ovaro::kUnset;
    std::string name;
    std::string certificate_no;
    int gender = ovaro::kUnset; // 1 male, 2 female, else unknown
    std::string face_url;
    int person_group_id = ovaro::kUnset;
    std::string group_name;
};

// The snapshot of a compare result or compare alarm ("SnapFaceInfo").
struct OvaroCompareResultSnapFaceInfo {
    std::string face_url;
    std::string raw_url;
    int quality = ovaro::kUnset;
    int gender = ovaro::kUnset;
    int age = ovaro::kUnset;
    int glasses = ovaro::kUnset;
    int mask_state = ovaro::kUnset;
    float scores = 0.0f; // a fraction; shown multiplied by 100
    OvaroTemperatureInfo temperature_info;
};

// One row of the snapshot compare result query.
struct OvaroSnapCompareResult {
    std::string server_uid;
    std::string channel_uid;
    std::string group_name;
    std::string snap_time;
    OvaroCompareResultPersonInfo person_info;
    OvaroCompareResultSnapFaceInfo snap_face_info;
};

// One row of the compare alarm query.
struct OvaroQueryCompareAlarm {
    std::string server_uid; // "ServerUid"
    OvaroAlarmMessage alarm;
    OvaroCompareResultPersonInfo person_info;
    OvaroCompareResultSnapFaceInfo snap_face_info;
};

// Query criteria below are filled by nothing in the client; the members keep
// only their shape.
struct OvaroGetCompareAlarmRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    std::vector<int> numbers;
    std::string text_1;
    std::string text_2;
    std::int64_t wide = 0;
};

struct OvaroGetTargetCompareAlarmRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    std::vector<int> numbers;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    std::int64_t wide = 0;
};

struct OvaroGetSnapCompareResultRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    int number_5 = ovaro::kUnset;
    std::string text_1;
    std::vector<std::string> texts;
    int number_6 = ovaro::kUnset;
    std::string text_2;
    std::string text_3;
    std::int64_t wide = 0;
};

// Paged results written into the caller's vector; the bundles own nothing.
class OvaroGetCompareAlarmResponse : public OvaroDmPage {
public:
    explicit OvaroGetCompareAlarmResponse(std::vector<OvaroQueryCompareAlarm>* list) : alarm_list(list) {}

    // Appends a copy; nothing while unbound.
    void add(const OvaroQueryCompareAlarm& alarm);
    // Replaces the bound contents; nothing while unbound.
    void add(const std::vector<OvaroQueryCompareAlarm>& alarms);

    std::vector<OvaroQueryCompareAlarm>* alarm_list;
};

class OvaroGetTargetCompareAlarmResponse : public OvaroDmPage {
public:
    explicit OvaroGetTargetCompareAlarmResponse(std::vector<OvaroQueryTargetCompareAlarm>& list) : alarm_list(&list) {}

    std::vector<OvaroQueryTargetCompareAlarm>* alarm_list;
};

class OvaroGetSnapCompareResultResponse : public OvaroDmPage {
public:
    // Binds the caller's vector; null unbinds.
    void setSnapCompareResultList(std::vector<OvaroSnapCompareResult>* list) { result_list = list; }

    // Appends a copy; nothing while unbound.
    void add(const OvaroSnapCompareResult& result);
    // Replaces the bound contents; nothing while unbound.
    void add(const std::vector<OvaroSnapCompareResult>& results);

    std::vector<OvaroSnapCompareResult>* result_list = nullptr;
};
