#pragma once
// The flat face of the protocol SDK: character strings, plain numbers and
// pointers in, JSON text out. Every function forwards to its TQP_ function.
//
// Result texts: a function that hands back text through a char** stores a
// buffer from malloc there (the text and its NUL); the caller releases it
// with TQP_CSDK_FreeResult. The out pointer is written only on success, or
// set to null when the buffer cannot be allocated (-5); after any other
// failure it keeps what the caller put there.
//
// Request functions: connection handle first, result pointer last; 0 with
// the reply's JSON text as it arrived, -5 when the buffer cannot be had, -1
// for a bad argument (nothing is sent), or the request's code (-4010 no reply
// in time, the reply's non-zero "Code", ...).

#include "TQPFileTransferTypes.h"
#include "TQPSocketInterface.h"

#include <string>
#include <vector>

class OvaroRequestMessage;

// The action of an operation-log entry, passed on unchanged as the entry's
// type option id; its values are those of the platform's dictionaries.
enum TQP_CSDK_LogTypeOption : int {};

using TQP_CSDK_NotifyCallback = int (*)(long connection, const char* json, void* userData);
using TQP_CSDK_ConnectionStateCallback = int (*)(TQPSocketEventType event, long connection);

// ---- life cycle, conversions and callbacks ----
int TQP_CSDK_Init(const char* localUID, int (*blockEvent)(void*), void* userData);
void TQP_CSDK_UnInit();
// A 16-character unit UID in a 17-byte buffer.
int TQP_CSDK_GenerateUID(char** out);
int TQP_CSDK_TransEncrypt(const char* text, char** out);
int TQP_CSDK_TransDecrypt(const char* text, char** out);
void TQP_CSDK_FreeResult(char* result);
int TQP_CSDK_Login(const char* address, int port, const char* userName, const char* password, long* loginHandle,
                   long* userId, int authenticationType);
void TQP_CSDK_Logout(const char* userName, long loginHandle);
// Changes nothing: requests keep the SDK's own time-outs.
int TQP_CSDK_SetTimeOut(long connection, int timeout);
// The callback gets each notification that reaches the SDK's default
// subscriber as JSON text, valid for the duration of the call.
int TQP_CSDK_SetDefaultNotifyCallbackFun(TQP_CSDK_NotifyCallback callback, void* userData);
// A later call replaces the callback; the SDK's registration underneath then
// answers -11, which is returned.
int TQP_CSDK_SetConnectionStateCallBack(TQP_CSDK_ConnectionStateCallback callback);
// Sends the request and hands back the reply of command as it arrived.
int TQP_CSDK_SendReqAndRecvResp(long connection, OvaroRequestMessage& request, std::string& command, char** out);

// ---- files ----
// A transfer runs on a session of its own; the state callback reports its
// progress (TQPFileTransferTypes.h).
int TQP_CSDK_UploadFileOpen(long connection, const std::string& localFilePath, const std::string& remoteFilePath,
                            TQPFileTransStateCallback callback, void* userData, long& transferHandle);
void TQP_CSDK_UploadFileClose(long transferHandle);
// -1 for a null path or out pointer.
int TQP_CSDK_DownloadFileOpen(long connection, const char* localFilePath, const char* remoteFilePath,
                              TQPFileTransStateCallback callback, void* userData, long* transferHandle,
                              long long* fileSize);
void TQP_CSDK_DownloadFileClose(long transferHandle);

// ---- requests ----
int TQP_CSDK_GetOvaroTypes(long connection, char** out);
int TQP_CSDK_GetOrgas(long connection, int userId, char** out);
// The reply with its channel list decoded into JSON objects.
int TQP_CSDK_GetUserChannel(long connection, int id, int page, int pageSize, char** out);
// The second and third integers are not sent.
int TQP_CSDK_GetPersonGroup(long connection, int userId, int unused1, int unused2, char** out);
int TQP_CSDK_AddPersonGroup(long connection, const char* name, const char* note, const char* code, int parentId,
                            char** out);
// The first count ids of the array; -1 for a null array with a count above 0
// or a negative count.
int TQP_CSDK_DeletePersonGroup(long connection, const int* ids, int count, char** out);
int TQP_CSDK_UpdatePersonGroup(long connection, int id, const char* name, const char* note, const char* code,
                               int parentId, char** out);
int TQP_CSDK_GetTemperatureStatisticsOfGroups(long connection, int userId, int queryType, int orderType,
                                              int orgQueryType, const std::string& startTime,
                                              const std::string& endTime, std::vector<int> groupIds, char** out);
int TQP_CSDK_GetTemperatureStatisticsOfGroup(long connection, int userId, int queryType, int orgQueryType,
                                             const std::string& startTime, const std::string& endTime, int groupId,
                                             char** out);
int TQP_CSDK_GetTemperatureStatisticsDistributionOfGroups(long connection, int userId, int queryType, int orderType,
                                                          int orgQueryType, int distributionType,
                                                          const std::string& startTime, const std::string& endTime,
                                                          std::vector<int> groupIds, char** out);
int TQP_CSDK_GetTemperatureStatisticsOfPersons(long connection, int userId, int queryType, int orderType,
                                               const std::string& startTime, const std::string& endTime, int groupId,
                                               int page, int pageSize, char** out);
int TQP_CSDK_GetTemperatureStatisticsOfPerson(long connection, int queryType, int personId,
                                              const std::string& startTime, const std::string& endTime, char** out);
int TQP_CSDK_GetSnapCompareResult(long connection, int userId, int groupId, int personType, int temperature,
                                  const std::string& certificateNo, const std::string& startTime,
                                  const std::string& endTime, int page, int pageSize, char** out);
int TQP_CSDK_GetPersonType(long connection, int userId, char** out);
// Certificate type 4 for every person.
int TQP_CSDK_AddPerson(long connection, const std::string& name, int gender, const std::string& birthday,
                       const std::string& certificateNo, int personType, int groupId, const std::string& address,
                       const std::vector<std::string>& faces, char** out);
int TQP_CSDK_DelPerson(long connection, const std::vector<int>& personIds, char** out);
int TQP_CSDK_UpdatePerson(long connection, int id, const std::string& name, int gender, const std::string& birthday,
                          std::string certificateNo, int personType, int groupId,
                          const std::vector<std::string>& faces, char** out);
int TQP_CSDK_GetPerson(long connection, std::vector<int> groupIds, int personId, int personType,
                       const std::string& name, const std::string& certificateNo, const std::string& startTime,
                       const std::string& endTime, int page, int pageSize, char** out);
int TQP_CSDK_GetServer(long connection, char** out);
int TQP_CSDK_AddLog(long connection, const std::string& userName, const std::string& time, const std::string& note,
                    TQP_CSDK_LogTypeOption action, char** out);
int GetAttendanceRules(long connection, char** out);
int SetAttendanceRules(long connection, int id, int clockInTime, int clockInTimeMin, int clockInTimeMax,
                       int clockOutTime, int clockOutTimeMin, int clockOutTimeMax, int workingDay,
                       int absenteeismWithoutClockIn, int absenteeismWithoutClockOut, char** out);
int GetAttendanceStatisticInfo(long connection, std::vector<int> groupIds, std::vector<int> personIds,
                               const std::string& beginTime, const std::string& endTime, int page, int pageSize,
                               char** out);
int GetAttendanceDetail(long connection, std::vector<int> groupIds, std::vector<int> personIds,
                        const std::string& beginTime, const std::string& endTime, int page, int pageSize, char** out);
int TQP_CSDK_SearchSnapFace(long connection, int page, int pageSize, int similarity, const std::string& startTime,
                            const std::string& endTime, std::vector<std::string> faceUrls,
                            std::vector<std::string> channels, float age, int gender, int glasses, char** out);
int TQP_CSDK_GetIAUServers(long connection, char** out);
int TQP_CSDK_AddHealthArchive(long connection, int personArchiveId, float height, float weight, float leftEyesight,
                              float rightEyesight, std::string pastMedical, std::string familyMedical, char** out);
int TQP_CSDK_ModifyHealthArchive(long connection, int id, int personArchiveId, float height, float weight,
                                 float leftEyesight, float rightEyesight, std::string pastMedical,
                                 std::string familyMedical, std::string updateTime, char** out);
int TQP_CSDK_DeleteHealthArchive(long connection, int id, char** out);
int TQP_CSDK_GetHealthArchive(long connection, std::vector<int> groupIds, int personArchiveId, int lastUpdateType,
                              int timeQueryType, std::string name, std::string certificateNo, std::string searchTime,
                              int page, int pageSize, char** out);
int TQP_CSDK_GetOvertempDiagnosis(long connection, int personArchiveId, std::string startTime, std::string endTime,
                                  int page, int pageSize, char** out);
int TQP_CSDK_GetPersonTemp(long connection, int personArchiveId, int type, std::string startTime,
                           std::string endTime, char** out);
int TQP_CSDK_AppCompareSubscribe(long connection, std::string appId, std::string hostAddress,
                                 std::string appServerKey, int appType, int dataType,
                                 std::vector<int> subscribeTypes, std::string titleName, char** out);
int TQP_CSDK_AppCompareSubscribeDelete(long connection, std::string appId, std::string hostAddress,
                                       std::string appServerKey, std::vector<int> subscribeTypes, char** out);
int TQP_CSDK_OverTemperatureAlarmQuery(long connection, int userId, int groupId, int alarmStatus, int queryType,
                                       int page, int pageSize, std::string startTime, std::string endTime,
                                       char** out);
int TQP_CSDK_OverTemperatureAlarmDealWith(long connection, int id, int alarmStatus, int alarmConfirm,
                                          int alarmReason, double temperature, std::string acceptTime,
                                          std::string accepter, std::string alarmNote, char** out);
int TQP_CSDK_GetAlarmInfo(long connection, int userId, int alarmStatus, int page, int pageSize, std::string keyword,
                          std::string accepter, std::string startTime, std::string endTime, std::vector<int> ids,
                          std::vector<int> alarmTypes, char** out);
// One alarm record per id, from the same place of each list; -1 and nothing
// sent when a companion list is shorter than the id list.
int TQP_CSDK_SetAlarmInfo(long connection, std::vector<int> ids, std::vector<int> alarmStatuses,
                          std::vector<int> rankCodes, std::vector<std::string> occupiers,
                          std::vector<std::string> accepters, std::vector<std::string> acceptTimes,
                          std::vector<std::string> alarmNotes, char** out);
int TQP_CSDK_GetTemperatureFilterParam(long connection, char** out);
int TQP_CSDK_SetTemperatureFilterParam(long connection, int id, float lowerAlarmThreshold,
                                       float overTemperatureAlarmThreshold, float normalRangeMin,
                                       float normalRangeMax, int alarmInterval, char** out);
