#include "OvaroGetServerTimeMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

OvaroGetServerTimeRequestMessage::OvaroGetServerTimeRequestMessage()
{
    m_strCmd = "get_server_time";
}

OvaroGetServerTimeRequestMessage::~OvaroGetServerTimeRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetServerTimeRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req, MEDIA_KEY("ServerType", ServerType, Req)))

OvaroGetServerTimeResponseMessage::OvaroGetServerTimeResponseMessage()
{
    m_strCmd = "get_server_time";
}

OvaroGetServerTimeResponseMessage::~OvaroGetServerTimeResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroGetServerTimeResponseMessage, OvaroResponseMessage,
    MEDIA_ATOMIC_DATA(Req, MEDIA_KEY("ServerTime", ServerTime, Req)))
