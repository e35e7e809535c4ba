#pragma once
// Alarms as listed, pushed and processed, the alarm rank and type dictionaries
// and the records of an alarm linkage strategy.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <string>
#include <vector>

// One alarm. The list replies fill it directly; a pushed notification is
// copied into it field by field.
class OvaroAlarmMessage {
public:
    virtual ~OvaroAlarmMessage() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(int, rank_code);
    OVARO_FIELD(int, alarm_type_code);
    OVARO_FIELD(std::string, alarm_note);
    OVARO_FIELD(std::string, alarm_time);
    OVARO_FIELD(int, alarm_status); // 0 not accepted, 1 being accepted, 2 accepted
    OVARO_FIELD(std::string, occupier);
    OVARO_FIELD(std::string, accepter);
    OVARO_FIELD(std::string, accept_time);
    OVARO_FIELD(std::string, alarm_nature);
    OVARO_FIELD(std::string, alarm_location);
    OVARO_FIELD(std::string, device_name);
    OVARO_FIELD(std::string, channel_name);
    OVARO_FIELD(int, snap_compare_record_id);
    OVARO_FIELD(int, target_track_record_id);
    OVARO_FIELD(std::string, device_alarm_time);
    OVARO_FIELD(int, event_id);
    OVARO_FIELD(int, presetid);
    OVARO_FIELD(int, areaid);
    OVARO_FIELD(std::string, area_name);
    OVARO_FIELD(float, max_temperature_x);
    OVARO_FIELD(float, max_temperature_y);
    OVARO_FIELD(float, max_temperature);
    OVARO_FIELD(float, min_temperature);
    OVARO_FIELD(float, temperature_threshold);
    OVARO_FIELD(int, async_index);
    // The thermal live view swaps these addresses for local snapshot paths in place.
    OVARO_FIELD_REFGET(std::string, visible_image_url);
    OVARO_FIELD_REFGET(std::string, thermal_image_url);
    OVARO_FIELD(std::string, alarm_type_name);
    OVARO_FIELD(std::string, rank_name);
    OVARO_FIELD(int, reset_alarm_status);
};

// A paged list of alarms.
class OvaroAlarmMessageResponse : public OvaroDmPage {
public:
    // Appends a copy.
    void add(const OvaroAlarmMessage& alarm);
    // Replaces the whole list by a copy of `alarms`.
    void add(const std::vector<OvaroAlarmMessage>& alarms);

    std::vector<OvaroAlarmMessage> alarm_list;
};

class OvaroAlarmRank {
public:
    virtual ~OvaroAlarmRank() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, rank_name);
    OVARO_FIELD(int, rank_code);
    OVARO_FIELD(std::string, rank_note);
};

class OvaroAlarmType {
public:
    virtual ~OvaroAlarmType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, alarm_type_name);
    OVARO_FIELD(int, alarm_type_code);
    OVARO_FIELD(std::string, alarm_type_note);
    OVARO_FIELD(int, rank_id);
    OVARO_FIELD(int, type_process_flag);
    OVARO_FIELD(int, type_flag); // 1 take as it comes, 2 or 9 uid names a device, else a channel
    OVARO_FIELD(int, interval_time);
    OVARO_FIELD(int, repeat_num);
};

class OvaroAlarmDevChnInfo {
public:
    virtual ~OvaroAlarmDevChnInfo() = default;
    OVARO_FIELD(std::string, device_name);
    OVARO_FIELD(std::string, channel_name);
};

// The head of an alarm linkage strategy. Every enable_* field holds 1 for off
// and 2 for on.
class OvaroAlarmLinkageStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, update_time);
    OVARO_FIELD(std::string, strategy_name);
    OVARO_FIELD(int, enable_strategy);
    OVARO_FIELD(int, trigger_type); // 1 timer, 2 alarm event
    OVARO_FIELD(int, alarm_type);
    OVARO_FIELD(std::string, timer_trigger_time); // "hh-mm"
    OVARO_FIELD(int, timer_weekday);              // bit set, see ovaro::weekdayBit
    OVARO_FIELD(int, enable_trigger_alarm);
    OVARO_FIELD(int, enable_email_strategy);
    OVARO_FIELD(int, email_strategy_id);
    OVARO_FIELD(int, enable_ptz_action);
    OVARO_FIELD(int, enable_io_action);
    OVARO_FIELD(std::string, schedule_time);
    OVARO_FIELD(int, enable_app_push_strategy);
    OVARO_FIELD(int, enable_snap);
    OVARO_FIELD(int, enable_audio);
};

// A channel whose alarms trigger a strategy.
class OvaroAlarmLinkageTriggerDevice {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, sub_channel_uid);
};

// One action of a strategy; the PTZ, IO, snapshot and audio lists each use
// their own subset of the fields and leave the others at their start values.
class OvaroAlarmLinkageAction {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, sub_channel_uid);
    OVARO_FIELD(int, ptz_operate_type);
    OVARO_FIELD(int, ptz_action_id);
    OVARO_FIELD(int, io_port); // bit set, see ovaro::ioOutputBit
    OVARO_FIELD(int, io_interval_time);
    OVARO_FIELD(int, snap_interval);
    OVARO_FIELD(int, snap_number);
    OVARO_FIELD(int, audio_mode); // 1 listed sound, 2 imported local file
    OVARO_FIELD(std::string, audio_name);
    OVARO_FIELD(std::string, audio_route);
};

// Query criteria that no message fills or reads; the members keep only their shape.
struct OvaroAlarmMessageRequest {
    int number_1 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    std::string text_3;
    std::string text_4;
    int number_2 = ovaro::kUnset;
    std::vector<int> numbers;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    int number_5 = ovaro::kUnset;
    std::vector<std::string> texts;
};

namespace ovaro {

// The bit of `timer_weekday` for a day counted from Monday (0) to Sunday (6);
// 0 for any other day.
constexpr int weekdayBit(int dayFromMonday)
{
    return dayFromMonday >= 0 && dayFromMonday <= 6 ? 1 << dayFromMonday : 0;
}

// The bit of `io_port` for alarm output `output` (counted from 1); 0 for an
// output outside 1 to 16.
constexpr int ioOutputBit(int output)
{
    return output >= 1 && output <= 16 ? 1 << (output - 1) : 0;
}

} // namespace ovaro
