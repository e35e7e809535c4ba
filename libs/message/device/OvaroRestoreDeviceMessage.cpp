#include "OvaroRestoreDeviceMessage.h"

using namespace ovaro::msg;

OvaroRestoreDeviceRequestMessage::OvaroRestoreDeviceRequestMessage()
{
    m_strCmd = "restore_device";
}

OvaroRestoreDeviceRequestMessage::~OvaroRestoreDeviceRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroRestoreDeviceRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("PUList", m_vecDevice, ovaro::device::restoreEntrySchema(), Req)))

OvaroRestoreDeviceResponseMessage::OvaroRestoreDeviceResponseMessage()
{
    m_strCmd = "restore_device";
}

OvaroRestoreDeviceResponseMessage::~OvaroRestoreDeviceResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroRestoreDeviceResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("ResultList", m_vecResult, ovaro::device::restartResultSchema(), Req)))
