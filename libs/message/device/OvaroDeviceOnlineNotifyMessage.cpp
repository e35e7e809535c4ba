#include "OvaroDeviceOnlineNotifyMessage.h"

using namespace ovaro::msg;

OvaroDeviceOnlineNotifyMessage::OvaroDeviceOnlineNotifyMessage()
{
    m_strCmd = "device_online_notify_message";
}

OvaroDeviceOnlineNotifyMessage::~OvaroDeviceOnlineNotifyMessage() = default;

void OvaroDeviceOnlineNotifyMessage::add(int id, std::string& uid, int type, int online, int devType)
{
    OvaroDeviceOnlineMessage entry;
    entry.nID = id;
    entry.strUID = uid;
    entry.nType = type;
    entry.nOnline = online;
    entry.nDevType = devType;
    m_vecEntry.push_back(entry);
}

OVARO_DEFINE_BODY(OvaroDeviceOnlineNotifyMessage, OvaroNotifyMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("List", m_vecEntry, ovaro::device::onlineEntrySchema(), Req)))
