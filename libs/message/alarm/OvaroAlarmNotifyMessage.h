#pragma once
// "alarm_notify_message": the alarm that a server pushes. Its "AlarmInfo"
// object is kept as compact JSON text, so that the alarm handler hands it on
// exactly as it came.

#include "OvaroMessage.h"

#include <string>

// One pushed alarm; copied member by member.
class OvaroAlarmInfo {
public:
    virtual ~OvaroAlarmInfo() = default;
    const std::string& getJson() const { return m_strJson; }
    void setJson(const std::string& json) { m_strJson = json; }

private:
    std::string m_strJson;
};

class OvaroAlarmNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroAlarmNotifyMessage();
    ~OvaroAlarmNotifyMessage() override;
    // -1103 when "AlarmInfo" (in "Data", or at the top level) is missing.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    OvaroAlarmInfo m_alarmInfo;
};
