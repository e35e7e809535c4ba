#include "OvaroPersonTemperatureMessage.h"

using namespace ovaro::msg;

OvaroGetOvertempDiagnosisRequestMessage::OvaroGetOvertempDiagnosisRequestMessage()
{
    m_strCmd = "get_over_temp_diagnosis";
}
OvaroGetOvertempDiagnosisRequestMessage::~OvaroGetOvertempDiagnosisRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetOvertempDiagnosisRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("PAID", m_nPAID, Req),
            OVARO_KEY("StartTime", m_strStartTime, Req),
            OVARO_KEY("EndTime", m_strEndTime, Req)),
        OVARO_PAGE_REQUEST(Req)))

OvaroGetOvertempDiagnosisResponseMessage::OvaroGetOvertempDiagnosisResponseMessage()
{
    m_strCmd = "get_over_temp_diagnosis";
}
OvaroGetOvertempDiagnosisResponseMessage::~OvaroGetOvertempDiagnosisResponseMessage() = default;

OvaroGetPersonTempRequestMessage::OvaroGetPersonTempRequestMessage() { m_strCmd = "get_person_temp"; }
OvaroGetPersonTempRequestMessage::~OvaroGetPersonTempRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetPersonTempRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("PAID", m_nPAID, Req),
            OVARO_KEY("Type", m_nType, Req),
            OVARO_KEY("StartTime", m_strStartTime, Req),
            OVARO_KEY("EndTime", m_strEndTime, Req))))

OvaroGetPersonTempResponseMessage::OvaroGetPersonTempResponseMessage() { m_strCmd = "get_person_temp"; }
OvaroGetPersonTempResponseMessage::~OvaroGetPersonTempResponseMessage() = default;
