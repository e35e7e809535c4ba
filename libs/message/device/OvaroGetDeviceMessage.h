#pragma once
// "get_device": one page of the device list, by user, organisation, filters
// or explicitly named devices.
#include "DeviceMessageRecords.h"
#include "OvaroDeviceInfo.h"
#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroGetDeviceRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetDeviceRequestMessage();
    ~OvaroGetDeviceRequestMessage() override;

    void addDeviceUid(const ST_MSGDeviceUID& device) { m_vecDeviceUID.push_back(device); }
    void addDeviceInfo(const std::string& uid) { m_vecDeviceInfo.push_back(uid); }

    int m_nUserID;
    int m_nOrgID;
    int m_nDeviceType;
    int m_nDeviceState;
    std::string m_strDeviceName;
    int m_nAccessProtocol;
    // "DeviceUIDList": devices by id and UID; written only when not empty.
    std::vector<ST_MSGDeviceUID> m_vecDeviceUID;
    bool m_bIsShowSubOrg;
    int m_nPage;
    int m_nPageSize;
    // "DeviceInfoList": devices by UID, each {"UID": uid}; written only when not empty.
    std::vector<std::string> m_vecDeviceInfo;

    OVARO_MESSAGE_BODY(OvaroGetDeviceRequestMessage);
};

class OvaroGetDeviceResponseMessage : public OvaroResponseMessage, public OvaroDeviceInfo {
public:
    OvaroGetDeviceResponseMessage();
    ~OvaroGetDeviceResponseMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
};
