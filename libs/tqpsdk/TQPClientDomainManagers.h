#pragma once
// The named entry points of the synchronous exchange, one per command of
// the user, role, organisation, log, device and record domains.
#include "TQPClientManager.h"

class OvaroAddDeviceRequestMessage;
class OvaroAddDeviceResponseMessage;
class OvaroDelDeviceRequestMessage;
class OvaroDelDeviceResponseMessage;
class OvaroGetDeviceRequestMessage;
class OvaroGetDeviceResponseMessage;
class OvaroModifyDeviceRequestMessage;
class OvaroModifyDeviceResponseMessage;
class OvaroGetDeviceTypeRequestMessage;
class OvaroGetDeviceTypeResponseMessage;
class OvaroGetDeviceInfoRequestMessage;
class OvaroGetDeviceInfoResponseMessage;
class OvaroAddUserLogRequestMessage;
class OvaroAddUserLogResponseMessage;
class OvaroGetUserLogRequestMessage;
class OvaroGetUserLogResponseMessage;
class OvaroAddOrgaRequestMessage;
class OvaroAddOrgaResponseMessage;
class OvaroDelOrgaRequestMessage;
class OvaroDelOrgaResponseMessage;
class OvaroGetOrgaRequestMessage;
class OvaroGetOrgaResponseMessage;
class OvaroModifyOrgaRequestMessage;
class OvaroModifyOrgaResponseMessage;
class OvaroRecordQueryRequestMessage;
class OvaroRecordQueryResponseMessage;
class OvaroQueryRecordChannelByDateRequestMessage;
class OvaroQueryRecordChannelByDateResponseMessage;
class OvaroQueryRecordDateRequestMessage;
class OvaroQueryRecordDateResponseMessage;
class OvaroAddRoleRequestMessage;
class OvaroAddRoleResponseMessage;
class OvaroDelRoleRequestMessage;
class OvaroDelRoleResponseMessage;
class OvaroGetRoleRequestMessage;
class OvaroGetRoleResponseMessage;
class OvaroModifyRoleRequestMessage;
class OvaroModifyRoleResponseMessage;
class OvaroGetRolesByUserRequestMessage;
class OvaroGetRolesByUserResponseMessage;
class OvaroGetRoleChannelRequestMessage;
class OvaroGetRoleChannelResponseMessage;
class OvaroAddUserRequestMessage;
class OvaroAddUserResponseMessage;
class OvaroDelUserRequestMessage;
class OvaroDelUserResponseMessage;
class OvaroGetUserRequestMessage;
class OvaroGetUserResponseMessage;
class OvaroGetUserChannelRequestMessage;
class OvaroGetUserChannelResponseMessage;
class OvaroModifyUserRequestMessage;
class OvaroModifyUserResponseMessage;
class OvaroAddServerParamRequestMessage;
class OvaroAddServerParamResponseMessage;

class TQPClientDeviceManager : public TQPClientManager
{
public:
    int addDevice(long connection, OvaroAddDeviceRequestMessage& request, OvaroAddDeviceResponseMessage& response);
    int deleteDevice(long connection, OvaroDelDeviceRequestMessage& request, OvaroDelDeviceResponseMessage& response);
    int getDevice(long connection, OvaroGetDeviceRequestMessage& request, OvaroGetDeviceResponseMessage& response);
    int modifyDevice(long connection, OvaroModifyDeviceRequestMessage& request, OvaroModifyDeviceResponseMessage& response);
    int getDeviceType(long connection, OvaroGetDeviceTypeRequestMessage& request, OvaroGetDeviceTypeResponseMessage& response);
    int getDeviceInfo(long connection, OvaroGetDeviceInfoRequestMessage& request, OvaroGetDeviceInfoResponseMessage& response);
};

class TQPClientLogManager : public TQPClientManager
{
public:
    int addUserLog(long connection, OvaroAddUserLogRequestMessage& request, OvaroAddUserLogResponseMessage& response);
    int getUserLog(long connection, OvaroGetUserLogRequestMessage& request, OvaroGetUserLogResponseMessage& response);
};

class TQPClientOrgaManager : public TQPClientManager
{
public:
    int addOrga(long connection, OvaroAddOrgaRequestMessage& request, OvaroAddOrgaResponseMessage& response);
    int deleteOrgas(long connection, OvaroDelOrgaRequestMessage& request, OvaroDelOrgaResponseMessage& response);
    int getOrgas(long connection, OvaroGetOrgaRequestMessage& request, OvaroGetOrgaResponseMessage& response);
    int modifyOrga(long connection, OvaroModifyOrgaRequestMessage& request, OvaroModifyOrgaResponseMessage& response);
};

class TQPClientRecordManager : public TQPClientManager
{
public:
    int recordQuery(long connection, OvaroRecordQueryRequestMessage& request, OvaroRecordQueryResponseMessage& response);
    int queryRecordChannel(long connection, OvaroQueryRecordChannelByDateRequestMessage& request, OvaroQueryRecordChannelByDateResponseMessage& response);
    int queryRecordDate(long connection, OvaroQueryRecordDateRequestMessage& request, OvaroQueryRecordDateResponseMessage& response);
};

class TQPClientRoleManager : public TQPClientManager
{
public:
    int addRole(long connection, OvaroAddRoleRequestMessage& request, OvaroAddRoleResponseMessage& response);
    int deleteRoles(long connection, OvaroDelRoleRequestMessage& request, OvaroDelRoleResponseMessage& response);
    int getRoles(long connection, OvaroGetRoleRequestMessage& request, OvaroGetRoleResponseMessage& response);
    int modifyRole(long connection, OvaroModifyRoleRequestMessage& request, OvaroModifyRoleResponseMessage& response);
    int getRolesByUser(long connection, OvaroGetRolesByUserRequestMessage& request, OvaroGetRolesByUserResponseMessage& response);
    int getRoleChannel(long connection, OvaroGetRoleChannelRequestMessage& request, OvaroGetRoleChannelResponseMessage& response);
};

class TQPClientServerManager : public TQPClientManager
{
public:
    int addServerParam(long connection, OvaroAddServerParamRequestMessage& request,
                       OvaroAddServerParamResponseMessage& response);
};

class TQPClientUserManager : public TQPClientManager
{
public:
    int addUser(long connection, OvaroAddUserRequestMessage& request, OvaroAddUserResponseMessage& response);
    int deleteUsers(long connection, OvaroDelUserRequestMessage& request, OvaroDelUserResponseMessage& response);
    int getUsers(long connection, OvaroGetUserRequestMessage& request, OvaroGetUserResponseMessage& response);
    int getUserChannel(long connection, OvaroGetUserChannelRequestMessage& request, OvaroGetUserChannelResponseMessage& response);
    int modifyUser(long connection, OvaroModifyUserRequestMessage& request, OvaroModifyUserResponseMessage& response);
};
