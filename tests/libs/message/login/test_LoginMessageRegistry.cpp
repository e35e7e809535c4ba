#include "LoginTestSupport.h"
#include "OvaroMessageMap.h"

#include <memory>

namespace {

struct Entry {
    const char* cmd;
    const char* request;
    const char* reply;
};

// Every command of the login domain with the classes built for a text
// without "Code" and for one with it.
const Entry kEntries[] = {
    {"get_role_channel", "OvaroGetRoleChannelRequestMessage", "OvaroGetRoleChannelResponseMessage"},
    {"get_user_channel", "OvaroGetUserChannelRequestMessage", "OvaroGetUserChannelResponseMessage"},
    {"get_user", "OvaroGetUserRequestMessage", "OvaroGetUserResponseMessage"},
    {"add_user", "OvaroAddUserRequestMessage", "OvaroAddUserResponseMessage"},
    {"get_role", "OvaroGetRoleRequestMessage", "OvaroGetRoleResponseMessage"},
    {"add_role", "OvaroAddRoleRequestMessage", "OvaroAddRoleResponseMessage"},
    {"get_roles_by_orga", "OvaroGetRolesByOrgaRequestMessage", "OvaroGetRolesByOrgaResponseMessage"},
    {"get_roles_by_user", "OvaroGetRolesByUserRequestMessage", "OvaroGetRolesByUserResponseMessage"},
    {"get_organization", "OvaroGetOrgaRequestMessage", "OvaroGetOrgaResponseMessage"},
    {"add_organization", "OvaroAddOrgaRequestMessage", "OvaroAddOrgaResponseMessage"},
    {"del_user", "OvaroDelUserRequestMessage", "OvaroDelUserResponseMessage"},
    {"del_role", "OvaroDelRoleRequestMessage", "OvaroDelRoleResponseMessage"},
    {"del_organization", "OvaroDelOrgaRequestMessage", "OvaroDelOrgaResponseMessage"},
    {"del_user_notify", "OvaroDelUserNotifyMessage", "OvaroResponseMessage"},
    {"del_role_notify", "OvaroDelRoleNotifyMessage", "OvaroResponseMessage"},
    {"del_orga_notify", "OvaroDelOrgaNotifyMessage", "OvaroResponseMessage"},
    {"modify_user_password", "OvaroModifyUserPasswordRequestMessage", "OvaroModifyUserPasswordResponseMessage"},
    {"add_user_log", "OvaroAddUserLogRequestMessage", "OvaroAddUserLogResponseMessage"},
    {"get_user_log", "OvaroGetUserLogRequestMessage", "OvaroGetUserLogResponseMessage"},
    {"get_ovaro_type", "OvaroGetOvaroTypeRequestMessage", "OvaroGetOvaroTypeResponseMessage"},
    {"modify_role", "OvaroModifyRoleRequestMessage", "OvaroModifyRoleResponseMessage"},
    {"set_user_menu_order", "OvaroSetUserMenuOrderRequestMessage", "OvaroSetUserMenuOrderResponseMessage"},
    {"modify_user", "OvaroModifyUserRequestMessage", "OvaroModifyUserResponseMessage"},
    {"modify_organization", "OvaroModifyOrgaRequestMessage", "OvaroModifyOrgaResponseMessage"},
    {"get_customization_func", "OvaroGetCustomizationFuncRequestMessage", "OvaroGetCustomizationFuncResponseMessage"},
    {"password_again_auth", "OvaroPasswordAgainAuthRequestMessage", "OvaroPasswordAgainAuthResponseMessage"},
    {"subscribe_client_message", "OvaroSubscribeClientRequestMessage", "OvaroResponseMessage"},
    {"get_user_operation_info", "OvaroGetUserOperationInfoRequestMessage", "OvaroGetUserOperationInfoResponseMessage"},
    {"user_operation_info_notify", "OvaroUserOperationInfoNotifyMessage", "OvaroResponseMessage"},
};

} // namespace

TEST(LoginMessageRegistry, BuildsEachCommandsClasses)
{
    for (const Entry& e : kEntries) {
        for (bool withCode : {false, true}) {
            // A body the class does not accept still builds the object.
            const std::string text = std::string(R"({"Version":"1.0","Cmd":")") + e.cmd + "\"" +
                                     (withCode ? R"(,"Code":-3)" : "") + "}";
            OvaroMessage* raw = nullptr;
            OvaroMessage::toObject(text, raw);
            std::unique_ptr<OvaroMessage> message(raw);
            ASSERT_NE(nullptr, message) << text;
            EXPECT_EQ(withCode ? e.reply : e.request, message->getClassName()) << text;
            EXPECT_EQ(e.cmd, message->getCmd()) << text;
            if (withCode)
                EXPECT_EQ(-3, message->m_nCode) << text;
        }
    }
}

TEST(LoginMessageRegistry, FreshObjectsWriteTextsThatReadBack)
{
    for (const Entry& e : kEntries) {
        for (bool request : {true, false}) {
            std::string cmd = e.cmd;
            std::unique_ptr<OvaroMessage> fresh(OvaroMessageMap::getInstance().find(cmd, request));
            ASSERT_NE(nullptr, fresh);
            // The shared plain reply of the notices carries no command of its own.
            if (fresh->getClassName() == "OvaroResponseMessage")
                continue;
            std::string text = logintest::wire(*fresh);
            OvaroMessage* raw = nullptr;
            int rc = OvaroMessage::toObject(text, raw);
            std::unique_ptr<OvaroMessage> back(raw);
            ASSERT_NE(nullptr, back) << text;
            EXPECT_EQ(fresh->getClassName(), back->getClassName()) << text;
            // What a fresh object writes, it reads back.
            EXPECT_EQ(0, rc) << text;
            EXPECT_EQ(text, logintest::wire(*back)) << text;
        }
    }
}
