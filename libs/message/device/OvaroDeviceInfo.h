#pragma once
// The device list body: one page of devices with its paging figures and the
// online and offline totals. Second base of the "get_device" reply and of the
// "add_device" and "modify_device" requests, which hand it their whole "Data".

#include "OvaroDevice.h"

#include <Poco/JSON/Object.h>

#include <string>
#include <vector>

class OvaroDeviceInfo {
public:
    OvaroDeviceInfo();

    void addDevice(OvaroDevice& device);
    void setDevice(std::vector<OvaroDevice>& devices);
    int getDevice(std::vector<OvaroDevice>& out);

    // Appends the devices of root's "Data"; 0, -1103 (missing key) or -1104
    // (a value of the wrong kind). The figures are stored once the paging
    // keys are all there; devices before a failing element stay.
    virtual int _parse(const std::string& text, Poco::JSON::Object::Ptr root);
    // Sets root's "Data" to the figures and the devices.
    virtual int _toJson(Poco::JSON::Object& root);

    int m_nPage;
    int m_nPages;
    int m_nPageSize;
    int m_nSelfSize;
    int m_nTotalSize;
    int m_nTotalOnlineSize;
    int m_nTotalOfflineSize;
    std::vector<OvaroDevice> m_vecDevice;

protected:
    // Destroyed only as part of the message that derives from it.
    ~OvaroDeviceInfo() = default;
};

namespace ovaro::device {

// The one JSON form of a device. readDevice tests the required keys before it
// reads; the record may be partly filled when the result is not 0.
int readDevice(const Poco::JSON::Object& object, OvaroDevice& device);
Poco::JSON::Object::Ptr writeDevice(OvaroDevice& device);

} // namespace ovaro::device
