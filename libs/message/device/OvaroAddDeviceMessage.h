#pragma once
// "add_device" and "modify_device": devices in the device list body; the add
// reply gives each requested device its new id (or a negative code) with the
// channels created for it and each channel's privileges.
#include "OvaroUser.h"
#include "OvaroDeviceInfo.h"
#include "OvaroMessage.h"

#include <cstddef>
#include <string>

class OvaroAddDeviceRequestMessage : public OvaroRequestMessage, public OvaroDeviceInfo {
public:
    OvaroAddDeviceRequestMessage();
    ~OvaroAddDeviceRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
};

class OvaroAddDeviceResponseMessage : public OvaroResponseMessage, public OvaroDeviceChannelPrivilege {
public:
    OvaroAddDeviceResponseMessage();
    ~OvaroAddDeviceResponseMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    // Appends an entry that holds only this address and id.
    void addID(const std::string& ip, int id);

    // The id, and the type, of the entry at the position of the requested
    // device: the platform answers in the order of the request. -1 when the
    // reply has no entry there. Use these to match a reply to its request;
    // two devices behind one address (ports, NAT, P2P) share an IP.
    int getIDAt(std::size_t position) const;
    int getDevTypeAt(std::size_t position) const;
    // The number of device entries.
    int getCount() const { return static_cast<int>(m_vecDevice.size()); }

    // The id, and the type, of the first entry with this IP; -1 when none.
    // Ambiguous when two requested devices share an address.
    int getID(const std::string& ip) const;
    int getDevType(const std::string& ip) const;
};

class OvaroModifyDeviceRequestMessage : public OvaroAddDeviceRequestMessage {
public:
    OvaroModifyDeviceRequestMessage();
    ~OvaroModifyDeviceRequestMessage() override;
};

class OvaroModifyDeviceResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyDeviceResponseMessage();
    ~OvaroModifyDeviceResponseMessage() override;
};
