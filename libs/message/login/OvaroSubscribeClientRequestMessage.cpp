#include "OvaroSubscribeClientRequestMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroSubscribeClientRequestMessage::OvaroSubscribeClientRequestMessage() { m_strCmd = "subscribe_client_message"; }
OvaroSubscribeClientRequestMessage::~OvaroSubscribeClientRequestMessage() = default;

OVARO_DEFINE_CHECKED_BODY(OvaroSubscribeClientRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst,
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
