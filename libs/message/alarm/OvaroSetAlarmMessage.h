#pragma once
// "set_alarm_message": the processing of alarms, one alarm record per entry
// of "List" (status, occupier, accepter and when, note, rank).

#include "OvaroAlarm.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroSetAlarmMessageRequestMessage : public OvaroRequestMessage {
public:
    OvaroSetAlarmMessageRequestMessage();
    ~OvaroSetAlarmMessageRequestMessage() override;

    void add(const OvaroAlarmMessage& alarm) { m_vecAlarm.push_back(alarm); }

    std::vector<OvaroAlarmMessage> m_vecAlarm;

    OVARO_MESSAGE_BODY(OvaroSetAlarmMessageRequestMessage);
};

class OvaroSetAlarmMessageResponseMessage : public OvaroResponseMessage {
public:
    OvaroSetAlarmMessageResponseMessage();
    ~OvaroSetAlarmMessageResponseMessage() override;
};
