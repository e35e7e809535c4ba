#include "OvaroSubscribeDeviceStatusRequestMessage.h"

using namespace ovaro::msg;

namespace {

using StatusEntry = OvaroDeviceStatusNotifyMessage::Entry;

OVARO_DEFINE_RECORD_SCHEMA(statusEntrySchema, StatusEntry,
    OVARO_KEY("UID", first, Req),
    OVARO_KEY("Status", second, Req))

} // namespace

OvaroSubscribeDeviceStatusRequestMessage::OvaroSubscribeDeviceStatusRequestMessage() = default;
OvaroSubscribeDeviceStatusRequestMessage::~OvaroSubscribeDeviceStatusRequestMessage() = default;

OvaroDeviceStatusNotifyMessage::OvaroDeviceStatusNotifyMessage() = default;
OvaroDeviceStatusNotifyMessage::~OvaroDeviceStatusNotifyMessage() = default;

int OvaroDeviceStatusNotifyMessage::get(std::string& uid) const
{
    for (const Entry& entry : m_vecStatus) {
        if (entry.first == uid)
            return entry.second;
    }
    return -1;
}

OVARO_DEFINE_BODY(OvaroDeviceStatusNotifyMessage, OvaroNotifyMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("StatusList", m_vecStatus, statusEntrySchema(), Req)))

OvaroSubscribeDeviceStatusResponseMessage::OvaroSubscribeDeviceStatusResponseMessage() = default;
OvaroSubscribeDeviceStatusResponseMessage::~OvaroSubscribeDeviceStatusResponseMessage() = default;

OvaroUnsubscribeDeviceStatusRequestMessage::OvaroUnsubscribeDeviceStatusRequestMessage() = default;
OvaroUnsubscribeDeviceStatusRequestMessage::~OvaroUnsubscribeDeviceStatusRequestMessage() = default;

OvaroUnsubscribeDeviceStatusResponseMessage::OvaroUnsubscribeDeviceStatusResponseMessage() = default;
OvaroUnsubscribeDeviceStatusResponseMessage::~OvaroUnsubscribeDeviceStatusResponseMessage() = default;
