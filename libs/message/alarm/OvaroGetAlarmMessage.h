#pragma once
// "get_alarm_message": one page of the alarm history, filtered by time
// range, rank, status, accepter, free text, alarm types, ids and sources.

#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroGetAlarmMessageRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetAlarmMessageRequestMessage();
    ~OvaroGetAlarmMessageRequestMessage() override;

    void addAlarmType(int type) { m_vecAlarmType.push_back(type); }
    void addAlarmID(int id) { m_vecAlarmID.push_back(id); }
    void addUID(const std::string& uid) { m_vecUID.push_back(uid); }

    int m_nUserID = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;
    int m_nAlarmRank = -99999;
    int m_nAlarmStatus = -99999;
    std::string m_strAccepter;
    std::string m_strKeyword;
    std::vector<int> m_vecAlarmType;
    std::vector<int> m_vecAlarmID;
    std::vector<std::string> m_vecUID;
    int m_nPage = -99999;
    int m_nPageSize = -99999;

    OVARO_MESSAGE_BODY(OvaroGetAlarmMessageRequestMessage);
};

class OvaroGetAlarmMessageResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetAlarmMessageResponseMessage();
    ~OvaroGetAlarmMessageResponseMessage() override;
};
