#include "OvaroHealthArchiveMessage.h"

#include "OvaroPositiveField.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(healthArchiveSchema, OvaroHealthArchive,
    OVARO_GET("PAID", obj_id, Req),
    OVARO_GET("Height", height, Req),
    OVARO_GET("Weight", weight, Req),
    OVARO_GET("LeftEyesight", left_eyesight, Req),
    OVARO_GET("RightEyesight", right_eyesight, Req),
    OVARO_GET("PastMedical", past_medical, Req),
    OVARO_GET("familyMedical", family_medical, Req),
    OVARO_GET_POSITIVE("ID", id),
    OVARO_GET("updateTime", create_time, OmitUnset))

} // namespace

OvaroAddHealthArchiveRequestMessage::OvaroAddHealthArchiveRequestMessage() { m_strCmd = "add_health_Archive"; }
OvaroAddHealthArchiveRequestMessage::~OvaroAddHealthArchiveRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroAddHealthArchiveRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORD("HealthArchiveInfo", m_archive, healthArchiveSchema(), Req)))

OvaroAddHealthArchiveResponseMessage::OvaroAddHealthArchiveResponseMessage() { m_strCmd = "add_health_Archive"; }
OvaroAddHealthArchiveResponseMessage::~OvaroAddHealthArchiveResponseMessage() = default;

OvaroModifyHealthArchiveRequestMessage::OvaroModifyHealthArchiveRequestMessage()
{
    m_strCmd = "modify_health_archive";
}
OvaroModifyHealthArchiveRequestMessage::~OvaroModifyHealthArchiveRequestMessage() = default;

OvaroModifyHealthArchiveResponseMessage::OvaroModifyHealthArchiveResponseMessage()
{
    m_strCmd = "modify_health_archive";
}
OvaroModifyHealthArchiveResponseMessage::~OvaroModifyHealthArchiveResponseMessage() = default;

OvaroDelHealthArchiveRequestMessage::OvaroDelHealthArchiveRequestMessage() { m_strCmd = "del_health_archive"; }
OvaroDelHealthArchiveRequestMessage::~OvaroDelHealthArchiveRequestMessage() = default;

OvaroDelHealthArchiveResponseMessage::OvaroDelHealthArchiveResponseMessage() { m_strCmd = "del_health_archive"; }
OvaroDelHealthArchiveResponseMessage::~OvaroDelHealthArchiveResponseMessage() = default;

OvaroGetHealthArchiveRequestMessage::OvaroGetHealthArchiveRequestMessage() { m_strCmd = "get_health_archive"; }
OvaroGetHealthArchiveRequestMessage::~OvaroGetHealthArchiveRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetHealthArchiveRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("PAGroupIDList", m_vecPAGroupID, Req),
            OVARO_KEY("PAID", m_nPAID, Req),
            OVARO_KEY("Name", m_strName, Req),
            OVARO_KEY("CertificateNo", m_strCertificateNo, Req),
            OVARO_KEY("LastUpdatType", m_nLastUpdatType, Req),
            OVARO_KEY("TimequeryType", m_nTimequeryType, Req),
            OVARO_KEY("SearchTime", m_strSearchTime, Req),
            OVARO_KEY("SearchTimeEnd", m_strSearchTimeEnd, Req),
            OVARO_KEY("IsShowSubOrg", m_nIsShowSubOrg, Req),
            OVARO_KEY("UserID", m_nUserID, Req)),
        OVARO_PAGE_REQUEST(Req)))

OvaroGetHealthArchiveResponseMessage::OvaroGetHealthArchiveResponseMessage() { m_strCmd = "get_health_archive"; }
OvaroGetHealthArchiveResponseMessage::~OvaroGetHealthArchiveResponseMessage() = default;
