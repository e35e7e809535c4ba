#pragma once
// E-mail and SMS notification strategies, the insertable fields of their texts,
// and the user operation log with its two classifying dictionaries.

#include <cstdint>

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

class OvaroMailStrategy {
public:
    virtual ~OvaroMailStrategy() = default;
    OVARO_CFIELD(int, id);
    OVARO_CFIELD(std::string, strategy_name);
    OVARO_CFIELD(std::string, host_adress);
    OVARO_CFIELD(int, host_port);
    OVARO_CFIELD(std::string, user_name);
    OVARO_CFIELD(std::string, user_pwd);
    OVARO_CFIELD(std::string, sender);
    OVARO_CFIELD(int, image_quality);
    OVARO_CFIELD(int, trans_mode);
    OVARO_CFIELD(std::string, recipient);
    OVARO_FIELD(int, send_frequency);
    OVARO_FIELD(std::string, mail_subject);
    OVARO_FIELD(std::string, mail_content);
    OVARO_RFIELD(std::vector<std::string>, recipient_list);

    std::string& get_mail_subject_ex() { return m_mail_subject; }
    std::string& get_mail_content_ex() { return m_mail_content; }
};

struct OvaroMailElementNameType {
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, element_name_key);
    OVARO_FIELD(std::string, element_name);
};

class OvaroMsgStrategy {
public:
    virtual ~OvaroMsgStrategy() = default;
    OVARO_CFIELD(int, id);
    OVARO_CFIELD(std::string, strategy_name);
    OVARO_CFIELD(int, msg_server_type);
    OVARO_CFIELD(std::string, user_name);
    OVARO_CFIELD(std::string, user_pwd);
    OVARO_CFIELD(std::string, sender_id);
    OVARO_FIELD(int, send_frequency);
    OVARO_FIELD(std::string, msg_content);
    OVARO_FIELD(int, send_type);

    std::string& get_msg_content_ex() { return m_msg_content; }
};

class OvaroLog {
public:
    virtual ~OvaroLog() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, user_name);
    OVARO_FIELD(std::string, create_time);
    OVARO_FIELD(int, type_option_id);
    OVARO_FIELD(std::string, log_note);
    OVARO_FIELD(std::string, module_name);
};

class OvaroLogType {
public:
    virtual ~OvaroLogType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, type_name);
};

class OvaroLogTypeOption {
public:
    virtual ~OvaroLogTypeOption() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, log_type_id);
    OVARO_FIELD(std::string, option_name);
};

class OvaroLogResponse : public OvaroDmPage {
public:
    std::vector<OvaroLog> m_vecLog;

    void add(const OvaroLog& log);
    // Replaces the whole list.
    void add(const std::vector<OvaroLog>& logs);
};

struct OvaroLogRequest {
    std::string user_name;
    std::string start_time;
    std::string end_time;
    std::vector<int> type_option_ids;
    std::string module_name;
    std::int64_t reserved = 0;
};
