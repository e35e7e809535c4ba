#pragma once
// Synchronisation of platform libraries to devices that keep their own face
// libraries, health records of persons, and temporary (visitor) archives.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <string>
#include <vector>

// Entries of replies that the person library and temperature screening
// messages own; the bundles below only refer to the caller's lists of them.
struct ST_MSGHealthArchiveInfo;
struct ST_MSGOverTempDiagnosis;
struct ST_MSGTemperatureMove;
struct ST_TempGroupInfo;

class OvaroDeviceArchiveSyncStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, name);
    OVARO_FIELD(int, sync_mode);
};

class OvaroDeviceArchiveSyncGroup {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, device_uid);
    OVARO_FIELD(int, archive_group_id);
};

class OvaroDeviceArchiveSyncState {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, device_uid);
    OVARO_FIELD(int, device_archive_group_id);
    OVARO_FIELD(std::string, device_archive_group_name);
    OVARO_FIELD(int, state);
    OVARO_FIELD(std::string, state_msg);
    OVARO_FIELD(int, sync_scheme);
    OVARO_FIELD(int, sync_action);
};

class OvaroDeviceArchiveSyncDeviceGroup {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, sync_state_id);
    OVARO_FIELD(int, platform_group_id);
    OVARO_FIELD(std::string, platform_group_name);
    OVARO_FIELD(std::string, device_group_name);
    OVARO_FIELD(int, group_state);
};

class OvaroDeviceArchiveSyncRecord {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, device_uid);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(std::string, sync_time);
};

class OvaroDeviceArchiveSyncFailArchive {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, device_uid);
    OVARO_FIELD(int, device_archive_group_id);
    OVARO_FIELD(std::string, device_archive_group_name);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(int, reason);
};

// The body data of one person archive, entered on the health record page.
class OvaroHealthArchive {
public:
    virtual ~OvaroHealthArchive() = default;
    OVARO_FIELD(int, id); // sent only when above 0, so a new record goes without it
    OVARO_FIELD(int, obj_id);
    OVARO_FIELD(float, height);
    OVARO_FIELD(float, weight);
    OVARO_FIELD(float, left_eyesight);
    OVARO_FIELD(float, right_eyesight);
    OVARO_FIELD(std::string, past_medical);
    OVARO_FIELD(std::string, family_medical);
    OVARO_FIELD(std::string, create_time);
};

class OvaroTemporaryArchiveImage {
public:
    virtual ~OvaroTemporaryArchiveImage() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(std::string, archive_image_url);
    OVARO_FIELD(std::string, server_uid);
};

class OvaroTemporaryArchiveSnapRecord {
public:
    virtual ~OvaroTemporaryArchiveSnapRecord() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(int, snap_compare_record_id);
};

// Query criteria below are filled by nothing in the client; the members keep
// only their shape.
struct OvaroGetHealthArchiveRequest {
    std::vector<int> numbers;
    int number_1 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_2 = ovaro::kUnset;
    std::string text_3;
    std::string text_4;
    int number_3 = ovaro::kUnset;
    bool flag = false;
    int number_4 = ovaro::kUnset;
    int number_5 = ovaro::kUnset;
    int number_6 = ovaro::kUnset;
};

struct OvaroGetOvertempDiagnosisRequest {
    int number_1 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
};

struct OvaroGetObjTemperatureRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
};

struct OvaroGetTemporaryGroupInfoRequest {
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    std::vector<std::string> texts;
    std::string text_1;
    std::string text_2;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    int number_5 = ovaro::kUnset;
};

// Paged results written into the caller's vector; the bundles own nothing.
class OvaroGetHealthArchiveResponse : public OvaroDmPage {
public:
    explicit OvaroGetHealthArchiveResponse(std::vector<ST_MSGHealthArchiveInfo>& list) : health_archive_list(list) {}
    std::vector<ST_MSGHealthArchiveInfo>& health_archive_list;
};

class OvaroGetOvertempDiagnosisResponse : public OvaroDmPage {
public:
    explicit OvaroGetOvertempDiagnosisResponse(std::vector<ST_MSGOverTempDiagnosis>& list) : diagnosis_list(list) {}
    std::vector<ST_MSGOverTempDiagnosis>& diagnosis_list;
};

class OvaroGetObjTemperatureResponse : public OvaroDmPage {
public:
    explicit OvaroGetObjTemperatureResponse(std::vector<ST_MSGTemperatureMove>& list) : temperature_list(list) {}
    std::vector<ST_MSGTemperatureMove>& temperature_list;
};

class OvaroGetTemporaryGroupInfoResponse : public OvaroDmPage {
public:
    explicit OvaroGetTemporaryGroupInfoResponse(std::vector<ST_TempGroupInfo>& list) : temp_group_list(list) {}
    std::vector<ST_TempGroupInfo>& temp_group_list;
};
