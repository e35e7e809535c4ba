#include "OvaroSubscribeClientRequestMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroSubscribeClientRequestMessage::OvaroSubscribeClientRequestMessage() { m_strCmd = "subscribe_client_message"; }
OvaroSubscribeClientRequestMessage::~OvaroSubscribeClientRequestMessage() = default;

int OvaroSubscribeClientRequestMessage::checkKeys(const Poco::JSON::Object& root)
{
    return KeyCheck(root)
        .keys({}, {"Data"})
        .keys({"Data"}, {"UserName", "SubjectList", "SubjectUIDList", "EventList"})
        .result();
}

LOGIN_DEFINE_CHECKED_BODY(OvaroSubscribeClientRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserName", m_strUserName, Req),
        OVARO_KEY("SubjectList", m_vecSubject, Req),
        OVARO_KEY("SubjectUIDList", m_vecUID, Req),
        OVARO_KEY("EventList", m_vecEvent, Req)))

OvaroSubscribeClientResponseMessage::OvaroSubscribeClientResponseMessage() { m_strCmd = "subscribe_client_message"; }
OvaroSubscribeClientResponseMessage::~OvaroSubscribeClientResponseMessage() = default;

OvaroUnSubscribeClientRequestMessage::OvaroUnSubscribeClientRequestMessage()
{
    m_strCmd = "unsubscribe_client_message";
}
OvaroUnSubscribeClientRequestMessage::~OvaroUnSubscribeClientRequestMessage() = default;

OvaroUnSubscribeClientResponseMessage::OvaroUnSubscribeClientResponseMessage()
{
    m_strCmd = "unsubscribe_client_message";
}
OvaroUnSubscribeClientResponseMessage::~OvaroUnSubscribeClientResponseMessage() = default;
