#pragma once
// "set_user_menu_order": the order and type of each of a user's menus.

#include "LoginJson.h"
#include "OvaroMessage.h"
#include "OvaroUser.h"

#include <vector>

class OvaroSetUserMenuOrderRequestMessage : public OvaroRequestMessage {
public:
    OvaroSetUserMenuOrderRequestMessage();
    ~OvaroSetUserMenuOrderRequestMessage() override;

    void addMenu(const OvaroUserMenuPrivilege& menu) { m_vecMenu.push_back(menu); }
    void setMenuList(const std::vector<OvaroUserMenuPrivilege>& menus) { m_vecMenu = menus; }
    void setUserID(int id) { m_nUserID = id; }

    int m_nUserID = -99999;
    std::vector<OvaroUserMenuPrivilege> m_vecMenu;

    OVARO_MESSAGE_BODY(OvaroSetUserMenuOrderRequestMessage);
};

class OvaroSetUserMenuOrderResponseMessage : public OvaroResponseMessage {
public:
    OvaroSetUserMenuOrderResponseMessage();
    ~OvaroSetUserMenuOrderResponseMessage() override;
};
