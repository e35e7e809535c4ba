#include "OvaroAddResponseMessage.h"

using namespace ovaro::msg;

OvaroAddResponseMessage::OvaroAddResponseMessage() : m_nID(-99999) {}
OvaroAddResponseMessage::~OvaroAddResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroAddResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_KEY("ID", m_nID, Req),
        OVARO_KEY("DMCode", m_strDMCode, OmitUnset)))
