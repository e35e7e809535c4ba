#include "TQPClientAPI.h"

#include "OvaroEncryptHelper.h"
#include "OvaroNotifyStrategy.h"
#include "OvaroUserLogMessage.h"
#include "TQPClientAlarmNotifyManager.h"
#include "TQPClientAsyncManger.h"
#include "TQPClientLogin.h"
#include "TQPClientSDKImpl.h"
#include "TQPSDKLog.h"
#include "OvaroAddServerParamMessage.h"
#include "OvaroAlarmNotifyMessage.h"

#include <Poco/Format.h>
#include <Poco/Random.h>

#include <cstring>

using tqpsdk::log;

namespace {

// At most one of each; started and stopped from the client's one thread.
TQPClientSearchManager*& searchManager()
{
    static TQPClientSearchManager* manager = nullptr;
    return manager;
}
TQPClientAlarmNotifyManager*& alarmManager()
{
    static TQPClientAlarmNotifyManager* manager = nullptr;
    return manager;
}

const char* const kSearchNotify = "OvaroSearchDeviceNotifyMessage";
const char* const kAlarmNotify = "OvaroAlarmNotifyMessage";

} // namespace

int TQP_GenerateUID(char* buffer, int length)
{
    if (!buffer || length <= 15) {
        log().error("TQP_GenerateUID failed, bad parameter");
        return -1;
    }
    std::memset(buffer, 0, static_cast<size_t>(length));
    Poco::Random random(256);
    random.seed();
    const unsigned a = random.next();
    const unsigned b = random.next();
    const unsigned c = random.next();
    std::string text = Poco::format("CU_0%04X%04X%04X", a, b, c).substr(0, 16);
    std::memcpy(buffer, text.data(), text.size());
    return 0;
}

int TQP_SDKInit(char* localUID, int (*blockEvent)(void*), void* userData)
{
    if (!localUID || !*localUID) {
        log().error("TQP_SDKInit failed, bad parameter");
        return -1;
    }
    return TQPClientSDKImpl::getInstance()->init(localUID, blockEvent, userData);
}

int TQP_SDKUnInit()
{
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    sdk->unInit();
    if (searchManager()) {
        sdk->deleteAsyncTransaction(kSearchNotify);
        delete searchManager();
        searchManager() = nullptr;
    }
    if (alarmManager()) {
        sdk->deleteAsyncTransaction(kAlarmNotify);
        delete alarmManager();
        alarmManager() = nullptr;
    }
    return 0;
}

int TQP_StartConnectionStateCallBack(int (*callback)(TQPSocketEventType, long))
{
    return TQPClientSDKImpl::getInstance()->setConnectionStateCallBack(callback);
}

int TQP_SetDefaultNotifyCallbackFun(int (*callback)(long, OvaroMessage*, void*), void* userData)
{
    int ret = TQPClientSDKImpl::getInstance()->setDefaultNotifyCallbackFun(callback, userData);
    if (ret != 0)
        TQP_ERROR(log(), "TQP_SetDefaultNotifyCallbackFun setDefaultNotifyCallbackFun failed, nRet = %?d", ret);
    return ret;
}

int TQP_Login(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
              std::string& serverUid, int authenticationType)
{
    TQPClientLogin login;
    return login.login(address, port, userName, password, loginHandle, userId, serverUid, authenticationType,
                       "TQP_Login");
}

int TQP_Login_SSL(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
                  std::string& serverUid, bool useSSL, int authenticationType)
{
    TQPClientLogin login;
    return login.login(address, port, userName, password, loginHandle, userId, serverUid, useSSL,
                       authenticationType, "TQP_Login");
}

void TQP_Logout(char* userName, long loginHandle)
{
    TQPClientLogin login;
    login.logout(userName, loginHandle, false);
}

int TQP_SendReqAndRecvResp(long loginHandle, OvaroRequestMessage& request, OvaroResponseMessage& response)
{
    TQPClientManager manager;
    return manager.sendReqAndRecvResp(loginHandle, request, response);
}

int TQP_SendReqAndRecvJsonResp(long loginHandle, OvaroRequestMessage& request, std::string& command,
                               std::string& replyJson)
{
    TQPClientManager manager;
    return manager.sendReqAndRecvJsonResp(loginHandle, request, command, replyJson);
}

int TQP_AsyncMessageReq(long loginHandle, OvaroRequestMessage& request,
                        int (*callback)(long, int, OvaroResponseMessage*, void*), long& requestHandle, void* userData,
                        int timeout)
{
    TQPClientAsyncManger* async = TQPClientSDKImpl::getInstance()->getAsyncMessageManger();
    int ret = async ? async->sendReqMessage(loginHandle, request, callback, requestHandle, userData, timeout) : -4;
    if (ret != 0)
        TQP_ERROR(log(), "TQP_AsyncMessageReq sendReqMessage failed, nRet = %?d", ret);
    return ret;
}

int TQP_AddLog(long loginHandle, std::string& userName, ENUM_OVARO_LOG_TYPE& type, std::string& note, int timeout)
{
    OvaroLog record;
    record.set_user_name(userName);
    record.set_type_option_id(static_cast<int>(type));
    record.set_log_note(note);
    OvaroAddUserLogRequestMessage request;
    request.setLog(record);
    long requestHandle = 0;
    TQPClientAsyncManger* async = TQPClientSDKImpl::getInstance()->getAsyncMessageManger();
    int ret = async ? async->sendReqMessage(loginHandle, request, nullptr, requestHandle, nullptr, timeout) : -4;
    if (ret != 0)
        TQP_ERROR(log(), "TQP_AddLog sendReqMessage failed, nRet = %?d", ret);
    return ret;
}

// Each domain function makes its manager for the call.
int TQP_AddDevice(long loginHandle, OvaroAddDeviceRequestMessage& request, OvaroAddDeviceResponseMessage& response)
{
    TQPClientDeviceManager manager;
    return manager.addDevice(loginHandle, request, response);
}

int TQP_DeleteDevice(long loginHandle, OvaroDelDeviceRequestMessage& request, OvaroDelDeviceResponseMessage& response)
{
    TQPClientDeviceManager manager;
    return manager.deleteDevice(loginHandle, request, response);
}

int TQP_GetDevice(long loginHandle, OvaroGetDeviceRequestMessage& request, OvaroGetDeviceResponseMessage& response)
{
    TQPClientDeviceManager manager;
    return manager.getDevice(loginHandle, request, response);
}

int TQP_ModifyDevice(long loginHandle, OvaroModifyDeviceRequestMessage& request, OvaroModifyDeviceResponseMessage& response)
{
    TQPClientDeviceManager manager;
    return manager.modifyDevice(loginHandle, request, response);
}

int TQP_GetDeviceType(long loginHandle, OvaroGetDeviceTypeRequestMessage& request, OvaroGetDeviceTypeResponseMessage& response)
{
    TQPClientDeviceManager manager;
    return manager.getDeviceType(loginHandle, request, response);
}

int TQP_GetDeviceInfo(long loginHandle, OvaroGetDeviceInfoRequestMessage& request, OvaroGetDeviceInfoResponseMessage& response)
{
    TQPClientDeviceManager manager;
    return manager.getDeviceInfo(loginHandle, request, response);
}

int TQP_AddRole(long loginHandle, OvaroAddRoleRequestMessage& request, OvaroAddRoleResponseMessage& response)
{
    TQPClientRoleManager manager;
    return manager.addRole(loginHandle, request, response);
}

int TQP_DeleteRoles(long loginHandle, OvaroDelRoleRequestMessage& request, OvaroDelRoleResponseMessage& response)
{
    TQPClientRoleManager manager;
    return manager.deleteRoles(loginHandle, request, response);
}

int TQP_GetRoles(long loginHandle, OvaroGetRoleRequestMessage& request, OvaroGetRoleResponseMessage& response)
{
    TQPClientRoleManager manager;
    return manager.getRoles(loginHandle, request, response);
}

int TQP_GetRolesByUser(long loginHandle, OvaroGetRolesByUserRequestMessage& request, OvaroGetRolesByUserResponseMessage& response)
{
    TQPClientRoleManager manager;
    return manager.getRolesByUser(loginHandle, request, response);
}

int TQP_ModifyRole(long loginHandle, OvaroModifyRoleRequestMessage& request, OvaroModifyRoleResponseMessage& response)
{
    TQPClientRoleManager manager;
    return manager.modifyRole(loginHandle, request, response);
}

int TQP_GetRoleChannel(long loginHandle, OvaroGetRoleChannelRequestMessage& request, OvaroGetRoleChannelResponseMessage& response)
{
    TQPClientRoleManager manager;
    return manager.getRoleChannel(loginHandle, request, response);
}

int TQP_AddServerParam(long loginHandle, OvaroAddServerParamRequestMessage& request,
                       OvaroAddServerParamResponseMessage& response)
{
    TQPClientServerManager manager;
    return manager.addServerParam(loginHandle, request, response);
}

int TQP_AddUser(long loginHandle, OvaroAddUserRequestMessage& request, OvaroAddUserResponseMessage& response)
{
    TQPClientUserManager manager;
    return manager.addUser(loginHandle, request, response);
}

int TQP_DeleteUsers(long loginHandle, OvaroDelUserRequestMessage& request, OvaroDelUserResponseMessage& response)
{
    TQPClientUserManager manager;
    return manager.deleteUsers(loginHandle, request, response);
}

int TQP_GetUsers(long loginHandle, OvaroGetUserRequestMessage& request, OvaroGetUserResponseMessage& response)
{
    TQPClientUserManager manager;
    return manager.getUsers(loginHandle, request, response);
}

int TQP_GetUserChannel(long loginHandle, OvaroGetUserChannelRequestMessage& request, OvaroGetUserChannelResponseMessage& response)
{
    TQPClientUserManager manager;
    return manager.getUserChannel(loginHandle, request, response);
}

int TQP_ModifyUser(long loginHandle, OvaroModifyUserRequestMessage& request, OvaroModifyUserResponseMessage& response)
{
    TQPClientUserManager manager;
    return manager.modifyUser(loginHandle, request, response);
}

int TQP_AddOrga(long loginHandle, OvaroAddOrgaRequestMessage& request, OvaroAddOrgaResponseMessage& response)
{
    TQPClientOrgaManager manager;
    return manager.addOrga(loginHandle, request, response);
}

int TQP_DeleteOrgas(long loginHandle, OvaroDelOrgaRequestMessage& request, OvaroDelOrgaResponseMessage& response)
{
    TQPClientOrgaManager manager;
    return manager.deleteOrgas(loginHandle, request, response);
}

int TQP_GetOrgas(long loginHandle, OvaroGetOrgaRequestMessage& request, OvaroGetOrgaResponseMessage& response)
{
    TQPClientOrgaManager manager;
    return manager.getOrgas(loginHandle, request, response);
}

int TQP_ModifyOrga(long loginHandle, OvaroModifyOrgaRequestMessage& request, OvaroModifyOrgaResponseMessage& response)
{
    TQPClientOrgaManager manager;
    return manager.modifyOrga(loginHandle, request, response);
}

int TQP_AddUserLog(long loginHandle, OvaroAddUserLogRequestMessage& request, OvaroAddUserLogResponseMessage& response)
{
    TQPClientLogManager manager;
    return manager.addUserLog(loginHandle, request, response);
}

int TQP_GetUserLog(long loginHandle, OvaroGetUserLogRequestMessage& request, OvaroGetUserLogResponseMessage& response)
{
    TQPClientLogManager manager;
    return manager.getUserLog(loginHandle, request, response);
}

int TQP_RecordQuery(long loginHandle, OvaroRecordQueryRequestMessage& request, OvaroRecordQueryResponseMessage& response)
{
    TQPClientRecordManager manager;
    return manager.recordQuery(loginHandle, request, response);
}

int TQP_QueryRecordChannel(long loginHandle, OvaroQueryRecordChannelByDateRequestMessage& request, OvaroQueryRecordChannelByDateResponseMessage& response)
{
    TQPClientRecordManager manager;
    return manager.queryRecordChannel(loginHandle, request, response);
}

int TQP_QueryRecordDate(long loginHandle, OvaroQueryRecordDateRequestMessage& request, OvaroQueryRecordDateResponseMessage& response)
{
    TQPClientRecordManager manager;
    return manager.queryRecordDate(loginHandle, request, response);
}

int TQP_MessageSubscribeStart(long loginHandle, OvaroRequestMessage& request,
                              int (*callback)(long, OvaroMessage*, void*), void* userData, long& subscriptionHandle)
{
    int ret = TQPClientSDKImpl::getInstance()->addSubscribeMessage(loginHandle, request, callback, userData,
                                                                  subscriptionHandle);
    if (ret != 0)
        TQP_ERROR(log(), "TQP_MessageSubscribeStart addSubscribeMessage failed, nRet = %?d", ret);
    return ret;
}

int TQP_MessageSubscribeStop(long subscriptionHandle)
{
    int ret = TQPClientSDKImpl::getInstance()->deleteSubscribeMessage(subscriptionHandle);
    if (ret != 0)
        TQP_ERROR(log(), "TQP_MessageSubscribeStop deleteSubscribeMessage failed, nRet = %?d", ret);
    return ret;
}

int TQP_StartSearch(long loginHandle, OvaroStartSearchRequestMessage& request,
                    int (*callback)(long, std::vector<OvaroSearchDeviceInfo>*, void*), void* userData)
{
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    if (!searchManager()) {
        auto* manager = new TQPClientSearchManager;
        int ret = sdk->addAsyncTransaction(kSearchNotify, manager);
        if (ret != 0) {
            TQP_ERROR(log(), "TQP_StartSearch addAsyncTransaction failed, nRet = %d", ret);
            delete manager;
            return ret;
        }
        searchManager() = manager;
    }
    int ret = searchManager()->startSearch(loginHandle, request, callback, userData);
    if (ret == 0)
        return 0;
    sdk->deleteAsyncTransaction(kSearchNotify);
    delete searchManager();
    searchManager() = nullptr;
    TQP_ERROR(log(), "TQP_StartSearch deleteAsyncTransaction failed, nRet = %?d", ret);
    return ret;
}

int TQP_StopSearch(long)
{
    if (!searchManager()) {
        log().error("TQP_StopSearch failed, TQPClientSearchManager is null poiter");
        return -4;
    }
    searchManager()->stopSearch();
    TQPClientSDKImpl::getInstance()->deleteAsyncTransaction(kSearchNotify);
    delete searchManager();
    searchManager() = nullptr;
    return 0;
}

int TQP_StartAlarmNotify(long loginHandle, int (*callback)(long, OvaroAlarmInfo*, void*), void* userData)
{
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    if (!alarmManager()) {
        auto* manager = new TQPClientAlarmNotifyManager;
        int ret = sdk->addAsyncTransaction(kAlarmNotify, manager);
        if (ret != 0) {
            TQP_ERROR(log(), "TQP_StartAlarmNotify addAsyncTransaction failed, nRet = %?d", ret);
            delete manager;
            return ret;
        }
        alarmManager() = manager;
    }
    int ret = alarmManager()->startAlarmNotify(loginHandle, callback, userData);
    if (ret == 0)
        return 0;
    // The route stays while the manager serves other login handles.
    if (alarmManager()->getSize() == 0) {
        sdk->deleteAsyncTransaction(kAlarmNotify);
        delete alarmManager();
        alarmManager() = nullptr;
    }
    TQP_ERROR(log(), "TQP_StartAlarmNotify startAlarmNotify failed, nRet = %?d", ret);
    return ret;
}

int TQP_StopAlarmNotify(long loginHandle)
{
    if (!alarmManager())
        return -4;
    alarmManager()->stopAlarmNotify(loginHandle);
    if (alarmManager()->getSize() == 0) {
        TQPClientSDKImpl::getInstance()->deleteAsyncTransaction(kAlarmNotify);
        delete alarmManager();
        alarmManager() = nullptr;
    }
    return 0;
}

std::string TQP_TransEncrypt(const std::string& text)
{
    return OvaroEncryptHelper::encryptRC4Base64(text);
}

std::string TQP_TransDecrypt(const std::string& text)
{
    return OvaroEncryptHelper::decryptRC4Base64(text);
}
