#pragma once
// Face and licence-plate compare strategies with their alarm linkages, the
// compare parameter the strategy messages and pages pass around, the display
// and voice-broadcast strategy of a live recognition window, and the entity
// records of strategy-to-library links and temperature strategies.

#include "OvaroRecord.h"

// One armed period: weekday 0 to 6, begin and end as hours and minutes joined
// by a hyphen ("00-00" to "24-00" for a whole day).
struct ST_TimeSchedule {
    int week = ovaro::kUnset;
    std::string beginTime;
    std::string endTime;
};

// One alarm-output timing entry; `delayed` is used by linkage entries only.
struct ST_MSGIOPortTime {
    int ioPortSite = ovaro::kUnset;
    int alarmIntervalTime = ovaro::kUnset;
    int ioPortEnable = ovaro::kUnset;
    int delayed = ovaro::kUnset;
};

// The linkage strategies to delete from one compare parameter.
struct DelFaceCompareParamLinkage {
    int id = ovaro::kUnset;
    std::vector<int> idLinkageList;
};

// One entry of the request that deletes compare parameters.
struct DelFaceCompareParam {
    int id = ovaro::kUnset;
    std::vector<std::string> channelUidList;
    std::vector<DelFaceCompareParamLinkage> idList;
};

class OvaroAiCompareStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD_INIT(float, similarity, 80.0f);
    OVARO_FIELD(int, show_stranger);
    OVARO_FIELD(int, dao_state);
    OVARO_FIELD(std::string, update_time);
    OVARO_FIELD(int, enable_strategy);
    OVARO_FIELD(int, show_compare_info);
    OVARO_FIELD_INIT(int, trigger_compare_alarm, 0);
    OVARO_FIELD(int, show_stranger_info);
    OVARO_FIELD(int, trigger_stranger_alarm);
    OVARO_FIELD(int, strategy_type);
    OVARO_FIELD(int, recognition_type);
    OVARO_FIELD(std::string, time_schedule);
    OVARO_FIELD(int, trigger_expired_alarm);
    OVARO_FIELD(int, mail_id);
    OVARO_FIELD(int, io_port);
    OVARO_FIELD(int, trigger_mail_alarm);
    OVARO_FIELD(int, trigger_io_alarm);
    OVARO_FIELD(int, trigger_app_push);
    OVARO_FIELD(std::string, ioport_interval_alarm);
    OVARO_FIELD(int, mail_temp_type);
    OVARO_FIELD(int, app_temp_type);
    OVARO_FIELD(int, mask_linkage_cond);
    OVARO_FIELD(int, associated_cond);
    OVARO_FIELD(int, trigger_phone_msg_alarm);
    OVARO_FIELD(int, phone_msg_id);
};

class OvaroAiCompareStrategyLinkage {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, time_schedule);
    OVARO_FIELD(int, trigger_expired_alarm);
    OVARO_FIELD(int, mail_id);
    OVARO_FIELD(int, io_port);
    OVARO_FIELD(int, trigger_mail_alarm);
    OVARO_FIELD(int, trigger_io_alarm);
    OVARO_FIELD(int, trigger_app_push);
    OVARO_FIELD(std::string, ioport_interval_alarm);
    OVARO_FIELD(int, mail_temp_type);
    OVARO_FIELD(int, app_temp_type);
    OVARO_FIELD(int, mask_linkage_cond);
    OVARO_FIELD(int, associated_cond);
    OVARO_FIELD(int, trigger_phone_msg_alarm);
    OVARO_FIELD(int, phone_msg_id);
};

// One alarm linkage of a compare parameter with its own schedule and outputs.
struct OvaroLinkEvent {
    OvaroAiCompareStrategyLinkage linkage;
    std::vector<ST_TimeSchedule> time_schedule_list;
    std::vector<ST_MSGIOPortTime> io_port_time_list;
};

// Everything about one compare strategy, as its messages carry it.
struct OvaroArchiveCompareParam {
    using ChannelGroupMap = std::map<std::string, std::vector<int>>;

    OvaroAiCompareStrategy strategy;
    std::vector<ST_TimeSchedule> time_schedule_list;
    ChannelGroupMap channel_person_group_map;
    std::vector<ST_MSGIOPortTime> io_port_time_list;
    std::vector<OvaroLinkEvent> link_event_list;
};

class OvaroAiCompareVoiceBroadcastStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, recognition_type);
    OVARO_FIELD(std::string, update_time);
    OVARO_FIELD(int, display_mode);
    OVARO_FIELD(int, card_size);
    OVARO_FIELD(std::string, speech_content);
    OVARO_FIELD(int, show_content);
    OVARO_FIELD(int, show_name);
    OVARO_FIELD(int, show_time);
    OVARO_FIELD(int, show_stranger);
    OVARO_FIELD(std::string, time_schedule);
    OVARO_FIELD(int, show_temperature);
    OVARO_FIELD(int, temperature_type);
    OVARO_FIELD(int, show_mask);
    OVARO_FIELD(int, mask_type);
    OVARO_FIELD(int, thermometry_mode);
    OVARO_FIELD(int, window_id);
    OVARO_FIELD(int, image_display_mode);
    OVARO_FIELD(int, screen_content_mode);
    OVARO_FIELD(int, snap_image_handle);
    OVARO_FIELD(int, thermometry_result);
    OVARO_FIELD(std::string, stranger_show_name);
    OVARO_FIELD(int, show_archive);
    OVARO_FIELD(std::string, archive_show_name);
    OVARO_FIELD(int, temparature_report_enable);
    OVARO_FIELD(std::string, report_normal_temperature);
    OVARO_FIELD(std::string, report_over_temperature);
    OVARO_FIELD(std::string, report_abnormal_temperature);
    OVARO_FIELD(int, report_stranger);
    OVARO_FIELD(std::string, report_stranger_content);
    OVARO_FIELD(std::string, screen_text);

    std::string mask_content;
    int screen_picture_mode = ovaro::kUnset;
    std::string screen_image_url;
    int auto_full_screen = ovaro::kUnset;
    int over_temp_snap_expired = ovaro::kUnset;
    int other_temp_snap_expired = ovaro::kUnset;
    int shield_normal_temp_snap = ovaro::kUnset;
    int show_no_mask_totals = ovaro::kUnset;
    int show_dev_name_over_image = ovaro::kUnset;
};

// Collects compare parameters into a list that the caller owns (or none).
class OvaroGetFaceCompareParamResponse {
public:
    explicit OvaroGetFaceCompareParamResponse(std::vector<OvaroArchiveCompareParam>* params) : m_pParams(params) {}

    // False, and nothing stored, while there is no list.
    bool addCompareParam(const OvaroArchiveCompareParam& param);
    std::vector<OvaroArchiveCompareParam>* getCompareParams() const { return m_pParams; }

private:
    std::vector<OvaroArchiveCompareParam>* m_pParams;
};

struct OvaroGetFaceCompareParamRequest {
    int strategy_type = ovaro::kUnset;
    int recognition_type = ovaro::kUnset;
    std::string channel_uid;
    std::string start_time;
    std::string end_time;
    int query_type = ovaro::kUnset;
};

struct OvaroDelFaceCompareParamRequest {
    std::vector<DelFaceCompareParam> params;
};

class OvaroArchiveCompareStrategy {
public:
    virtual ~OvaroArchiveCompareStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(std::string, update_time);
    OVARO_FIELD(int, strategy_type);
    OVARO_FIELD(int, recognition_type);
    OVARO_FIELD(float, similarity);
};

class OvaroFaceCompareStrategy {
public:
    virtual ~OvaroFaceCompareStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, person_group_id);
    OVARO_FIELD(std::string, update_time);
    OVARO_FIELD(int, strategy_type);
};

class OvaroAiStrategyArchiveGroup {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, archive_group_id);
};

class OvaroAiStrategyPpersonGroup {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, person_group_id);
};

class OvaroVoiceBroadcastStrategyArchiveGroup {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(int, archive_group_id);
};

class OvaroAiTemperatureStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(float, lower_temperature_alarm_threshold);
    OVARO_FIELD(float, normal_temperature_range_min);
    OVARO_FIELD(float, normal_temperature_range_max);
    OVARO_FIELD(float, over_temperature_alarm_threshold);
    OVARO_FIELD(int, alarm_interval);
    OVARO_FIELD(int, temperature_abnormal_alarm_enable);
};
