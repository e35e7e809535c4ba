#include "OvaroLiveRequestMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(liveDataSchema, OvaroLiveRequestMessage,
    MEDIA_KEY("Action", Action, Req),
    MEDIA_KEY("Type", Type, Req),
    MEDIA_KEY("CMUID", CMUID, Req),
    MEDIA_KEY("ChannelUID", ChannelUID, Req),
    MEDIA_KEY("StreamID", StreamID, Req),
    MEDIA_KEY("StreamFormat", StreamFormat, Req),
    MEDIA_KEY("ESStreamType", ESStreamType, Req),
    MEDIA_KEY("HandleId", HandleId, Req),
    MEDIA_KEY("WinId", WinId, Req))

} // namespace

OvaroLiveRequestMessage::OvaroLiveRequestMessage()
{
    m_strCmd = "live";
}

OvaroLiveRequestMessage::~OvaroLiveRequestMessage() = default;

int OvaroLiveRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int rc = ovaro::msg::dataObject(root, data);
    if (rc == OVARO_MSG_OK)
        rc = ovaro::media::readAtomic(*this, liveDataSchema(), *data);
    return rc != OVARO_MSG_OK ? rc : parseChild(data);
}

int OvaroLiveRequestMessage::toJson()
{
    OvaroMessage::toJson();
    JsonObject::Ptr data = newObject();
    liveDataSchema().write(*this, *data);
    toChildJson(*data);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroLiveRequestMessage::parseChild(Poco::SharedPtr<Poco::JSON::Object>)
{
    return OVARO_MSG_OK;
}

void OvaroLiveRequestMessage::toChildJson(Poco::JSON::Object&) {}

OvaroLiveResponseMessage::OvaroLiveResponseMessage()
{
    m_strCmd = "live";
}

OvaroLiveResponseMessage::~OvaroLiveResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroLiveResponseMessage, OvaroResponseMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("IP", IP, Req),
        MEDIA_KEY("Port", Port, Req)))
