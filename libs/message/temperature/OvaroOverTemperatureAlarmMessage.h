#pragma once
// Over-temperature alarms: "get_over_temperature_alarm_message" asks for one
// page of them, "set_over_temperature_alarm_message" reports how alarms were
// processed.

#include "OvaroMessage.h"
#include "OvaroOverTemperature.h"

#include <string>
#include <vector>

// One entry of "ChannelUidList": {"ChannelUid": uid}.
struct OvaroOverTemperatureChannel {
    std::string uid;
};

// The criteria in "QueryInfo", the page in "PageInfo".
class OvaroGetOverTemperatureAlarmRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetOverTemperatureAlarmRequestMessage();
    ~OvaroGetOverTemperatureAlarmRequestMessage() override;

    void addChannelUid(const std::string& uid) { m_vecChannel.push_back(OvaroOverTemperatureChannel{uid}); }

    int m_nUserID = -99999;
    int m_nAlarmMessageId = -99999;
    int m_nPersonGroupId = -99999;
    int m_nAlarmStatus = -99999;
    int m_nQueryType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;
    std::vector<OvaroOverTemperatureChannel> m_vecChannel;

    OVARO_MESSAGE_BODY(OvaroGetOverTemperatureAlarmRequestMessage);
};

class OvaroGetOverTemperatureAlarmResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetOverTemperatureAlarmResponseMessage();
    ~OvaroGetOverTemperatureAlarmResponseMessage() override;
};

// "List": one entry per processed alarm; support, temperature, confirmation
// and reason travel in its "TemperatureAlarmInfo" object.
class OvaroSetOverTemperatureAlarmRequestMessage : public OvaroRequestMessage {
public:
    OvaroSetOverTemperatureAlarmRequestMessage();
    ~OvaroSetOverTemperatureAlarmRequestMessage() override;

    void add(const OvaroProcessOverTemperatureAlarm& alarm) { m_vecAlarm.push_back(alarm); }

    std::vector<OvaroProcessOverTemperatureAlarm> m_vecAlarm;

    OVARO_MESSAGE_BODY(OvaroSetOverTemperatureAlarmRequestMessage);
};

class OvaroSetOverTemperatureAlarmResponseMessage : public OvaroResponseMessage {
public:
    OvaroSetOverTemperatureAlarmResponseMessage();
    ~OvaroSetOverTemperatureAlarmResponseMessage() override;
};
