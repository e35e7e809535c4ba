#pragma once
// The temperature history of one person archive: "get_over_temp_diagnosis"
// (its over-temperature diagnoses, page by page) and "get_person_temp" (its
// readings).

#include "OvaroMessage.h"

#include <string>

// The criteria in "QueryInfo", the page in "PageInfo".
class OvaroGetOvertempDiagnosisRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetOvertempDiagnosisRequestMessage();
    ~OvaroGetOvertempDiagnosisRequestMessage() override;

    int m_nPAID = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;

    OVARO_MESSAGE_BODY(OvaroGetOvertempDiagnosisRequestMessage);
};

class OvaroGetOvertempDiagnosisResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetOvertempDiagnosisResponseMessage();
    ~OvaroGetOvertempDiagnosisResponseMessage() override;
};

class OvaroGetPersonTempRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetPersonTempRequestMessage();
    ~OvaroGetPersonTempRequestMessage() override;

    int m_nPAID = -99999;
    int m_nType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;

    OVARO_MESSAGE_BODY(OvaroGetPersonTempRequestMessage);
};

class OvaroGetPersonTempResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetPersonTempResponseMessage();
    ~OvaroGetPersonTempResponseMessage() override;
};
