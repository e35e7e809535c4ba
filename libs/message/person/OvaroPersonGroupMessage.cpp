#include "OvaroPersonGroupMessage.h"

#include "OvaroPositiveField.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(personGroupSchema, OvaroPersonGroup,
    OVARO_GET("Name", group_name, Req),
    OVARO_GET_POSITIVE("ID", id),
    OVARO_GET_POSITIVE("ParentID", parent_id),
    OVARO_GET("Code", code, OmitUnset),
    OVARO_GET("Note", note, OmitUnset))

} // namespace

OvaroAddPersonGroupRequestMessage::OvaroAddPersonGroupRequestMessage() { m_strCmd = "add_person_group"; }
OvaroAddPersonGroupRequestMessage::~OvaroAddPersonGroupRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroAddPersonGroupRequestMessage, OvaroRequestMessage,
    OVARO_RECORD("Data", m_group, personGroupSchema(), Req))

OvaroAddPersonGroupResponseMessage::OvaroAddPersonGroupResponseMessage() { m_strCmd = "add_person_group"; }
OvaroAddPersonGroupResponseMessage::~OvaroAddPersonGroupResponseMessage() = default;

OvaroModifyPersonGroupRequestMessage::OvaroModifyPersonGroupRequestMessage() { m_strCmd = "modify_person_group"; }
OvaroModifyPersonGroupRequestMessage::~OvaroModifyPersonGroupRequestMessage() = default;

OvaroModifyPersonGroupResponseMessage::OvaroModifyPersonGroupResponseMessage() { m_strCmd = "modify_person_group"; }
OvaroModifyPersonGroupResponseMessage::~OvaroModifyPersonGroupResponseMessage() = default;

OvaroDelPersonGroupRequestMessage::OvaroDelPersonGroupRequestMessage() { m_strCmd = "del_person_group"; }
OvaroDelPersonGroupRequestMessage::~OvaroDelPersonGroupRequestMessage() = default;

OvaroDelPersonGroupResponseMessage::OvaroDelPersonGroupResponseMessage() { m_strCmd = "del_person_group"; }
OvaroDelPersonGroupResponseMessage::~OvaroDelPersonGroupResponseMessage() = default;

OvaroGetPersonGroupRequestMessage::OvaroGetPersonGroupRequestMessage() { m_strCmd = "get_person_group"; }
OvaroGetPersonGroupRequestMessage::~OvaroGetPersonGroupRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetPersonGroupRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserId", m_nUserId, Req),
        OVARO_KEY("RoleId", m_nRoleId, Req)))

OvaroGetPersonGroupResponseMessage::OvaroGetPersonGroupResponseMessage() { m_strCmd = "get_person_group"; }
OvaroGetPersonGroupResponseMessage::~OvaroGetPersonGroupResponseMessage() = default;
