#pragma once
// "get_device_type": the platform's device type dictionary.
#include "OvaroDevice.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroGetDeviceTypeRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetDeviceTypeRequestMessage();
    ~OvaroGetDeviceTypeRequestMessage() override;
};

class OvaroGetDeviceTypeResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetDeviceTypeResponseMessage();
    ~OvaroGetDeviceTypeResponseMessage() override;

    void add(OvaroDeviceType& type) { m_vecDeviceType.push_back(type); }
    int get(std::vector<OvaroDeviceType>& out)
    {
        if (&out != &m_vecDeviceType)
            out = m_vecDeviceType;
        return static_cast<int>(m_vecDeviceType.size());
    }

    std::vector<OvaroDeviceType> m_vecDeviceType;

    OVARO_MESSAGE_BODY(OvaroGetDeviceTypeResponseMessage);
};
