#include "OvaroGetRolesByUserMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// Read in the order Name, UserID, OrgID, IsDefault, Note, ID; written with ID
// after OrgID.
OVARO_DEFINE_RECORD_SCHEMA(listedRoleSchema, OvaroRole,
    OVARO_GET("Name", role_name, Req, 1),
    OVARO_GET("UserID", create_user_id, Req, 2),
    OVARO_GET("OrgID", group_id, Req, 3),
    OVARO_GET("IsDefault", is_default, Req, 5),
    OVARO_GET("Note", role_note, Req, 6),
    OVARO_GET("ID", id, Req, 4))

} // namespace

OvaroGetRolesByUserRequestMessage::OvaroGetRolesByUserRequestMessage() { m_strCmd = "get_roles_by_user"; }
OvaroGetRolesByUserRequestMessage::~OvaroGetRolesByUserRequestMessage() = default;

OVARO_DEFINE_CHECKED_BODY(OvaroGetRolesByUserRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data", "QueryInfo"}),
    OVARO_DATA(Req | CheckFirst, OVARO_OBJECT("QueryInfo", Req, OVARO_KEY("UserID", m_nUserID, Req))))

OvaroGetRolesByOrgaRequestMessage::OvaroGetRolesByOrgaRequestMessage() { m_strCmd = "get_roles_by_orga"; }
OvaroGetRolesByOrgaRequestMessage::~OvaroGetRolesByOrgaRequestMessage() = default;

OVARO_DEFINE_CHECKED_BODY(OvaroGetRolesByOrgaRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data", "QueryInfo"}),
    OVARO_DATA(Req | CheckFirst, OVARO_OBJECT("QueryInfo", Req, OVARO_KEY("OrgaID", m_nOrgaID, Req))))

OvaroGetRolesByUserResponseMessage::OvaroGetRolesByUserResponseMessage() { m_strCmd = "get_roles_by_user"; }
OvaroGetRolesByUserResponseMessage::~OvaroGetRolesByUserResponseMessage() = default;

OVARO_DEFINE_CHECKED_BODY(OvaroGetRolesByUserResponseMessage, OvaroResponseMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst, OVARO_RECORDS("RoleList", m_vecRole, listedRoleSchema(), Req)))

OvaroGetRolesByOrgaResponseMessage::OvaroGetRolesByOrgaResponseMessage() { m_strCmd = "get_roles_by_orga"; }
OvaroGetRolesByOrgaResponseMessage::~OvaroGetRolesByOrgaResponseMessage() = default;
