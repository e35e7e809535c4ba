#include "OvaroPlayBackMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(playBackDataSchema, OvaroPlayBackRequestMessage,
    MEDIA_KEY("Mode", Mode, Req),
    MEDIA_KEY("PlayRecTime", PlayRecTime, Req),
    MEDIA_KEY("BeginTime", BeginTime, Req),
    MEDIA_KEY("EndTime", EndTime, Req),
    MEDIA_KEY("Speed", Speed, Req))

} // namespace

OvaroPlayBackRequestMessage::OvaroPlayBackRequestMessage()
{
    m_strCmd = "playback";
}

OvaroPlayBackRequestMessage::~OvaroPlayBackRequestMessage() = default;

int OvaroPlayBackRequestMessage::parseChild(Poco::SharedPtr<Poco::JSON::Object> data)
{
    if (data.isNull())
        return missingKey("Data");
    return ovaro::media::readAtomic(*this, playBackDataSchema(), *data);
}

void OvaroPlayBackRequestMessage::toChildJson(Poco::JSON::Object& data)
{
    playBackDataSchema().write(*this, data);
}

OvaroPlayBackResponseMessage::OvaroPlayBackResponseMessage()
{
    m_strCmd = "playback";
}

OvaroPlayBackResponseMessage::~OvaroPlayBackResponseMessage() = default;
