#include "OvaroPersonMessage.h"

#include "OvaroPositiveField.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(personSchema, OvaroPerson,
    OVARO_GET_POSITIVE("ID", id),
    OVARO_GET("Name", name, Req),
    OVARO_GET("Gender", gender, Req),
    OVARO_GET("Birthday", birthday, Req),
    OVARO_GET("CertificateNo", certificate_no, Req),
    OVARO_GET_POSITIVE("PersonType", person_type_code),
    OVARO_GET("GroupID", person_group_id, Req),
    OVARO_GET("CertificateType", certificate_type, Req),
    OVARO_GET("Address", address, Req))

} // namespace

OvaroAddPersonRequestMessage::OvaroAddPersonRequestMessage() { m_strCmd = "add_person"; }
OvaroAddPersonRequestMessage::~OvaroAddPersonRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroAddPersonRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORD("PersonInfo", m_person, personSchema(), Req),
        OVARO_KEY("PersonFaces", m_vecPersonFaces, Req)))

OvaroAddPersonResponseMessage::OvaroAddPersonResponseMessage() { m_strCmd = "add_person"; }
OvaroAddPersonResponseMessage::~OvaroAddPersonResponseMessage() = default;

OvaroModifyPersonRequestMessage::OvaroModifyPersonRequestMessage() { m_strCmd = "modify_person"; }
OvaroModifyPersonRequestMessage::~OvaroModifyPersonRequestMessage() = default;

OvaroModifyPersonResponseMessage::OvaroModifyPersonResponseMessage() { m_strCmd = "modify_person"; }
OvaroModifyPersonResponseMessage::~OvaroModifyPersonResponseMessage() = default;

OvaroDelPersonRequestMessage::OvaroDelPersonRequestMessage() { m_strCmd = "del_person"; }
OvaroDelPersonRequestMessage::~OvaroDelPersonRequestMessage() = default;

OvaroDelPersonResponseMessage::OvaroDelPersonResponseMessage() { m_strCmd = "del_person"; }
OvaroDelPersonResponseMessage::~OvaroDelPersonResponseMessage() = default;

OvaroGetPersonRequestMessage::OvaroGetPersonRequestMessage() { m_strCmd = "get_person"; }
OvaroGetPersonRequestMessage::~OvaroGetPersonRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetPersonRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("StartTime", m_strStartTime, Req),
            OVARO_KEY("EndTime", m_strEndTime, Req),
            OVARO_KEY("GroupID", m_vecGroupID, Req),
            OVARO_KEY("PersonID", m_nPersonID, Req),
            OVARO_KEY("PersonType", m_nPersonType, Req),
            OVARO_KEY("PersonName", m_strPersonName, Req),
            OVARO_KEY("CertificateNo", m_strCertificateNo, Req),
            OVARO_KEY("Gender", m_nGender, Req),
            OVARO_KEY("IsValid", m_nIsValid, Req),
            OVARO_KEY("IsShowSubOrg", m_nIsShowSubOrg, Req),
            OVARO_KEY("UserID", m_nUserID, Req)),
        OVARO_PAGE_REQUEST(Req)))

OvaroGetPersonResponseMessage::OvaroGetPersonResponseMessage() { m_strCmd = "get_person"; }
OvaroGetPersonResponseMessage::~OvaroGetPersonResponseMessage() = default;

OvaroGetPersonTypeRequestMessage::OvaroGetPersonTypeRequestMessage() { m_strCmd = "get_person_type"; }
OvaroGetPersonTypeRequestMessage::~OvaroGetPersonTypeRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetPersonTypeRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserId", m_nUserId, Req)))

OvaroGetPersonTypeResponseMessage::OvaroGetPersonTypeResponseMessage() { m_strCmd = "get_person_type"; }
OvaroGetPersonTypeResponseMessage::~OvaroGetPersonTypeResponseMessage() = default;
