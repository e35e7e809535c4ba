#include "OvaroTalkMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

OvaroTalkRequestMessage::OvaroTalkRequestMessage()
{
    m_strCmd = "talk";
}

OvaroTalkRequestMessage::~OvaroTalkRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroTalkRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("Action", Action, Req),
        MEDIA_KEY("Type", Type, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("StreamFormat", StreamFormat, Req),
        MEDIA_KEY("ESStreamType", ESStreamType, Req),
        MEDIA_KEY("AudioEncodeType", AudioEncodeType, Req),
        MEDIA_KEY("Rank", Rank, Req)))

OvaroTalkResponseMessage::OvaroTalkResponseMessage()
{
    m_strCmd = "talk";
}

OvaroTalkResponseMessage::~OvaroTalkResponseMessage() = default;
