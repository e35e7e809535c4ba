#pragma once
// The alarm and server-parameter messages that the SDK's alarm handler and
// subscriptions need, in the least form they need, for as long as the alarm
// and server message libraries do not provide them. registerStandInMessages
// enters a command only when no library has registered it, so these classes
// give way to the real ones; once those exist this file is to go.

#include "OvaroMessage.h"

#include <string>

class OvaroMessageRegistry;

// One pushed alarm: the "AlarmInfo" object as it came, as compact JSON text.
class OvaroAlarmInfo
{
public:
    virtual ~OvaroAlarmInfo() = default;
    const std::string& getJson() const { return m_strJson; }
    void setJson(const std::string& json) { m_strJson = json; }

private:
    std::string m_strJson;
};

// "alarm_notify_message".
class OvaroAlarmNotifyMessage : public OvaroNotifyMessage
{
public:
    OvaroAlarmNotifyMessage();
    ~OvaroAlarmNotifyMessage() override;
    // -1103 when "AlarmInfo" (in "Data", or at the top level) is missing.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    OvaroAlarmInfo m_alarmInfo;
};

// "subscribe_server_param" with the UID of the server whose parameters are wanted.
class OvaroSubscribeServerParamRequestMessage : public OvaroRequestMessage
{
public:
    OvaroSubscribeServerParamRequestMessage();
    ~OvaroSubscribeServerParamRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    std::string m_strUID;
};

class OvaroSubscribeServerParamResponseMessage : public OvaroResponseMessage
{
public:
    OvaroSubscribeServerParamResponseMessage();
    ~OvaroSubscribeServerParamResponseMessage() override;
};

// "add_server_param": the SDK's server manager sends what its caller filled
// in; the body is the server message library's.
class OvaroAddServerParamRequestMessage : public OvaroRequestMessage
{
public:
    OvaroAddServerParamRequestMessage();
    ~OvaroAddServerParamRequestMessage() override;
};

class OvaroAddServerParamResponseMessage : public OvaroResponseMessage
{
public:
    OvaroAddServerParamResponseMessage();
    ~OvaroAddServerParamResponseMessage() override;
};

class OvaroUnsubscribeServerParamRequestMessage : public OvaroRequestMessage
{
public:
    OvaroUnsubscribeServerParamRequestMessage();
    ~OvaroUnsubscribeServerParamRequestMessage() override;
};

class OvaroUnsubscribeServerParamResponseMessage : public OvaroResponseMessage
{
public:
    OvaroUnsubscribeServerParamResponseMessage();
    ~OvaroUnsubscribeServerParamResponseMessage() override;
};

// "server_param_notify_message", delivered to subscriptions unchanged: its
// "Data" is kept as compact JSON text.
class OvaroServerParamNotifyMessage : public OvaroNotifyMessage
{
public:
    OvaroServerParamNotifyMessage();
    ~OvaroServerParamNotifyMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    std::string m_strData;
};

namespace tqpsdk {
// Registers the commands above that no message library has registered.
void registerStandInMessages(OvaroMessageRegistry& map);
} // namespace tqpsdk
