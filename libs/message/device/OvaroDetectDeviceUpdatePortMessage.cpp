#include "OvaroDetectDeviceUpdatePortMessage.h"

using namespace ovaro::msg;

OvaroDetectDeviceUpdatePortRequestMessage::OvaroDetectDeviceUpdatePortRequestMessage()
{
    m_strCmd = "detect_device_update_port";
}

OvaroDetectDeviceUpdatePortRequestMessage::~OvaroDetectDeviceUpdatePortRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroDetectDeviceUpdatePortRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("DeviceUidDetectPortList", m_vecDevice, ovaro::device::detectPortSchema(), Req)))

OvaroDetectDeviceUpdatePortResponseMessage::OvaroDetectDeviceUpdatePortResponseMessage()
{
    m_strCmd = "detect_device_update_port";
}

OvaroDetectDeviceUpdatePortResponseMessage::~OvaroDetectDeviceUpdatePortResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroDetectDeviceUpdatePortResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("ResultList", m_vecResult, ovaro::device::detectPortResultSchema(), Req)))
