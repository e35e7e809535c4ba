#pragma once
// Device access lists handed to or fetched from a server: the queries
// "get_device_from_server" and "get_p2p_device_from_server" and the pushes
// "device_to_server_notify" and "p2p_device_to_server_notify". The entries
// carry device passwords; nothing here logs them.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroGetDeviceFromServerRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetDeviceFromServerRequestMessage();
    ~OvaroGetDeviceFromServerRequestMessage() override;

    std::string m_strUID;
    int m_nType;

    OVARO_MESSAGE_BODY(OvaroGetDeviceFromServerRequestMessage);
};

class OvaroGetDeviceFromServerResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetDeviceFromServerResponseMessage();
    ~OvaroGetDeviceFromServerResponseMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
    // Extra keys of "Data" of a derived message; they precede "DeviceList".
    virtual int parseChild(Poco::JSON::Object::Ptr data);
    virtual void toChildJson(Poco::JSON::Object& data);

    void add(OvaroDeviceBaseInfo& device) { m_vecDevice.push_back(device); }

    // "DeviceList"
    std::vector<OvaroDeviceBaseInfo> m_vecDevice;
};

class OvaroDeviceToServerNotifyMessage : public OvaroGetDeviceFromServerResponseMessage {
public:
    OvaroDeviceToServerNotifyMessage();
    ~OvaroDeviceToServerNotifyMessage() override;
    int parseChild(Poco::JSON::Object::Ptr data) override;
    void toChildJson(Poco::JSON::Object& data) override;

    int m_nAction;
};

class OvaroP2pDeviceToServerNotifyMessage : public OvaroRequestMessage {
public:
    OvaroP2pDeviceToServerNotifyMessage();
    ~OvaroP2pDeviceToServerNotifyMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    int m_nAction;
    std::vector<OvaroDeviceBaseInfo> m_vecDevice;
};

class OvaroGetP2PDeviceFromServerRequestMessage : public OvaroGetDeviceFromServerRequestMessage {
public:
    OvaroGetP2PDeviceFromServerRequestMessage();
    ~OvaroGetP2PDeviceFromServerRequestMessage() override;
};

class OvaroGetP2PDeviceFromServerResponseMessage : public OvaroGetDeviceFromServerResponseMessage {
public:
    OvaroGetP2PDeviceFromServerResponseMessage();
    ~OvaroGetP2PDeviceFromServerResponseMessage() override;
};
