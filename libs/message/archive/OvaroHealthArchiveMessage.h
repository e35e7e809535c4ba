#pragma once
// The health records of person archives: "add_health_Archive" (with the
// capital A the server expects), "modify_health_archive",
// "del_health_archive" and the paged query "get_health_archive".

#include "OvaroArchiveSync.h"
#include "OvaroDelRequestMessage.h"
#include "OvaroMessage.h"

#include <string>
#include <vector>

// "HealthArchiveInfo" is the record: "ID" only when above 0, "updateTime"
// only when not empty.
class OvaroAddHealthArchiveRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddHealthArchiveRequestMessage();
    ~OvaroAddHealthArchiveRequestMessage() override;

    void setHealthArchive(const OvaroHealthArchive& archive) { m_archive = archive; }
    OvaroHealthArchive getHealthArchive() const { return m_archive; }

    OvaroHealthArchive m_archive;

    OVARO_MESSAGE_BODY(OvaroAddHealthArchiveRequestMessage);
};

class OvaroAddHealthArchiveResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddHealthArchiveResponseMessage();
    ~OvaroAddHealthArchiveResponseMessage() override;
};

class OvaroModifyHealthArchiveRequestMessage : public OvaroAddHealthArchiveRequestMessage {
public:
    OvaroModifyHealthArchiveRequestMessage();
    ~OvaroModifyHealthArchiveRequestMessage() override;
};

class OvaroModifyHealthArchiveResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyHealthArchiveResponseMessage();
    ~OvaroModifyHealthArchiveResponseMessage() override;
};

class OvaroDelHealthArchiveRequestMessage : public OvaroDelRequestMessage {
public:
    OvaroDelHealthArchiveRequestMessage();
    ~OvaroDelHealthArchiveRequestMessage() override;
};

class OvaroDelHealthArchiveResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelHealthArchiveResponseMessage();
    ~OvaroDelHealthArchiveResponseMessage() override;
};

// The criteria in "QueryInfo", the page in "PageInfo".
class OvaroGetHealthArchiveRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetHealthArchiveRequestMessage();
    ~OvaroGetHealthArchiveRequestMessage() override;

    std::vector<int> m_vecPAGroupID;
    int m_nPAID = -99999;
    std::string m_strName;
    std::string m_strCertificateNo;
    int m_nLastUpdatType = -99999;
    int m_nTimequeryType = -99999;
    std::string m_strSearchTime;
    std::string m_strSearchTimeEnd;
    int m_nIsShowSubOrg = -99999;
    int m_nUserID = -99999;

    OVARO_MESSAGE_BODY(OvaroGetHealthArchiveRequestMessage);
};

class OvaroGetHealthArchiveResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetHealthArchiveResponseMessage();
    ~OvaroGetHealthArchiveResponseMessage() override;
};
