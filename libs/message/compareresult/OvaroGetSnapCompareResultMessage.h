#pragma once
// "get_snap_compare_result": one page of the stored compare results of face
// snapshots against the person libraries.

#include "OvaroMessage.h"

#include <string>

// The criteria in "QueryInfo", the page in "PageInfo".
class OvaroGetSnapCompareResultRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetSnapCompareResultRequestMessage();
    ~OvaroGetSnapCompareResultRequestMessage() override;

    int m_nUserID = -99999;
    int m_nPersonType = -99999;
    int m_nPersonGroupId = -99999;
    int m_nTemperature = -99999;
    std::string m_strCertificateNo;
    std::string m_strStartTime;
    std::string m_strEndTime;

    OVARO_MESSAGE_BODY(OvaroGetSnapCompareResultRequestMessage);
};

class OvaroGetSnapCompareResultResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetSnapCompareResultResponseMessage();
    ~OvaroGetSnapCompareResultResponseMessage() override;
};
