#pragma once
// A user operation that the platform tells the client about: pushed as
// "user_operation_info_notify"; "get_user_operation_info" is only registered.

#include "LoginJson.h"
#include "OvaroMessage.h"

#include <vector>

// The menu view from which an operation came.
struct ST_MSGMenuViewInfo {
    std::string name;
    std::string code;
    int id = -99999;
};

// One channel an operation concerns.
struct ST_MSGDevChannelInfo {
    std::string uid;
    int id = -99999;
    int stream_id = -99999;
};

struct ST_MSGOperationInfo {
    std::string user_name;
    int user_id = -99999;
    ST_MSGMenuViewInfo menu_view;
    int operation_type = -99999;
    int times = -99999;
    std::vector<ST_MSGDevChannelInfo> channels;
};

class OvaroGetUserOperationInfoRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetUserOperationInfoRequestMessage();
    ~OvaroGetUserOperationInfoRequestMessage() override;

    // Keeps what earlier levels stored when a deeper key is missing, and
    // appends channels to the list already held.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    const ST_MSGOperationInfo& getOperationInfo() const { return m_info; }
    void setOperationInfo(const ST_MSGOperationInfo& info) { m_info = info; }

    ST_MSGOperationInfo m_info;
};

class OvaroGetUserOperationInfoResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetUserOperationInfoResponseMessage();
    ~OvaroGetUserOperationInfoResponseMessage() override;
};

class OvaroUserOperationInfoNotifyMessage : public OvaroGetUserOperationInfoRequestMessage {
public:
    OvaroUserOperationInfoNotifyMessage();
    ~OvaroUserOperationInfoNotifyMessage() override;
};
