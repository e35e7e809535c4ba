#pragma once
// Access control entities: credentials, authentication strategies, permission
// groups, door-open passwords and periods, access records, controller clocks
// and upload states.

#include "OvaroRecord.h"

class OvaroAccessControlArchive {
public:
    virtual ~OvaroAccessControlArchive() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(std::string, card_no);
    OVARO_FIELD(std::string, password);
};

class OvaroAccessControlAuthenticationStrategy {
public:
    virtual ~OvaroAccessControlAuthenticationStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, access_strategy_name);
    OVARO_FIELD(int, authentication_method);
    OVARO_FIELD(std::string, time_schedule);
    OVARO_FIELD(int, device_type_code);
};

class OvaroAccessControlAuthenticationStrategyDevice {
public:
    virtual ~OvaroAccessControlAuthenticationStrategyDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, access_strategy_id);
    OVARO_FIELD(std::string, channel_uid);
};

class OvaroAccessControlGroup {
public:
    virtual ~OvaroAccessControlGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, access_group_name);
    OVARO_FIELD(int, open_door_time_id);
    OVARO_FIELD(int, open_door_count);
    OVARO_FIELD(int, not_open_door_on_holidys);
    OVARO_FIELD(std::string, valid_time);
    OVARO_FIELD(int, update_index);
};

class OvaroAccessControlGroupArchive {
public:
    virtual ~OvaroAccessControlGroupArchive() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, access_group_id);
    OVARO_FIELD(int, archive_id);
};

class OvaroAccessControlGroupDevice {
public:
    virtual ~OvaroAccessControlGroupDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, access_group_id);
    OVARO_FIELD(std::string, channel_uid);
};

class OvaroAccessControlGroupLinkArchiveGroup {
public:
    virtual ~OvaroAccessControlGroupLinkArchiveGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, access_group_id);
    OVARO_FIELD(int, archive_group_id);
};

class OvaroAccessControlOpenDoorPassword {
public:
    virtual ~OvaroAccessControlOpenDoorPassword() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, password);
};

class OvaroAccessControlOpenDoorPasswordMapDevice {
public:
    virtual ~OvaroAccessControlOpenDoorPasswordMapDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, access_password_id);
    OVARO_FIELD(std::string, channel_uid);
};

class OvaroAccessControlOpenTime {
public:
    virtual ~OvaroAccessControlOpenTime() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, time_name);
    OVARO_FIELD(std::string, time_schedule);
    OVARO_FIELD(int, time_index);
};

class OvaroAccessControlRecordDetail {
public:
    virtual ~OvaroAccessControlRecordDetail() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(std::string, card_no);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(std::string, archive_name);
    OVARO_FIELD(std::string, certificate_no);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(std::string, archive_group_name);
    OVARO_FIELD(std::string, record_time);
    OVARO_FIELD(std::string, door_name);
    OVARO_FIELD(std::string, device_name);
    OVARO_FIELD(int, record_type);
    OVARO_FIELD(int, description);
    OVARO_FIELD(double, temperature);
    OVARO_FIELD(int, mask_state);
    OVARO_FIELD(int, in_out_direction);
};

class OvaroAccessControlRecordSummary {
public:
    virtual ~OvaroAccessControlRecordSummary() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, door_name);
    OVARO_FIELD(std::string, device_name);
    OVARO_FIELD(std::string, record_time);
    OVARO_FIELD(int, swipe_card_count);
    OVARO_FIELD(int, swipe_card_persons);
    OVARO_FIELD(int, in_persons);
    OVARO_FIELD(int, out_persons);
    OVARO_FIELD(int, valid_card_count);
    OVARO_FIELD(int, invalid_card_count);
};

class OvaroAccessControlTimeCalibrationDevice {
public:
    virtual ~OvaroAccessControlTimeCalibrationDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, device_uid);
    OVARO_FIELD(std::string, last_calibration_time);
};

class OvaroAccessControlUpload {
public:
    virtual ~OvaroAccessControlUpload() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, upload_state);
};
