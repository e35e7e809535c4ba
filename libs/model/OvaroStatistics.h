#pragma once
// Statistic sample records (alarms, online rates, snapshots and area people
// flow per device or organisation and time grain), sample tables, alarm counts,
// and the query and result bundles of the alarm, online and snapshot
// statistics.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

// Entries of the statistics replies; the snapshot result bundles only refer to
// caller-owned vectors of them.
struct ST_ChnSnapSamples;
struct ST_ChnSnapStatistics;
struct ST_MSGSamplesInfo;
struct ST_OrgSnapSamples;

class OvaroSampleAlarmByDeviceEachDay {
public:
    virtual ~OvaroSampleAlarmByDeviceEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(std::string, alarm_sample_time);
    OVARO_FIELD(int, alarm_count);
    OVARO_FIELD(int, alarm_type);
};

class OvaroSampleAlarmByDeviceEachHour {
public:
    virtual ~OvaroSampleAlarmByDeviceEachHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(std::string, alarm_sample_time);
    OVARO_FIELD(int, alarm_count);
    OVARO_FIELD(int, alarm_type);
};

class OvaroSampleAlarmByOrgaEachDay {
public:
    virtual ~OvaroSampleAlarmByOrgaEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(std::string, alarm_sample_time);
    OVARO_FIELD(int, alarm_count);
    OVARO_FIELD(int, alarm_type);
};

class OvaroSampleAlarmByOrgaEachHour {
public:
    virtual ~OvaroSampleAlarmByOrgaEachHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(std::string, alarm_sample_time);
    OVARO_FIELD(int, alarm_count);
    OVARO_FIELD(int, alarm_type);
};

class OvaroSampleOnlineByDeviceEachDay {
public:
    virtual ~OvaroSampleOnlineByDeviceEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(double, online_rate);
    OVARO_FIELD(std::string, online_sample_time);
};

class OvaroSampleOnlineByOrgaEachDay {
public:
    virtual ~OvaroSampleOnlineByOrgaEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(int, device_online_num);
    OVARO_FIELD(int, device_total_num);
    OVARO_FIELD(double, online_rate);
    OVARO_FIELD(std::string, online_sample_time);
};

class OvaroSampleOnlineByOrgaEachHour {
public:
    virtual ~OvaroSampleOnlineByOrgaEachHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(int, device_online_num);
    OVARO_FIELD(int, device_total_num);
    OVARO_FIELD(double, online_rate);
    OVARO_FIELD(std::string, online_sample_time);
};

class OvaroSampleSnapByDeviceEachDay {
public:
    virtual ~OvaroSampleSnapByDeviceEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, image_count);
    OVARO_FIELD(int, image_type);
    OVARO_FIELD(int, vehicle_type);
    OVARO_FIELD(int, vehicle_trademake);
    OVARO_FIELD(int, gender);
    OVARO_FIELD(int, age_scope);
};

class OvaroSampleSnapByDeviceEachHour {
public:
    virtual ~OvaroSampleSnapByDeviceEachHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, image_count);
    OVARO_FIELD(int, image_type);
    OVARO_FIELD(int, vehicle_type);
    OVARO_FIELD(int, vehicle_trademake);
    OVARO_FIELD(int, gender);
    OVARO_FIELD(int, age_scope);
};

class OvaroSampleSnapByOrgEachDay {
public:
    virtual ~OvaroSampleSnapByOrgEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, image_count);
    OVARO_FIELD(int, image_type);
    OVARO_FIELD(int, vehicle_type);
    OVARO_FIELD(int, vehicle_trademake);
    OVARO_FIELD(int, gender);
    OVARO_FIELD(int, age_scope);
};

class OvaroSampleSnapByOrgEachHour {
public:
    virtual ~OvaroSampleSnapByOrgEachHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, image_count);
    OVARO_FIELD(int, image_type);
    OVARO_FIELD(int, vehicle_type);
    OVARO_FIELD(int, vehicle_trademake);
    OVARO_FIELD(int, gender);
    OVARO_FIELD(int, age_scope);
};

class OvaroSampleRegionTargetFlowStatisticsEachDay {
public:
    virtual ~OvaroSampleRegionTargetFlowStatisticsEachDay() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, in_number);
    OVARO_FIELD(int, out_number);
};

class OvaroSampleRegionTargetFlowStatisticsEachHalfHour {
public:
    virtual ~OvaroSampleRegionTargetFlowStatisticsEachHalfHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, in_number);
    OVARO_FIELD(int, out_number);
};

class OvaroSampleRegionTargetStayStatisticsEachHalfHour {
public:
    virtual ~OvaroSampleRegionTargetStayStatisticsEachHalfHour() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, sample_time);
    OVARO_FIELD(int, average_stay_number);
    OVARO_FIELD(int, peak_stay_number);
};

class OvaroSampleArchiveByDetail {
public:
    virtual ~OvaroSampleArchiveByDetail() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, device_type);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(int, snap_count);
    OVARO_FIELD(std::string, last_snap_time);
    OVARO_FIELD(int, dao_state);
};

class OvaroSampleTable {
public:
    virtual ~OvaroSampleTable() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, table_name);
    OVARO_FIELD(int, sample_type_id);
    OVARO_FIELD(std::string, sample_start_time);
    OVARO_FIELD(std::string, sample_end_time);
    OVARO_FIELD(int, sample_min_id);
    OVARO_FIELD(int, sample_max_id);
};

class OvaroCount {
public:
    virtual ~OvaroCount() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(std::string, alam_sample_time);
    OVARO_FIELD(int, alarm_count);
    OVARO_FIELD(int, alarm_type_code);
};

// One row of an alarm or online statistics result.
struct OvaroStatisticsResultEntry {
    std::string subject;
    std::string sample_time;
    std::vector<double> values;
};

struct OvaroAlarmStatisticsByDeviceRequest {
    int group_id = ovaro::kUnset;
    int device_type_code = ovaro::kUnset;
    int alarm_type = ovaro::kUnset;
    std::string start_time;
    std::string end_time;
    int time_unit = ovaro::kUnset;
    std::string uid;
    int page = 0;
    int page_size = 50;
};

struct OvaroOnlineStatisticsByDeviceRequest {
    int group_id = ovaro::kUnset;
    int device_type_code = ovaro::kUnset;
    int alarm_type = ovaro::kUnset;
    std::string start_time;
    std::string end_time;
    int time_unit = ovaro::kUnset;
    std::string uid;
    int page = 0;
    int page_size = 50;
};

class OvaroAlarmStatisticsByDeviceResponse : public OvaroDmPage {
public:
    std::vector<OvaroStatisticsResultEntry> entries;
    int time_unit = ovaro::kUnset;
};

class OvaroOnlineStatisticsByDeviceResponse : public OvaroDmPage {
public:
    std::vector<OvaroStatisticsResultEntry> entries;
    int time_unit = ovaro::kUnset;
};

struct OvaroAlarmStatisticsByGroupRequest {
    int group_id = ovaro::kUnset;
    std::vector<int> type_list;
    int device_type_code = ovaro::kUnset;
    std::string start_time;
    std::string end_time;
    int time_unit = ovaro::kUnset;
};

struct OvaroOnlineStatisticsByGroupRequest {
    int group_id = ovaro::kUnset;
    std::vector<int> type_list;
    int device_type_code = ovaro::kUnset;
    std::string start_time;
    std::string end_time;
    int time_unit = ovaro::kUnset;
};

struct OvaroAlarmStatisticsByGroupResponse {
    std::vector<OvaroStatisticsResultEntry> entries;
    int time_unit = ovaro::kUnset;
};

struct OvaroOnlineStatisticsByGroupResponse {
    std::vector<OvaroStatisticsResultEntry> entries;
    int time_unit = ovaro::kUnset;
};

struct OvaroGetSnapSamplesRequest {
    std::vector<std::string> chn_uid_list;
    std::vector<int> image_type_list;
    std::string start_time;
    std::string end_time;
    int query_type = ovaro::kUnset;
};

struct OvaroGetSnapStatisticsRequest {
    std::vector<std::string> chn_uid_list;
    std::vector<int> image_type_list;
    std::string start_time;
    std::string end_time;
};

struct OvaroGetSnapDetailSamplesRequest {
    int group_id = ovaro::kUnset;
    int archive_id = ovaro::kUnset;
    std::vector<int> image_type_list;
    std::string channel_uid;
    std::string start_time;
    std::string end_time;
    int page = ovaro::kUnset;
    int page_size = ovaro::kUnset;
};

struct OvaroGetOrgSnapSamplesRequest {
    int group_id = ovaro::kUnset;
    std::vector<int> image_type_list;
    int query_type = ovaro::kUnset;
    std::string start_time;
    std::string end_time;
    int time_unit = ovaro::kUnset;
};

// Views over a caller's vector: they keep the reference and own nothing.
struct OvaroGetSnapSamplesResponse {
    explicit OvaroGetSnapSamplesResponse(std::vector<ST_ChnSnapSamples>& list) : samples(list) {}
    std::vector<ST_ChnSnapSamples>& samples;
};

struct OvaroGetSnapStatisticsResponse {
    explicit OvaroGetSnapStatisticsResponse(std::vector<ST_ChnSnapStatistics>& list) : statistics(list) {}
    std::vector<ST_ChnSnapStatistics>& statistics;
};

struct OvaroGetSnapDetailSamplesResponse {
    explicit OvaroGetSnapDetailSamplesResponse(std::vector<ST_MSGSamplesInfo>& list) : samples(list) {}
    std::vector<ST_MSGSamplesInfo>& samples;
};

struct OvaroGetOrgSnapSamplesResponse {
    explicit OvaroGetOrgSnapSamplesResponse(std::vector<ST_OrgSnapSamples>& list) : samples(list) {}
    std::vector<ST_OrgSnapSamples>& samples;
};
