#pragma once
// Regions of the people-flow and parking functions, the flow-control strategy
// of a region with the IO outputs it drives, and the region records of
// devices, advanced parameters and flow and stay statistics.

#include "OvaroRecord.h"

class OvaroRegion {
public:
    virtual ~OvaroRegion() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, region_name);
    OVARO_FIELD(int, parent_id);
    OVARO_FIELD(std::string, code);
    OVARO_FIELD(std::string, contacts);
    OVARO_FIELD(std::string, address);
    OVARO_FIELD(std::string, phone);
    OVARO_FIELD(int, region_type);
};

class OvaroTargetFlowControlStrategy {
public:
    virtual ~OvaroTargetFlowControlStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(int, max_stay);
    OVARO_FIELD(int, trigger_max_stay_alarm);
    OVARO_FIELD(int, trigger_percentage_stay_alarm);
    OVARO_FIELD(float, percentage_max_stay);
    OVARO_FIELD(int, trigger_mail_alarm);
    OVARO_FIELD(int, mail_id);
    OVARO_FIELD(int, trigger_io_alarm);
    OVARO_FIELD(std::string, time_schedule);
};

class OvaroTargetFlowControlStrategyLinkDevice {
public:
    virtual ~OvaroTargetFlowControlStrategyLinkDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, io_port);
    OVARO_FIELD(int, io_interval_time);
};

class OvaroRegionDevice {
public:
    virtual ~OvaroRegionDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, in_out_direction);
};

class OvaroRegionAdvancedParam {
public:
    virtual ~OvaroRegionAdvancedParam() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(int, enable_auto_clear_daily);
    OVARO_FIELD(std::string, clear_time);
    OVARO_FIELD(int, enable_correction);
    OVARO_FIELD(int, correction_value);
    OVARO_FIELD(int, enable_max_stay_linkage);
    OVARO_FIELD(int, enable_io_input);
};

class OvaroRegionAdvancedParamEventToClear {
public:
    virtual ~OvaroRegionAdvancedParamEventToClear() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(int, alarm_type);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, io_id);
    OVARO_FIELD(int, enable_clear);
};

class OvaroRegionAdvancedParamLinkageAction {
public:
    virtual ~OvaroRegionAdvancedParamLinkageAction() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, io_id);
    OVARO_FIELD(int, linkage_action_type);
    OVARO_FIELD(std::string, linkage_params);
    OVARO_FIELD(int, enable);
};

class OvaroRegionTargetFlowStatisticsRecord {
public:
    virtual ~OvaroRegionTargetFlowStatisticsRecord() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, record_time);
    OVARO_FIELD(int, in_number);
    OVARO_FIELD(int, out_number);
};

class OvaroRegionTargetStayStatisticsRecord {
public:
    virtual ~OvaroRegionTargetStayStatisticsRecord() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, region_id);
    OVARO_FIELD(std::string, record_time);
    OVARO_FIELD(int, stay_number);
    OVARO_FIELD(int, total_in_number);
    OVARO_FIELD(int, total_out_number);
};
