// The device-change subscription and the unregistration notice.
#include "DeviceTestSupport.h"
#include "OvaroDevUnregisterSvrNotifyMessage.h"
#include "OvaroSubscribeDeviceChangeNotifyMessage.h"

using namespace device_test;

TEST(OvaroDeviceChangeSubscriptionTest, CommandsAndBodies)
{
    OvaroSubscribeDeviceChangeNotifyRequestMessage subscribe;
    EXPECT_EQ(device_test::request("subsrcibe_device_change_notify_message", R"({"UID":""})"), wire(subscribe));
    subscribe.m_strUID = "peer-1";
    const std::string text = device_test::request("subsrcibe_device_change_notify_message", R"({"UID":"peer-1"})");
    EXPECT_EQ(text, wire(subscribe));
    OvaroSubscribeDeviceChangeNotifyRequestMessage back;
    ASSERT_EQ(0, read(back, text));
    EXPECT_EQ("peer-1", back.m_strUID);

    OvaroSubscribeDeviceChangeNotifyResponseMessage subscribed;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"subsrcibe_device_change_notify_message","Code":0})", wire(subscribed));
    OvaroUnsubscribeDeviceChangeNotifyRequestMessage unsubscribe;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"unsubscribe_device_change_notify_message"})", wire(unsubscribe));
    OvaroUnsubscribeDeviceChangeNotifyResponseMessage unsubscribed;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"unsubscribe_device_change_notify_message","Code":0})", wire(unsubscribed));

    expectMissing<OvaroSubscribeDeviceChangeNotifyRequestMessage>(
        R"({"Version":"1.0","Cmd":"subsrcibe_device_change_notify_message"})", "Data");
    expectMissing<OvaroSubscribeDeviceChangeNotifyRequestMessage>(
        device_test::request("subsrcibe_device_change_notify_message", "{}"), "UID");
    expectRefused<OvaroSubscribeDeviceChangeNotifyRequestMessage>(
        device_test::request("subsrcibe_device_change_notify_message", R"("UID")"));
}

TEST(OvaroDevUnregisterSvrNotifyTest, WritesAndReadsTheServer)
{
    OvaroDevUnregisterSvrNotifyMessage fresh;
    EXPECT_EQ(device_test::request(
                  "device_unregister_server_message_notify",
                  R"({"DeviceID":"","ServerIP":"","ServerPort":-99999,"ServerUserName":"","ServerPassword":"","ServerID":"","ServerType":-99999})"),
              wire(fresh));
    const std::string text = device_test::request(
        "device_unregister_server_message_notify",
        R"({"DeviceID":"12","ServerIP":"10.1.1.1","ServerPort":6000,"ServerUserName":"svc","ServerPassword":"secret","ServerID":"3","ServerType":2})");
    OvaroDevUnregisterSvrNotifyMessage notice;
    ASSERT_EQ(0, read(notice, device_test::request(
                              "device_unregister_server_message_notify",
                              R"({"Extra":1,"ServerType":2,"ServerID":3,"ServerPassword":"secret","ServerUserName":"svc","ServerPort":6000,"ServerIP":"10.1.1.1","DeviceID":12})")));
    EXPECT_EQ("12", notice.m_strDeviceID) << "an id sent as a number is kept as its text";
    EXPECT_EQ(6000, notice.m_nServerPort);
    EXPECT_EQ(text, wire(notice));
}

TEST(OvaroDevUnregisterSvrNotifyTest, AMissingKeyChangesNothingAndLogsNoSecret)
{
    OvaroDevUnregisterSvrNotifyMessage notice;
    kestrow::test::LogCapture log({"MSG", "TQP"});
    EXPECT_EQ(-1103, read(notice, device_test::request(
                                      "device_unregister_server_message_notify",
                                      R"({"DeviceID":"12","ServerIP":"10.1.1.1","ServerUserName":"svc","ServerPassword":"secret","ServerID":"3"})")));
    EXPECT_EQ("ServerPort", missingKeyLogged(log));
    EXPECT_EQ("", notice.m_strDeviceID);
    EXPECT_EQ("", notice.m_strServerPassword);
    for (const std::string& line : log.lines())
        EXPECT_EQ(std::string::npos, line.find("secret")) << line;
    expectRefused<OvaroDevUnregisterSvrNotifyMessage>(R"({"Version":"1.0","Cmd":"device_unregister_server_message_notify"})");
    expectRefused<OvaroDevUnregisterSvrNotifyMessage>(device_test::request(
        "device_unregister_server_message_notify",
        R"({"DeviceID":"12","ServerIP":"10.1.1.1","ServerPort":"x","ServerUserName":"svc","ServerPassword":"secret","ServerID":"3","ServerType":2})"));
}
