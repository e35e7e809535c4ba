#pragma once
// The platform's inventory: devices, channels, organisations, domains and the
// dictionaries of device types, models and access protocols.

#include "OvaroRecord.h"

class OvaroDevice {
public:
    virtual ~OvaroDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, device_uid);
    OVARO_FIELD(std::string, device_name);
    OVARO_FIELD(std::string, device_authname);
    OVARO_FIELD(std::string, device_authpassword);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(int, doz_id);
    OVARO_FIELD(int, nru_id);
    OVARO_FIELD(int, cmu_id);
    OVARO_FIELD(int, iau_id);
    OVARO_FIELD(int, map_id);
    OVARO_FIELD(int, map_position_x);
    OVARO_FIELD(int, map_position_y);
    OVARO_FIELD(int, device_type_id);
    OVARO_FIELD(int, input_number);
    OVARO_FIELD(int, input_type);
    OVARO_FIELD(int, output_number);
    OVARO_FIELD(int, output_type);
    OVARO_FIELD(int, alarm_input_number);
    OVARO_FIELD(int, alarm_output_number);
    OVARO_FIELD(int, audio_input_number);
    OVARO_FIELD(int, audio_output_number);
    OVARO_FIELD(int, capability_code);
    OVARO_FIELD(std::string, device_provider);
    OVARO_FIELD(std::string, device_mac);
    OVARO_FIELD(std::string, device_ip);
    OVARO_FIELD(int, device_port);
    OVARO_FIELD(std::string, device_intranet_ip);
    OVARO_FIELD(int, device_intranet_port);
    OVARO_FIELD(std::string, device_reg_time);
    OVARO_FIELD(int, device_state);
    OVARO_FIELD(std::string, device_version);
    OVARO_FIELD(int, connection_mode);
    OVARO_FIELD(int, access_protocol);
    OVARO_FIELD(std::string, device_model);
    OVARO_FIELD(int, http_port);
    OVARO_FIELD(std::string, site);
    OVARO_FIELD(int, load_balance);
    OVARO_FIELD(int, ai_detect);
    OVARO_FIELD_INIT(int, updating, 0);
    OVARO_FIELD(std::string, updatePackage);
    OVARO_FIELD(bool, checkDevType);
    // 1 when the device registers itself, 0 when the platform connects to it.
    int active_register = ovaro::kUnset;
};

class OvaroChannel {
public:
    virtual ~OvaroChannel() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, device_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, channel_password);
    OVARO_FIELD(std::string, channel_name);
    OVARO_FIELD(std::string, channel_ip);
    OVARO_FIELD(int, channel_port);
    OVARO_FIELD(std::string, channel_w_ip);
    OVARO_FIELD(int, channel_w_port);
    OVARO_FIELD(std::string, channel_reg_time);
    OVARO_FIELD(int, channel_state);
    OVARO_FIELD(int, channel_type_id);
    OVARO_FIELD(int, doz_id);
    OVARO_FIELD(int, nru_id);
    OVARO_FIELD(int, iau_id);
    OVARO_FIELD(int, preposition_number);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(int, map_id);
    OVARO_FIELD(std::string, position);
    OVARO_FIELD(std::string, point1);
    OVARO_FIELD(std::string, point2);
    OVARO_FIELD(std::string, site);
    OVARO_FIELD(int, channel_ai_detect);
    OVARO_FIELD(int, capability_code);
    OVARO_FIELD(int, work_state);
    OVARO_FIELD(float, distance_measure_range);
    OVARO_FIELD(float, beam_width);
    OVARO_FIELD(std::string, channel_device_uid);
    OVARO_FIELD(int, channel_recordState);
    OVARO_FIELD(std::string, channel_mac);
    OVARO_FIELD(std::string, channel_latestRecordTime);
};

class OvaroGroup {
public:
    virtual ~OvaroGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, group_name);
    OVARO_FIELD(std::string, group_code);
    OVARO_FIELD(int, group_parent_id);
    OVARO_FIELD(std::string, group_address);
    OVARO_FIELD(std::string, group_contact_name);
    OVARO_FIELD(std::string, group_contact_phone);
    OVARO_FIELD(int, is_leaf);
    OVARO_FIELD(std::string, group_note);
    OVARO_FIELD(int, type);
};

class OvaroDomain {
public:
    virtual ~OvaroDomain() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, node_name);
    OVARO_FIELD(std::string, node_note);
    OVARO_FIELD(std::string, node_domain);
    OVARO_FIELD(std::string, node_code);
};

class OvaroDeviceType {
public:
    virtual ~OvaroDeviceType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, device_type_name);
    OVARO_FIELD(int, device_type_code);
};

class OvaroDeviceModel {
public:
    virtual ~OvaroDeviceModel() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, device_type_id);
    OVARO_FIELD(std::string, device_model);
};

class OvaroDeviceProvider {
public:
    virtual ~OvaroDeviceProvider() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, provider_name);
    OVARO_FIELD(std::string, provider_code);
    OVARO_FIELD(std::string, protocol_name);
    OVARO_FIELD(int, access_protocol);
    OVARO_FIELD(int, is_default);
};

class OvaroDeviceOnline {
public:
    virtual ~OvaroDeviceOnline() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(int, device_type_code);
    OVARO_FIELD(std::string, device_login_time);
    OVARO_FIELD(std::string, device_logout_time);
};

class OvaroDeviceGroupUpdateRecord {
public:
    virtual ~OvaroDeviceGroupUpdateRecord() = default;
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(std::string, update_time);
};

class OvaroAlgorithmVersion {
public:
    virtual ~OvaroAlgorithmVersion() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, algorithm_version);
    OVARO_FIELD(std::string, algorithm_version2);
    OVARO_FIELD(int, algorithm_type);
};

class OvaroCustomizationFunc {
public:
    virtual ~OvaroCustomizationFunc() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD_REFSET(std::string, func_name);
    OVARO_FIELD(int, func_value);
    OVARO_FIELD_REFSET(std::string, custom_model_name);
};

namespace ovaro {

// True when the organisation with `code` lies below the one with `parentCode`
// in the organisation tree: the code starts with the parent's code and is
// longer. Codes compare byte for byte, so case matters.
bool isSubGroupCode(const std::string& code, const std::string& parentCode);

} // namespace ovaro
