#include "OvaroSetUserMenuOrderRequestMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// The record's id and user id never travel.
OVARO_DEFINE_RECORD_SCHEMA(menuOrderSchema, OvaroUserMenuPrivilege,
    OVARO_GET("MenuPrivilegeID", menu_privilege_id, Req),
    OVARO_GET("MenuPrivilegeType", menu_privilege_type, Req),
    OVARO_GET("MenuPrivilegeOrder", menu_privilege_order, Req))

} // namespace

OvaroSetUserMenuOrderRequestMessage::OvaroSetUserMenuOrderRequestMessage() { m_strCmd = "set_user_menu_order"; }
OvaroSetUserMenuOrderRequestMessage::~OvaroSetUserMenuOrderRequestMessage() = default;

// Menus are taken in order until the first one that lacks a key.
OVARO_DEFINE_CHECKED_BODY(OvaroSetUserMenuOrderRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("UserID", m_nUserID, Req),
        OVARO_RECORDS("MenuInfoList", m_vecMenu, menuOrderSchema(), Req)))

OvaroSetUserMenuOrderResponseMessage::OvaroSetUserMenuOrderResponseMessage() { m_strCmd = "set_user_menu_order"; }
OvaroSetUserMenuOrderResponseMessage::~OvaroSetUserMenuOrderResponseMessage() = default;
