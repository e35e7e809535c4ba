#include "OvaroGetSnapCompareResultMessage.h"

using namespace ovaro::msg;

OvaroGetSnapCompareResultRequestMessage::OvaroGetSnapCompareResultRequestMessage()
{
    m_strCmd = "get_snap_compare_result";
}
OvaroGetSnapCompareResultRequestMessage::~OvaroGetSnapCompareResultRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetSnapCompareResultRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("UserID", m_nUserID, Req),
            OVARO_KEY("PersonType", m_nPersonType, Req),
            OVARO_KEY("PersonGroupId", m_nPersonGroupId, Req),
            OVARO_KEY("Temperature", m_nTemperature, Req),
            OVARO_KEY("CertificateNo", m_strCertificateNo, Req),
            OVARO_KEY("StartTime", m_strStartTime, Req),
            OVARO_KEY("EndTime", m_strEndTime, Req)),
        OVARO_PAGE_REQUEST(Req)))

OvaroGetSnapCompareResultResponseMessage::OvaroGetSnapCompareResultResponseMessage()
{
    m_strCmd = "get_snap_compare_result";
}
OvaroGetSnapCompareResultResponseMessage::~OvaroGetSnapCompareResultResponseMessage() = default;
