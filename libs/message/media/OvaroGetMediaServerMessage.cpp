#include "OvaroGetMediaServerMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

OvaroGetMediaServerRequestMessage::OvaroGetMediaServerRequestMessage()
{
    m_strCmd = "get_media_server";
}

OvaroGetMediaServerRequestMessage::~OvaroGetMediaServerRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetMediaServerRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ServerType", ServerType, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("StreamID", StreamID, Req),
        MEDIA_KEY("StreamType", StreamType, Opt)))

OvaroGetMediaServerResponseMessage::OvaroGetMediaServerResponseMessage()
{
    m_strCmd = "get_media_server";
}

OvaroGetMediaServerResponseMessage::~OvaroGetMediaServerResponseMessage() = default;

// Looked up from "IP" on, written from "Port" on.
OVARO_DEFINE_BODY(OvaroGetMediaServerResponseMessage, OvaroResponseMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("IP", IP, Req, 2),
        MEDIA_KEY("Port", Port, Req, 1),
        MEDIA_KEY("UserName", UserName, Req, 3),
        MEDIA_KEY("Password", Password, Req, 4),
        MEDIA_KEY("P2PUUID", P2PUUID, Opt, 5),
        MEDIA_KEY("ChannelUID", ChannelUID, Opt, 6)))
