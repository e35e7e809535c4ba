#include "TQPClientDomainManagers.h"
#include "OvaroAddServerParamMessage.h"

#include "OvaroAddDeviceMessage.h"
#include "OvaroAddOrgaRequestMessage.h"
#include "OvaroAddRoleRequestMessage.h"
#include "OvaroAddUserRequestMessage.h"
#include "OvaroDelDeviceMessage.h"
#include "OvaroDelUserRequestMessage.h"
#include "OvaroGetDeviceInfoMessage.h"
#include "OvaroGetDeviceMessage.h"
#include "OvaroGetDeviceTypeMessage.h"
#include "OvaroGetOrgaMessage.h"
#include "OvaroGetRoleChannelMessage.h"
#include "OvaroGetRoleMessage.h"
#include "OvaroGetRolesByUserMessage.h"
#include "OvaroGetUserMessage.h"
#include "OvaroModifyOrgaRequestMessage.h"
#include "OvaroModifyRoleRequestMessage.h"
#include "OvaroModifyUserRequestMessage.h"
#include "OvaroQueryRecordDateMessage.h"
#include "OvaroRecordQueryMessage.h"
#include "OvaroUserLogMessage.h"

int TQPClientDeviceManager::addDevice(long connection, OvaroAddDeviceRequestMessage& request, OvaroAddDeviceResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientDeviceManager::deleteDevice(long connection, OvaroDelDeviceRequestMessage& request, OvaroDelDeviceResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientDeviceManager::getDevice(long connection, OvaroGetDeviceRequestMessage& request, OvaroGetDeviceResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientDeviceManager::modifyDevice(long connection, OvaroModifyDeviceRequestMessage& request, OvaroModifyDeviceResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientDeviceManager::getDeviceType(long connection, OvaroGetDeviceTypeRequestMessage& request, OvaroGetDeviceTypeResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientDeviceManager::getDeviceInfo(long connection, OvaroGetDeviceInfoRequestMessage& request, OvaroGetDeviceInfoResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientLogManager::addUserLog(long connection, OvaroAddUserLogRequestMessage& request, OvaroAddUserLogResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientLogManager::getUserLog(long connection, OvaroGetUserLogRequestMessage& request, OvaroGetUserLogResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientServerManager::addServerParam(long connection, OvaroAddServerParamRequestMessage& request,
                                           OvaroAddServerParamResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientOrgaManager::addOrga(long connection, OvaroAddOrgaRequestMessage& request, OvaroAddOrgaResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientOrgaManager::deleteOrgas(long connection, OvaroDelOrgaRequestMessage& request, OvaroDelOrgaResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientOrgaManager::getOrgas(long connection, OvaroGetOrgaRequestMessage& request, OvaroGetOrgaResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientOrgaManager::modifyOrga(long connection, OvaroModifyOrgaRequestMessage& request, OvaroModifyOrgaResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRecordManager::recordQuery(long connection, OvaroRecordQueryRequestMessage& request, OvaroRecordQueryResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRecordManager::queryRecordChannel(long connection, OvaroQueryRecordChannelByDateRequestMessage& request, OvaroQueryRecordChannelByDateResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRecordManager::queryRecordDate(long connection, OvaroQueryRecordDateRequestMessage& request, OvaroQueryRecordDateResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRoleManager::addRole(long connection, OvaroAddRoleRequestMessage& request, OvaroAddRoleResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRoleManager::deleteRoles(long connection, OvaroDelRoleRequestMessage& request, OvaroDelRoleResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRoleManager::getRoles(long connection, OvaroGetRoleRequestMessage& request, OvaroGetRoleResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRoleManager::modifyRole(long connection, OvaroModifyRoleRequestMessage& request, OvaroModifyRoleResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRoleManager::getRolesByUser(long connection, OvaroGetRolesByUserRequestMessage& request, OvaroGetRolesByUserResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientRoleManager::getRoleChannel(long connection, OvaroGetRoleChannelRequestMessage& request, OvaroGetRoleChannelResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientUserManager::addUser(long connection, OvaroAddUserRequestMessage& request, OvaroAddUserResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientUserManager::deleteUsers(long connection, OvaroDelUserRequestMessage& request, OvaroDelUserResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientUserManager::getUsers(long connection, OvaroGetUserRequestMessage& request, OvaroGetUserResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientUserManager::getUserChannel(long connection, OvaroGetUserChannelRequestMessage& request, OvaroGetUserChannelResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}

int TQPClientUserManager::modifyUser(long connection, OvaroModifyUserRequestMessage& request, OvaroModifyUserResponseMessage& response)
{
    return sendReqAndRecvResp(connection, request, response);
}
