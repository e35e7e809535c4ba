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

int OvaroSetUserMenuOrderRequestMessage::checkKeys(const Poco::JSON::Object& root)
{
    return KeyCheck(root).keys({}, {"Data"}).keys({"Data"}, {"UserID", "MenuInfoList"}).result();
}

// Menus are taken in order until the first one that lacks a key.
LOGIN_DEFINE_CHECKED_BODY(OvaroSetUserMenuOrderRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserID", m_nUserID, Req),
        OVARO_RECORDS("MenuInfoList", m_vecMenu, menuOrderSchema(), Req)))

OvaroSetUserMenuOrderResponseMessage::OvaroSetUserMenuOrderResponseMessage() { m_strCmd = "set_user_menu_order"; }
OvaroSetUserMenuOrderResponseMessage::~OvaroSetUserMenuOrderResponseMessage() = default;
