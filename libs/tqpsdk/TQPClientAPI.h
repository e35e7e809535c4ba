#pragma once
// The boundary of the protocol SDK: the TQP_ functions the client calls.
// Order of use: TQP_GenerateUID, TQP_SDKInit (once; later calls do nothing),
// TQP_StartConnectionStateCallBack and TQP_SetDefaultNotifyCallbackFun,
// TQP_Login per server, then requests and subscriptions on the login handle,
// TQP_Logout, TQP_SDKUnInit last. Results: 0, or a negative code (a
// request also returns the reply's non-zero "Code").

#include "TQPClientDomainManagers.h"
#include "TQPSocketInterface.h"

#include <string>
#include <vector>

class OvaroAlarmInfo;
class OvaroMessage;
class OvaroRequestMessage;
class OvaroResponseMessage;
class OvaroStartSearchRequestMessage;
struct OvaroSearchDeviceInfo;

// The kind of an operation-log entry (the log record's type option id).
enum ENUM_OVARO_LOG_TYPE : int {};

int TQP_GenerateUID(char* buffer, int length);
int TQP_SDKInit(char* localUID, int (*blockEvent)(void*), void* userData);
int TQP_SDKUnInit();
int TQP_StartConnectionStateCallBack(int (*callback)(TQPSocketEventType, long));
int TQP_SetDefaultNotifyCallbackFun(int (*callback)(long, OvaroMessage*, void*), void* userData);

int TQP_Login(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
              std::string& serverUid, int authenticationType);
int TQP_Login_SSL(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
                  std::string& serverUid, bool useSSL, int authenticationType);
void TQP_Logout(char* userName, long loginHandle);

int TQP_SendReqAndRecvResp(long loginHandle, OvaroRequestMessage& request, OvaroResponseMessage& response);
int TQP_SendReqAndRecvJsonResp(long loginHandle, OvaroRequestMessage& request, std::string& command,
                               std::string& replyJson);
int TQP_AsyncMessageReq(long loginHandle, OvaroRequestMessage& request,
                        int (*callback)(long requestHandle, int result, OvaroResponseMessage* reply, void* userData),
                        long& requestHandle, void* userData, int timeout);
int TQP_AddLog(long loginHandle, std::string& userName, ENUM_OVARO_LOG_TYPE& type, std::string& note, int timeout);

int TQP_AddDevice(long loginHandle, OvaroAddDeviceRequestMessage& request, OvaroAddDeviceResponseMessage& response);
int TQP_DeleteDevice(long loginHandle, OvaroDelDeviceRequestMessage& request, OvaroDelDeviceResponseMessage& response);
int TQP_GetDevice(long loginHandle, OvaroGetDeviceRequestMessage& request, OvaroGetDeviceResponseMessage& response);
int TQP_ModifyDevice(long loginHandle, OvaroModifyDeviceRequestMessage& request,
                     OvaroModifyDeviceResponseMessage& response);
int TQP_GetDeviceType(long loginHandle, OvaroGetDeviceTypeRequestMessage& request,
                      OvaroGetDeviceTypeResponseMessage& response);
int TQP_GetDeviceInfo(long loginHandle, OvaroGetDeviceInfoRequestMessage& request,
                      OvaroGetDeviceInfoResponseMessage& response);
int TQP_AddRole(long loginHandle, OvaroAddRoleRequestMessage& request, OvaroAddRoleResponseMessage& response);
int TQP_DeleteRoles(long loginHandle, OvaroDelRoleRequestMessage& request, OvaroDelRoleResponseMessage& response);
int TQP_GetRoles(long loginHandle, OvaroGetRoleRequestMessage& request, OvaroGetRoleResponseMessage& response);
int TQP_GetRolesByUser(long loginHandle, OvaroGetRolesByUserRequestMessage& request,
                       OvaroGetRolesByUserResponseMessage& response);
int TQP_ModifyRole(long loginHandle, OvaroModifyRoleRequestMessage& request, OvaroModifyRoleResponseMessage& response);
int TQP_GetRoleChannel(long loginHandle, OvaroGetRoleChannelRequestMessage& request,
                       OvaroGetRoleChannelResponseMessage& response);
int TQP_AddUser(long loginHandle, OvaroAddUserRequestMessage& request, OvaroAddUserResponseMessage& response);
int TQP_DeleteUsers(long loginHandle, OvaroDelUserRequestMessage& request, OvaroDelUserResponseMessage& response);
int TQP_GetUsers(long loginHandle, OvaroGetUserRequestMessage& request, OvaroGetUserResponseMessage& response);
int TQP_GetUserChannel(long loginHandle, OvaroGetUserChannelRequestMessage& request,
                       OvaroGetUserChannelResponseMessage& response);
int TQP_ModifyUser(long loginHandle, OvaroModifyUserRequestMessage& request, OvaroModifyUserResponseMessage& response);
int TQP_AddOrga(long loginHandle, OvaroAddOrgaRequestMessage& request, OvaroAddOrgaResponseMessage& response);
int TQP_DeleteOrgas(long loginHandle, OvaroDelOrgaRequestMessage& request, OvaroDelOrgaResponseMessage& response);
int TQP_GetOrgas(long loginHandle, OvaroGetOrgaRequestMessage& request, OvaroGetOrgaResponseMessage& response);
int TQP_ModifyOrga(long loginHandle, OvaroModifyOrgaRequestMessage& request, OvaroModifyOrgaResponseMessage& response);
int TQP_AddUserLog(long loginHandle, OvaroAddUserLogRequestMessage& request, OvaroAddUserLogResponseMessage& response);
int TQP_AddServerParam(long loginHandle, OvaroAddServerParamRequestMessage& request,
                       OvaroAddServerParamResponseMessage& response);
int TQP_GetUserLog(long loginHandle, OvaroGetUserLogRequestMessage& request, OvaroGetUserLogResponseMessage& response);
int TQP_RecordQuery(long loginHandle, OvaroRecordQueryRequestMessage& request, OvaroRecordQueryResponseMessage& response);
int TQP_QueryRecordChannel(long loginHandle, OvaroQueryRecordChannelByDateRequestMessage& request,
                           OvaroQueryRecordChannelByDateResponseMessage& response);
int TQP_QueryRecordDate(long loginHandle, OvaroQueryRecordDateRequestMessage& request,
                        OvaroQueryRecordDateResponseMessage& response);

int TQP_MessageSubscribeStart(long loginHandle, OvaroRequestMessage& request,
                              int (*callback)(long, OvaroMessage*, void*), void* userData, long& subscriptionHandle);
int TQP_MessageSubscribeStop(long subscriptionHandle);
int TQP_StartSearch(long loginHandle, OvaroStartSearchRequestMessage& request,
                    int (*callback)(long, std::vector<OvaroSearchDeviceInfo>*, void*), void* userData);
int TQP_StopSearch(long handle);
int TQP_StartAlarmNotify(long loginHandle, int (*callback)(long, OvaroAlarmInfo*, void*), void* userData);
int TQP_StopAlarmNotify(long loginHandle);

std::string TQP_TransEncrypt(const std::string& text);
std::string TQP_TransDecrypt(const std::string& text);

// ---- media streams (TQPClientAPIStream.cpp) ----
// Each stream runs on a connection of its own; the stream handle is that
// connection's handle. Frames and events reach the callbacks on the SDK's
// callback consumer threads; a close returns once none of the stream's
// callbacks runs any more.
#include "TQPStreamTypes.h"

class OvaroPlayBackRequestMessage;
class OvaroPlayBackResponseMessage;

int TQP_LiveOpen(char* address, int port, char* userName, char* password, std::string channelUid, int streamId,
                 TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback, void* userData,
                 long& streamHandle, long windowId);
int TQP_LiveClose(long streamHandle, bool unused = false);
int TQP_TalkOpen(long streamHandle, int audioEncodeType);
int TQP_TalkClose(long streamHandle, bool unused = false);
int TQP_SendMediaData(long loginHandle, const ST_SDKAVFrameInfo& frame);
int TQP_PlayBackOpen(char* address, int port, char* userName, char* password, std::string channelUid, int streamId,
                     int mode, TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback,
                     std::string beginTime, std::string endTime, std::string playRecordTime, void* userData,
                     long& streamHandle, long windowId);
int TQP_PlayBackCtrl(long streamHandle, OvaroPlayBackRequestMessage& request, OvaroPlayBackResponseMessage& response);
int TQP_PlayBackClose(long streamHandle, bool unused = false);
int TQP_VoiceBrocastOpen(char* address, int port, char* userName, char* password,
                         std::vector<TQPSpeakDeviceInfo> speakers, int audioEncodeType, TQPFrameCallback frameCallback,
                         TQPStreamEventCallback eventCallback, void* userData, long& streamHandle);
int TQP_VoiceBrocastClose(long streamHandle);
// ---- end of media streams ----

// ---- file transfers ----
// Each transfer runs on a session of its own of a logged-in connection. The
// state callback is told 3 (transferring), then 4 (finished), 5 (stopped) or
// 6 (failed) with the bytes moved so far; a close reports 5. A download
// returns the server's file size. -4 before TQP_SDKInit.
#include "TQPFileTransferTypes.h"

int TQP_uploadFileOpen(long loginHandle, const std::string& localFilePath, const std::string& remoteFilePath,
                       TQPFileTransStateCallback callback, void* userData, long& transferHandle);
void TQP_uploadFileClose(long transferHandle);
int TQP_downloadFileOpen(long loginHandle, const std::string& localFilePath, const std::string& remoteFileUrl,
                         TQPFileTransStateCallback callback, void* userData, long& transferHandle,
                         long long& fileSize);
// Into the caller's memory: a file larger than the block gives -5.
int TQP_downloadFileOpen(long loginHandle, const char* memory, long long memorySize, const std::string& remoteFileUrl,
                         TQPFileTransStateCallback callback, void* userData, long& transferHandle,
                         long long& fileSize);
// Into memory that the sink provides once the size is known.
int TQP_downloadFileOpen(long loginHandle, const std::string& localFilePath, const std::string& remoteFileUrl,
                         TransInfoCallbackFun sink, TQPFileTransStateCallback callback, void* userData,
                         long& transferHandle, long long& fileSize);
void TQP_downloadFileClose(long transferHandle);
// ---- end of file transfers ----
