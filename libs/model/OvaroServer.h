#pragma once
// Server units and what belongs to them: type dictionary, parameters, status,
// log lines, data collection, the recording unit's channels, disks and
// strategies, upgrade package versions and the platform's settings.

#include <cstdint>

#include "OvaroRecord.h"

class OvaroServer {
public:
    virtual ~OvaroServer() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, server_uid);
    OVARO_FIELD(std::string, server_name);
    OVARO_FIELD(int, server_type_code);
    OVARO_FIELD(int, domain_id);
    OVARO_FIELD(std::string, server_ip);
    OVARO_FIELD(int, server_port);
    OVARO_FIELD(int, nms_port);
    OVARO_FIELD(int, payload);
    OVARO_FIELD(std::string, server_remote_ip);
    OVARO_FIELD(int, server_remote_port);
    OVARO_FIELD(std::string, p2p_uuid);
    OVARO_FIELD(std::string, server_version);
    OVARO_FIELD(int, server_register_port);
    OVARO_FIELD(int, server_remote_register_port);
    OVARO_FIELD(int, record_size);
};

class OvaroServerType {
public:
    virtual ~OvaroServerType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, server_type_code);
    OVARO_FIELD(std::string, server_type_name);
};

class OvaroServerParameter {
public:
    virtual ~OvaroServerParameter() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, server_id);
    OVARO_FIELD(std::string, param_name);
    OVARO_FIELD(std::string, param_value);
};

class OvaroServerStatus {
public:
    virtual ~OvaroServerStatus() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, server_ip);
    OVARO_FIELD(int, server_port);
    OVARO_FIELD(int, cpu_usage);
    OVARO_FIELD(int, memory_usage);
    OVARO_FIELD(int, disk_usage);
    OVARO_FIELD(std::string, server_module_list);
    OVARO_FIELD(std::string, update_time);
};

class OvaroServerLog {
public:
    virtual ~OvaroServerLog() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, server_id);
    OVARO_FIELD(std::string, create_time);
    OVARO_FIELD(std::string, server_log_note);
};

class OvaroServerDataCollectConfig {
public:
    virtual ~OvaroServerDataCollectConfig() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, server_domain);
    OVARO_FIELD(std::string, server_ip);
    OVARO_FIELD(int, server_port);
    OVARO_FIELD(int, enable);
    OVARO_FIELD(std::string, report_time);
    OVARO_FIELD(int, report_time_unit);
    OVARO_FIELD(int, report_time_value);
    OVARO_FIELD(std::string, last_reported_time);
};

class OvaroNRURecordChn {
public:
    virtual ~OvaroNRURecordChn() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, record_chn);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, state);
    OVARO_FIELD(std::string, update_time);
};

class OvaroNRURecordDisk {
public:
    virtual ~OvaroNRURecordDisk() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, sn);
    OVARO_FIELD(std::string, nru_uid);
    OVARO_FIELD(int, status);
    OVARO_FIELD(std::string, name);
    OVARO_FIELD(int, total_size);
    OVARO_FIELD(int, used_size);
    OVARO_FIELD(int, type);
};

class OvaroNRURecordStrategy {
public:
    virtual ~OvaroNRURecordStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, enable);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(std::string, nru_uid);
};

// Carried whole by the server messages; nothing reads its parts one by one.
class OvaroUpgradePackVersion {
public:
    virtual ~OvaroUpgradePackVersion() = default;
    int id = ovaro::kUnset;
    std::string package_name;
    std::string package_version;
    std::string package_type;
    std::string upload_time;
    std::int64_t package_size = 0;
    std::int64_t reserved = 0;
};

class OvaroSystemConfig {
public:
    virtual ~OvaroSystemConfig() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, key_name);
    OVARO_FIELD(std::string, key_value);
    OVARO_FIELD(std::string, key_code);
    OVARO_FIELD(std::string, key_note);
};

namespace ovaro {

// The text key under which a server unit kind is shown: "TK_CUServer" for 1 to
// "TK_IAUServer" for 5, "TK_UnknownServer" for any other code.
const char* serverTypeTextKey(int serverTypeCode);

} // namespace ovaro
