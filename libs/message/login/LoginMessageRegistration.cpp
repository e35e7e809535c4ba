#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroAddOrgaRequestMessage.h"
#include "OvaroAddRoleRequestMessage.h"
#include "OvaroAddUserRequestMessage.h"
#include "OvaroCustomizationFuncMessage.h"
#include "OvaroDelUserRequestMessage.h"
#include "OvaroGetOrgaMessage.h"
#include "OvaroGetOvaroTypeMessage.h"
#include "OvaroGetRoleChannelMessage.h"
#include "OvaroGetRoleMessage.h"
#include "OvaroGetRolesByUserMessage.h"
#include "OvaroGetUserMessage.h"
#include "OvaroModifyOrgaRequestMessage.h"
#include "OvaroModifyRoleRequestMessage.h"
#include "OvaroModifyUserPasswordRequestMessage.h"
#include "OvaroModifyUserRequestMessage.h"
#include "OvaroSetUserMenuOrderRequestMessage.h"
#include "OvaroSubscribeClientRequestMessage.h"
#include "OvaroUserLogMessage.h"
#include "OvaroUserOperationInfoMessage.h"

namespace ovaro::registration {

// The login, logout, login-key and forced-logout commands come with the
// classes of the protocol SDK's login and are registered there.
void registerLoginMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroGetRoleChannelRequestMessage, OvaroGetRoleChannelResponseMessage>("get_role_channel");
    map.registInvokMessageClass<OvaroGetUserChannelRequestMessage, OvaroGetUserChannelResponseMessage>("get_user_channel");
    map.registInvokMessageClass<OvaroGetUserRequestMessage, OvaroGetUserResponseMessage>("get_user");
    map.registInvokMessageClass<OvaroAddUserRequestMessage, OvaroAddUserResponseMessage>("add_user");
    map.registInvokMessageClass<OvaroGetRoleRequestMessage, OvaroGetRoleResponseMessage>("get_role");
    map.registInvokMessageClass<OvaroAddRoleRequestMessage, OvaroAddRoleResponseMessage>("add_role");
    map.registInvokMessageClass<OvaroGetRolesByOrgaRequestMessage, OvaroGetRolesByOrgaResponseMessage>("get_roles_by_orga");
    map.registInvokMessageClass<OvaroGetRolesByUserRequestMessage, OvaroGetRolesByUserResponseMessage>("get_roles_by_user");
    map.registInvokMessageClass<OvaroGetOrgaRequestMessage, OvaroGetOrgaResponseMessage>("get_organization");
    map.registInvokMessageClass<OvaroAddOrgaRequestMessage, OvaroAddOrgaResponseMessage>("add_organization");
    map.registInvokMessageClass<OvaroDelUserRequestMessage, OvaroDelUserResponseMessage>("del_user");
    map.registInvokMessageClass<OvaroDelRoleRequestMessage, OvaroDelRoleResponseMessage>("del_role");
    map.registInvokMessageClass<OvaroDelOrgaRequestMessage, OvaroDelOrgaResponseMessage>("del_organization");
    map.registInvokMessageClass<OvaroDelUserNotifyMessage, OvaroResponseMessage>("del_user_notify");
    map.registInvokMessageClass<OvaroDelRoleNotifyMessage, OvaroResponseMessage>("del_role_notify");
    map.registInvokMessageClass<OvaroDelOrgaNotifyMessage, OvaroResponseMessage>("del_orga_notify");
    map.registInvokMessageClass<OvaroModifyUserPasswordRequestMessage, OvaroModifyUserPasswordResponseMessage>("modify_user_password");
    map.registInvokMessageClass<OvaroAddUserLogRequestMessage, OvaroAddUserLogResponseMessage>("add_user_log");
    map.registInvokMessageClass<OvaroGetUserLogRequestMessage, OvaroGetUserLogResponseMessage>("get_user_log");
    map.registInvokMessageClass<OvaroGetOvaroTypeRequestMessage, OvaroGetOvaroTypeResponseMessage>("get_ovaro_type");

    map.registInvokMessageClass<OvaroModifyRoleRequestMessage, OvaroModifyRoleResponseMessage>("modify_role");
    map.registInvokMessageClass<OvaroSetUserMenuOrderRequestMessage, OvaroSetUserMenuOrderResponseMessage>("set_user_menu_order");
    map.registInvokMessageClass<OvaroModifyUserRequestMessage, OvaroModifyUserResponseMessage>("modify_user");
    map.registInvokMessageClass<OvaroModifyOrgaRequestMessage, OvaroModifyOrgaResponseMessage>("modify_organization");
    map.registInvokMessageClass<OvaroGetCustomizationFuncRequestMessage, OvaroGetCustomizationFuncResponseMessage>("get_customization_func");
    map.registInvokMessageClass<OvaroPasswordAgainAuthRequestMessage, OvaroPasswordAgainAuthResponseMessage>("password_again_auth");
    map.registInvokMessageClass<OvaroSubscribeClientRequestMessage, OvaroResponseMessage>("subscribe_client_message");
    map.registInvokMessageClass<OvaroGetUserOperationInfoRequestMessage, OvaroGetUserOperationInfoResponseMessage>("get_user_operation_info");
    map.registInvokMessageClass<OvaroUserOperationInfoNotifyMessage, OvaroResponseMessage>("user_operation_info_notify");
}

} // namespace ovaro::registration
