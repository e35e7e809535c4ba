// The request functions of the flat face: each builds one request from its
// arguments and hands back the reply of the same command as text.
#include "TQPClientCSDK.h"

#include "OvaroAttendanceResultMessage.h"
#include "OvaroAttendanceStrategyMessage.h"
#include "OvaroGetAlarmMessage.h"
#include "OvaroGetDomainServerMessage.h"
#include "OvaroGetOrgaMessage.h"
#include "OvaroGetOvaroTypeMessage.h"
#include "OvaroGetRoleChannelMessage.h"
#include "OvaroGetSnapCompareResultMessage.h"
#include "OvaroHealthArchiveMessage.h"
#include "OvaroMobileAppCompareSubscribeMessage.h"
#include "OvaroOverTemperatureAlarmMessage.h"
#include "OvaroPersonGroupMessage.h"
#include "OvaroPersonMessage.h"
#include "OvaroPersonTemperatureMessage.h"
#include "OvaroSearchSnapFaceMessage.h"
#include "OvaroSetAlarmMessage.h"
#include "OvaroTemperatureParamMessage.h"
#include "OvaroTemperatureStatisticsMessage.h"
#include "OvaroUserLogMessage.h"
#include "TQPClientAPI.h"
#include "TQPClientCSDKResult.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Every person goes out with this certificate type.
constexpr int kPersonCertificateType = 4;

// Sends request and hands back the reply of the family's command, which the
// reply class names.
template <class Reply, class Request>
int exchange(long connection, Request& request, char** out)
{
    Reply reply;
    std::string command = reply.getCmd();
    return TQP_CSDK_SendReqAndRecvResp(connection, request, command, out);
}

OvaroPersonGroup personGroup(int id, const char* name, const char* note, const char* code, int parentId)
{
    OvaroPersonGroup group;
    if (id != ovaro::kUnset)
        group.set_id(id);
    group.set_group_name(name);
    group.set_note(note);
    group.set_code(code);
    group.set_parent_id(parentId);
    return group;
}

OvaroPerson person(const std::string& name, int gender, const std::string& birthday, const std::string& certificateNo,
                   int personType, int groupId)
{
    OvaroPerson p;
    p.set_name(name);
    p.set_gender(gender);
    p.set_birthday(birthday);
    p.set_certificate_no(certificateNo);
    p.set_person_type_code(personType);
    p.set_person_group_id(groupId);
    p.set_certificate_type(kPersonCertificateType);
    return p;
}

OvaroHealthArchive healthArchive(int personArchiveId, float height, float weight, float leftEyesight,
                                 float rightEyesight, std::string pastMedical, std::string familyMedical)
{
    OvaroHealthArchive archive;
    archive.set_obj_id(personArchiveId);
    archive.set_height(height);
    archive.set_weight(weight);
    archive.set_left_eyesight(leftEyesight);
    archive.set_right_eyesight(rightEyesight);
    archive.set_past_medical(std::move(pastMedical));
    archive.set_family_medical(std::move(familyMedical));
    return archive;
}

template <class Request>
void fillAttendanceQuery(Request& request, std::vector<int>&& groupIds, std::vector<int>&& personIds,
                         const std::string& beginTime, const std::string& endTime, int page, int pageSize)
{
    request.m_vecGroupId = std::move(groupIds);
    request.m_vecPersonId = std::move(personIds);
    request.m_strBeginTime = beginTime;
    request.m_strEndTime = endTime;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
}

} // namespace

int TQP_CSDK_GetOvaroTypes(long connection, char** out)
{
    OvaroGetOvaroTypeRequestMessage request;
    return exchange<OvaroGetOvaroTypeResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetOrgas(long connection, int userId, char** out)
{
    OvaroGetOrgaRequestMessage request;
    request.m_nUserID = userId;
    return exchange<OvaroGetOrgaResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetUserChannel(long connection, int id, int page, int pageSize, char** out)
{
    if (!out)
        return -1;
    OvaroGetUserChannelRequestMessage request;
    request.setID(id);
    request.setPage(page);
    request.setPageSize(pageSize);
    OvaroGetUserChannelResponseMessage reply;
    const int ret = TQP_SendReqAndRecvResp(connection, request, reply);
    if (ret != 0)
        return ret;
    std::string text;
    reply.convertProtobufToJson(text);
    // A reply that cannot be written back is no result.
    if (text.empty())
        return -1;
    return tqpsdk::csdk::giveText(text, out);
}

int TQP_CSDK_GetPersonGroup(long connection, int userId, int, int, char** out)
{
    OvaroGetPersonGroupRequestMessage request;
    request.setUserId(userId);
    return exchange<OvaroGetPersonGroupResponseMessage>(connection, request, out);
}

int TQP_CSDK_AddPersonGroup(long connection, const char* name, const char* note, const char* code, int parentId,
                            char** out)
{
    if (!name || !note || !code)
        return -1;
    OvaroAddPersonGroupRequestMessage request;
    request.setGroup(personGroup(ovaro::kUnset, name, note, code, parentId));
    return exchange<OvaroAddPersonGroupResponseMessage>(connection, request, out);
}

int TQP_CSDK_DeletePersonGroup(long connection, const int* ids, int count, char** out)
{
    if (count < 0 || (!ids && count > 0))
        return -1;
    OvaroDelPersonGroupRequestMessage request;
    for (int i = 0; i < count; ++i)
        request.addID(ids[i]);
    return exchange<OvaroDelPersonGroupResponseMessage>(connection, request, out);
}

int TQP_CSDK_UpdatePersonGroup(long connection, int id, const char* name, const char* note, const char* code,
                               int parentId, char** out)
{
    if (!name || !note || !code)
        return -1;
    OvaroModifyPersonGroupRequestMessage request;
    request.setGroup(personGroup(id, name, note, code, parentId));
    return exchange<OvaroModifyPersonGroupResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetTemperatureStatisticsOfGroups(long connection, int userId, int queryType, int orderType,
                                              int orgQueryType, const std::string& startTime,
                                              const std::string& endTime, std::vector<int> groupIds, char** out)
{
    OvaroGetTemperatureStatisticsOfGroupsRequestMessage request;
    request.m_nUserId = userId;
    request.m_nQueryType = queryType;
    request.m_nOrderType = orderType;
    request.m_nOrgQueryType = orgQueryType;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_vecPersonGroupID = std::move(groupIds);
    return exchange<OvaroGetTemperatureStatisticsOfGroupsResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetTemperatureStatisticsOfGroup(long connection, int userId, int queryType, int orgQueryType,
                                             const std::string& startTime, const std::string& endTime, int groupId,
                                             char** out)
{
    OvaroGetTemperatureStatisticsOfGroupRequestMessage request;
    request.m_nUserId = userId;
    request.m_nQueryType = queryType;
    request.m_nOrgQueryType = orgQueryType;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_nPersonGroupID = groupId;
    return exchange<OvaroGetTemperatureStatisticsOfGroupResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetTemperatureStatisticsDistributionOfGroups(long connection, int userId, int queryType, int orderType,
                                                          int orgQueryType, int distributionType,
                                                          const std::string& startTime, const std::string& endTime,
                                                          std::vector<int> groupIds, char** out)
{
    OvaroGetTempStatisticsDistributionOfGroupsRequestMessage request;
    request.m_nUserId = userId;
    request.m_nQueryType = queryType;
    request.m_nOrderType = orderType;
    request.m_nOrgQueryType = orgQueryType;
    request.m_nDistributionType = distributionType;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_vecPersonGroupID = std::move(groupIds);
    return exchange<OvaroGetTempStatisticsDistributionOfGroupsResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetTemperatureStatisticsOfPersons(long connection, int userId, int queryType, int orderType,
                                               const std::string& startTime, const std::string& endTime, int groupId,
                                               int page, int pageSize, char** out)
{
    OvaroGetTemperatureStatisticsOfPersonsRequestMessage request;
    request.m_nUserId = userId;
    request.m_nQueryType = queryType;
    request.m_nOrderType = orderType;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_nPersonGroupId = groupId;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    return exchange<OvaroGetTemperatureStatisticsOfPersonsResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetTemperatureStatisticsOfPerson(long connection, int queryType, int personId,
                                              const std::string& startTime, const std::string& endTime, char** out)
{
    OvaroGetTemperatureStatisticsOfPersonRequestMessage request;
    request.m_nQueryType = queryType;
    request.m_nPersonId = personId;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    return exchange<OvaroGetTemperatureStatisticsOfPersonResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetSnapCompareResult(long connection, int userId, int groupId, int personType, int temperature,
                                  const std::string& certificateNo, const std::string& startTime,
                                  const std::string& endTime, int page, int pageSize, char** out)
{
    OvaroGetSnapCompareResultRequestMessage request;
    request.m_nUserID = userId;
    request.m_nPersonGroupId = groupId;
    request.m_nPersonType = personType;
    request.m_nTemperature = temperature;
    request.m_strCertificateNo = certificateNo;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    return exchange<OvaroGetSnapCompareResultResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetPersonType(long connection, int userId, char** out)
{
    OvaroGetPersonTypeRequestMessage request;
    request.m_nUserId = userId;
    return exchange<OvaroGetPersonTypeResponseMessage>(connection, request, out);
}

int TQP_CSDK_AddPerson(long connection, const std::string& name, int gender, const std::string& birthday,
                       const std::string& certificateNo, int personType, int groupId, const std::string& address,
                       const std::vector<std::string>& faces, char** out)
{
    OvaroPerson p = person(name, gender, birthday, certificateNo, personType, groupId);
    p.set_address(address);
    OvaroAddPersonRequestMessage request;
    request.setPerson(p);
    request.m_vecPersonFaces = faces;
    return exchange<OvaroAddPersonResponseMessage>(connection, request, out);
}

int TQP_CSDK_DelPerson(long connection, const std::vector<int>& personIds, char** out)
{
    OvaroDelPersonRequestMessage request;
    request.m_vecID = personIds;
    return exchange<OvaroDelPersonResponseMessage>(connection, request, out);
}

int TQP_CSDK_UpdatePerson(long connection, int id, const std::string& name, int gender, const std::string& birthday,
                          std::string certificateNo, int personType, int groupId,
                          const std::vector<std::string>& faces, char** out)
{
    OvaroPerson p = person(name, gender, birthday, certificateNo, personType, groupId);
    p.set_id(id);
    OvaroModifyPersonRequestMessage request;
    request.setPerson(p);
    request.m_vecPersonFaces = faces;
    return exchange<OvaroModifyPersonResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetPerson(long connection, std::vector<int> groupIds, int personId, int personType,
                       const std::string& name, const std::string& certificateNo, const std::string& startTime,
                       const std::string& endTime, int page, int pageSize, char** out)
{
    OvaroGetPersonRequestMessage request;
    request.m_vecGroupID = std::move(groupIds);
    request.m_nPersonID = personId;
    request.m_nPersonType = personType;
    request.m_strPersonName = name;
    request.m_strCertificateNo = certificateNo;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    request.m_nIsValid = 1;
    return exchange<OvaroGetPersonResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetServer(long connection, char** out)
{
    OvaroGetDomainServerRequestMessage request;
    return exchange<OvaroGetDomainServerResponseMessage>(connection, request, out);
}

int TQP_CSDK_AddLog(long connection, const std::string& userName, const std::string& time, const std::string& note,
                    TQP_CSDK_LogTypeOption action, char** out)
{
    OvaroLog log;
    log.set_user_name(userName);
    log.set_create_time(time);
    log.set_log_note(note);
    log.set_type_option_id(static_cast<int>(action));
    OvaroAddUserLogRequestMessage request;
    request.setLog(log);
    return exchange<OvaroAddUserLogResponseMessage>(connection, request, out);
}

int GetAttendanceRules(long connection, char** out)
{
    OvaroGetAttendanceStrategyRequestMessage request;
    return exchange<OvaroGetAttendanceStrategyResponseMessage>(connection, request, out);
}

int SetAttendanceRules(long connection, int id, int clockInTime, int clockInTimeMin, int clockInTimeMax,
                       int clockOutTime, int clockOutTimeMin, int clockOutTimeMax, int workingDay,
                       int absenteeismWithoutClockIn, int absenteeismWithoutClockOut, char** out)
{
    OvaroAttendanceStrategy strategy;
    strategy.set_id(id);
    strategy.set_clock_in_time(clockInTime);
    strategy.set_clock_in_time_min(clockInTimeMin);
    strategy.set_clock_in_time_max(clockInTimeMax);
    strategy.set_clock_out_time(clockOutTime);
    strategy.set_clock_out_time_min(clockOutTimeMin);
    strategy.set_clock_out_time_max(clockOutTimeMax);
    strategy.set_working_day(workingDay);
    strategy.set_absenteeism_with_out_clock_in(absenteeismWithoutClockIn);
    strategy.set_absenteeism_with_out_clock_out(absenteeismWithoutClockOut);
    OvaroSetAttendanceStrategyRequestMessage request;
    request.setStrategy(strategy);
    return exchange<OvaroSetAttendanceStrategyResponseMessage>(connection, request, out);
}

int GetAttendanceStatisticInfo(long connection, std::vector<int> groupIds, std::vector<int> personIds,
                               const std::string& beginTime, const std::string& endTime, int page, int pageSize,
                               char** out)
{
    OvaroGetAttendanceStatisticRequestMessage request;
    fillAttendanceQuery(request, std::move(groupIds), std::move(personIds), beginTime, endTime, page, pageSize);
    return exchange<OvaroGetAttendanceStatisticResponseMessage>(connection, request, out);
}

int GetAttendanceDetail(long connection, std::vector<int> groupIds, std::vector<int> personIds,
                        const std::string& beginTime, const std::string& endTime, int page, int pageSize, char** out)
{
    OvaroGetAttendanceDetailRequestMessage request;
    fillAttendanceQuery(request, std::move(groupIds), std::move(personIds), beginTime, endTime, page, pageSize);
    return exchange<OvaroGetAttendanceDetailResponseMessage>(connection, request, out);
}

int TQP_CSDK_SearchSnapFace(long connection, int page, int pageSize, int similarity, const std::string& startTime,
                            const std::string& endTime, std::vector<std::string> faceUrls,
                            std::vector<std::string> channels, float age, int gender, int glasses, char** out)
{
    OvaroSearchSnapFaceRequestMessage request;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    request.m_nSimilarity = similarity;
    request.m_strStartTime = startTime;
    request.m_strEndTime = endTime;
    request.m_vecFaceURL = std::move(faceUrls);
    request.m_vecChannel = std::move(channels);
    request.m_fAge = age;
    request.m_nGender = gender;
    request.m_nGlasses = glasses;
    request.m_nMaskState = ovaro::kUnset;
    return exchange<OvaroSearchSnapFaceResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetIAUServers(long connection, char** out)
{
    OvaroGetIAURequestMessage request;
    return exchange<OvaroGetIAUResponseMessage>(connection, request, out);
}

int TQP_CSDK_AddHealthArchive(long connection, int personArchiveId, float height, float weight, float leftEyesight,
                              float rightEyesight, std::string pastMedical, std::string familyMedical, char** out)
{
    OvaroAddHealthArchiveRequestMessage request;
    request.setHealthArchive(healthArchive(personArchiveId, height, weight, leftEyesight, rightEyesight,
                                           std::move(pastMedical), std::move(familyMedical)));
    return exchange<OvaroAddHealthArchiveResponseMessage>(connection, request, out);
}

int TQP_CSDK_ModifyHealthArchive(long connection, int id, int personArchiveId, float height, float weight,
                                 float leftEyesight, float rightEyesight, std::string pastMedical,
                                 std::string familyMedical, std::string updateTime, char** out)
{
    OvaroHealthArchive archive = healthArchive(personArchiveId, height, weight, leftEyesight, rightEyesight,
                                               std::move(pastMedical), std::move(familyMedical));
    archive.set_id(id);
    archive.set_create_time(std::move(updateTime));
    OvaroModifyHealthArchiveRequestMessage request;
    request.setHealthArchive(archive);
    return exchange<OvaroModifyHealthArchiveResponseMessage>(connection, request, out);
}

int TQP_CSDK_DeleteHealthArchive(long connection, int id, char** out)
{
    OvaroDelHealthArchiveRequestMessage request;
    request.addID(id);
    return exchange<OvaroDelHealthArchiveResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetHealthArchive(long connection, std::vector<int> groupIds, int personArchiveId, int lastUpdateType,
                              int timeQueryType, std::string name, std::string certificateNo, std::string searchTime,
                              int page, int pageSize, char** out)
{
    OvaroGetHealthArchiveRequestMessage request;
    request.m_vecPAGroupID = std::move(groupIds);
    request.m_nPAID = personArchiveId;
    request.m_nLastUpdatType = lastUpdateType;
    request.m_nTimequeryType = timeQueryType;
    request.m_strName = std::move(name);
    request.m_strCertificateNo = std::move(certificateNo);
    request.m_strSearchTime = std::move(searchTime);
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    return exchange<OvaroGetHealthArchiveResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetOvertempDiagnosis(long connection, int personArchiveId, std::string startTime, std::string endTime,
                                  int page, int pageSize, char** out)
{
    OvaroGetOvertempDiagnosisRequestMessage request;
    request.m_nPAID = personArchiveId;
    request.m_strStartTime = std::move(startTime);
    request.m_strEndTime = std::move(endTime);
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    return exchange<OvaroGetOvertempDiagnosisResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetPersonTemp(long connection, int personArchiveId, int type, std::string startTime,
                           std::string endTime, char** out)
{
    OvaroGetPersonTempRequestMessage request;
    request.m_nPAID = personArchiveId;
    request.m_nType = type;
    request.m_strStartTime = std::move(startTime);
    request.m_strEndTime = std::move(endTime);
    return exchange<OvaroGetPersonTempResponseMessage>(connection, request, out);
}

int TQP_CSDK_AppCompareSubscribe(long connection, std::string appId, std::string hostAddress,
                                 std::string appServerKey, int appType, int dataType,
                                 std::vector<int> subscribeTypes, std::string titleName, char** out)
{
    OvaroAddMobileAppCompareSubscribeRequestMessage request;
    request.m_strAPPID = std::move(appId);
    request.m_strHostAddress = std::move(hostAddress);
    request.m_strAppServerKey = std::move(appServerKey);
    request.m_nAPPType = appType;
    request.m_nDataType = dataType;
    request.m_vecSubscribeType = std::move(subscribeTypes);
    request.m_strTitleName = std::move(titleName);
    return exchange<OvaroAddMobileAppCompareSubscribeResponseMessage>(connection, request, out);
}

int TQP_CSDK_AppCompareSubscribeDelete(long connection, std::string appId, std::string hostAddress,
                                       std::string appServerKey, std::vector<int> subscribeTypes, char** out)
{
    OvaroDelMobileAppCompareSubscribeRequestMessage request;
    request.m_strAPPID = std::move(appId);
    request.m_strHostAddress = std::move(hostAddress);
    request.m_strAppServerKey = std::move(appServerKey);
    request.m_vecSubscribeType = std::move(subscribeTypes);
    return exchange<OvaroDelMobileAppCompareSubscribeResponseMessage>(connection, request, out);
}

int TQP_CSDK_OverTemperatureAlarmQuery(long connection, int userId, int groupId, int alarmStatus, int queryType,
                                       int page, int pageSize, std::string startTime, std::string endTime,
                                       char** out)
{
    OvaroGetOverTemperatureAlarmRequestMessage request;
    request.m_nUserID = userId;
    request.m_nPersonGroupId = groupId;
    request.m_nAlarmStatus = alarmStatus;
    request.m_nQueryType = queryType;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    request.m_strStartTime = std::move(startTime);
    request.m_strEndTime = std::move(endTime);
    return exchange<OvaroGetOverTemperatureAlarmResponseMessage>(connection, request, out);
}

int TQP_CSDK_OverTemperatureAlarmDealWith(long connection, int id, int alarmStatus, int alarmConfirm,
                                          int alarmReason, double temperature, std::string acceptTime,
                                          std::string accepter, std::string alarmNote, char** out)
{
    OvaroProcessOverTemperatureAlarm alarm;
    alarm.id = id;
    alarm.alarm_status = alarmStatus;
    alarm.alarm_confirm = alarmConfirm;
    alarm.alarm_reason = alarmReason;
    alarm.temperature = temperature;
    alarm.accept_time = std::move(acceptTime);
    alarm.accepter = std::move(accepter);
    alarm.alarm_note = std::move(alarmNote);
    alarm.reset_alarm_status = ovaro::kUnset;
    alarm.support = ovaro::kUnset;
    OvaroSetOverTemperatureAlarmRequestMessage request;
    request.add(alarm);
    return exchange<OvaroSetOverTemperatureAlarmResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetAlarmInfo(long connection, int userId, int alarmStatus, int page, int pageSize, std::string keyword,
                          std::string accepter, std::string startTime, std::string endTime, std::vector<int> ids,
                          std::vector<int> alarmTypes, char** out)
{
    OvaroGetAlarmMessageRequestMessage request;
    request.m_nUserID = userId;
    request.m_nAlarmStatus = alarmStatus;
    request.m_nPage = page;
    request.m_nPageSize = pageSize;
    request.m_strKeyword = std::move(keyword);
    request.m_strAccepter = std::move(accepter);
    request.m_strStartTime = std::move(startTime);
    request.m_strEndTime = std::move(endTime);
    request.m_vecAlarmID = std::move(ids);
    request.m_vecAlarmType = std::move(alarmTypes);
    return exchange<OvaroGetAlarmMessageResponseMessage>(connection, request, out);
}

int TQP_CSDK_SetAlarmInfo(long connection, std::vector<int> ids, std::vector<int> alarmStatuses,
                          std::vector<int> rankCodes, std::vector<std::string> occupiers,
                          std::vector<std::string> accepters, std::vector<std::string> acceptTimes,
                          std::vector<std::string> alarmNotes, char** out)
{
    // No exception may leave this face: a short companion list is refused.
    const size_t n = ids.size();
    if (alarmStatuses.size() < n || rankCodes.size() < n || occupiers.size() < n || accepters.size() < n ||
        acceptTimes.size() < n || alarmNotes.size() < n)
        return -1;
    OvaroSetAlarmMessageRequestMessage request;
    for (size_t i = 0; i < n; ++i) {
        OvaroAlarmMessage alarm;
        alarm.set_id(ids[i]);
        alarm.set_alarm_status(alarmStatuses[i]);
        alarm.set_rank_code(rankCodes[i]);
        alarm.set_occupier(occupiers[i]);
        alarm.set_accepter(accepters[i]);
        alarm.set_accept_time(acceptTimes[i]);
        alarm.set_alarm_note(alarmNotes[i]);
        request.add(alarm);
    }
    return exchange<OvaroSetAlarmMessageResponseMessage>(connection, request, out);
}

int TQP_CSDK_GetTemperatureFilterParam(long connection, char** out)
{
    OvaroGetTemperatureParamRequestMessage request;
    return exchange<OvaroGetTemperatureParamResponseMessage>(connection, request, out);
}

int TQP_CSDK_SetTemperatureFilterParam(long connection, int id, float lowerAlarmThreshold,
                                       float overTemperatureAlarmThreshold, float normalRangeMin,
                                       float normalRangeMax, int alarmInterval, char** out)
{
    OvaroSetTemperatureParamRequestMessage request;
    request.m_nId = id;
    request.m_fLowerTemperatureAlarmThreshold = lowerAlarmThreshold;
    request.m_fOverTemperatureAlarmThreshold = overTemperatureAlarmThreshold;
    request.m_fNormalTemperatureRangeMin = normalRangeMin;
    request.m_fNormalTemperatureRangeMax = normalRangeMax;
    request.m_nAlarmInterval = alarmInterval;
    return exchange<OvaroSetTemperatureParamResponseMessage>(connection, request, out);
}
