// Pushed notifications: the alarm handler, the LAN search handler,
// subscriptions and the default callback.
#include "DeviceMessageRecords.h"
#include "OvaroStartSearchMessage.h"
#include "SdkTestSupport.h"
#include "OvaroAlarmNotifyMessage.h"
#include "OvaroSubscribeServerParamMessage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace sdktest;

namespace {

const std::string kReplies = R"("start_search_device": {"reply": {"Code": -6188}},)"
                             R"( "stop_search_device": {"reply": {"Code": 0}},)"
                             R"( "subscribe_server_param": {"reply": {"Code": 0}},)"
                             R"( "unsubscribe_server_param": {"reply": {"Code": 0}})";

class Pushes : public SdkTest
{
protected:
    Pushes() : SdkTest(fixtures(kReplies)) {}
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(0, login(m_handle));
    }
    void post(const std::string& body) { control(R"({"cmd": "post", "body": )" + body + "}"); }
    long m_handle = 0;
};

int onAlarm(long, OvaroAlarmInfo* alarm, void*)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().alarms.push_back(alarm->getJson());
    return 0;
}

int onSearch(long connection, std::vector<OvaroSearchDeviceInfo>* devices, void* userData)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    std::vector<std::string> names;
    for (auto& d : *devices)
        names.push_back(d.strName);
    names.push_back(std::to_string(connection == *static_cast<long*>(userData)));
    seen().searches.push_back(names);
    return 0;
}

int onServerParam(long, OvaroMessage* message, void*)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().subscribed.push_back(static_cast<OvaroServerParamNotifyMessage*>(message)->m_strData);
    return 0;
}

const std::string kAlarm = R"({"Version":"1.0","Cmd":"alarm_notify_message","Data":{"AlarmInfo":{"ID":5,"Type":2}}})";
const std::string kDevices =
    R"({"Version":"1.0","Cmd":"search_device_notify_message","Data":{"DeviceList":[{"Type":1,"Protocol":1,)"
    R"("ChannelNum":4,"Port":8000,"Name":"cam-7","UID":"u7","IP":"10.0.0.7","MAC":"m","Model":"x","Version":"1",)"
    R"("ConnectResult":0}]}})";

size_t defaults(const std::string& className)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    return static_cast<size_t>(std::count(seen().defaultNotices.begin(), seen().defaultNotices.end(), className));
}

} // namespace

TEST_F(Pushes, AlarmsReachTheAlarmCallbackThenTheDefaultAfterStop)
{
    EXPECT_EQ(-4, TQP_StopAlarmNotify(m_handle));
    ASSERT_EQ(0, TQP_StartAlarmNotify(m_handle, &onAlarm, nullptr));
    EXPECT_EQ(-11, TQP_StartAlarmNotify(m_handle, &onAlarm, nullptr));
    post(kAlarm);
    ASSERT_TRUE(waitUntil([] { return seen().count([] { return seen().alarms.size(); }) == 1; }));
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        EXPECT_EQ(R"({"ID":5,"Type":2})", seen().alarms[0]);
    }
    ASSERT_EQ(0, TQP_StopAlarmNotify(m_handle));
    post(kAlarm);
    ASSERT_TRUE(waitUntil([] { return defaults("OvaroAlarmNotifyMessage") == 1; }));
    EXPECT_EQ(1u, seen().count([] { return seen().alarms.size(); }));
    // Started again, the route is back.
    ASSERT_EQ(0, TQP_StartAlarmNotify(m_handle, &onAlarm, nullptr));
    post(kAlarm);
    ASSERT_TRUE(waitUntil([] { return seen().count([] { return seen().alarms.size(); }) == 2; }));
}

TEST_F(Pushes, ForcedLogoutAndUnclaimedPostsReachTheDefaultCallback)
{
    control(R"({"cmd": "force_logout", "reason": -6201})");
    ASSERT_TRUE(waitUntil([] { return defaults("OvaroUserLogoutNotifyMessage") == 1; }));
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        EXPECT_EQ(std::vector<int>{-6201}, seen().logoutReasons);
    }
    // A post of an unknown command reaches nobody; the next one still arrives.
    post(R"({"Version":"1.0","Cmd":"no_such_notice","Data":{}})");
    post(kAlarm);
    ASSERT_TRUE(waitUntil([] { return defaults("OvaroAlarmNotifyMessage") == 1; }));
    std::lock_guard<std::mutex> guard(seen().lock);
    EXPECT_EQ(2u, seen().defaultNotices.size());
}

TEST_F(Pushes, SearchDevicesReachTheSearchCallbackUntilStopped)
{
    OvaroStartSearchRequestMessage request;
    request.m_strUser = "admin";
    request.m_strPwd = "x";
    // -6188 (a search already running) counts as started.
    ASSERT_EQ(0, TQP_StartSearch(m_handle, request, &onSearch, &m_handle));
    post(kDevices);
    ASSERT_TRUE(waitUntil([] { return seen().count([] { return seen().searches.size(); }) == 1; }));
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        EXPECT_EQ((std::vector<std::string>{"cam-7", "1"}), seen().searches[0]);
    }
    EXPECT_EQ(0, TQP_StopSearch(0));
    EXPECT_EQ(1u, logEntries("message", "stop_search_device").size());
    EXPECT_EQ(-4, TQP_StopSearch(0));
    post(kDevices);
    ASSERT_TRUE(waitUntil([] { return defaults("OvaroSearchDeviceNotifyMessage") == 1; }));
    EXPECT_EQ(1u, seen().count([] { return seen().searches.size(); }));
}

TEST_F(Pushes, ServerParameterSubscriptionDeliversAndStops)
{
    OvaroSubscribeServerParamRequestMessage request;
    request.m_strUID = "CMU_000000000001";
    long subscription = 0;
    ASSERT_EQ(0, TQP_MessageSubscribeStart(m_handle, request, &onServerParam, nullptr, subscription));
    EXPECT_NE(0, subscription);
    post(R"({"Version":"1.0","Cmd":"server_param_notify_message","Data":{"Load":3}})");
    ASSERT_TRUE(waitUntil([] { return seen().count([] { return seen().subscribed.size(); }) == 1; }));
    EXPECT_EQ(0, TQP_MessageSubscribeStop(subscription));
    EXPECT_EQ(1u, logEntries("message", "unsubscribe_server_param").size());
    // Stopped: the notice is nobody's subscription and goes to the default.
    post(R"({"Version":"1.0","Cmd":"server_param_notify_message","Data":{"Load":4}})");
    ASSERT_TRUE(waitUntil([] { return defaults("OvaroServerParamNotifyMessage") == 1; }));
    EXPECT_EQ(0, TQP_MessageSubscribeStop(subscription));  // nobody holds it: nothing to do

    // Only the classes of the table can be subscribed, and nothing is sent otherwise.
    OvaroRequestMessage other;
    other.m_strCmd = "subscribe_client_message";
    EXPECT_EQ(-3, TQP_MessageSubscribeStart(m_handle, other, &onServerParam, nullptr, subscription));
    EXPECT_TRUE(logEntries("message", "subscribe_client_message").empty());
}

TEST_F(Pushes, RefusedSubscriptionLeavesNoSubscriber)
{
    control(R"({"cmd": "set_reply", "command": "subscribe_server_param", "reply": {"Code": -3001}})");
    OvaroSubscribeServerParamRequestMessage request;
    long subscription = 0;
    EXPECT_EQ(-3001, TQP_MessageSubscribeStart(m_handle, request, &onServerParam, nullptr, subscription));
    post(R"({"Version":"1.0","Cmd":"server_param_notify_message","Data":{}})");
    ASSERT_TRUE(waitUntil([] { return defaults("OvaroServerParamNotifyMessage") == 1; }));
}
