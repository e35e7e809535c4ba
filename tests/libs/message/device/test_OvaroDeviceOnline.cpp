// "device_online_notify_message" and the device-status family.
#include "DeviceTestSupport.h"
#include "OvaroDeviceOnlineNotifyMessage.h"
#include "OvaroSubscribeDeviceStatusRequestMessage.h"

#include <Poco/JSON/Parser.h>

using namespace device_test;

TEST(OvaroDeviceOnlineNotifyTest, WritesEveryKeyOfEveryEntryInItsOrder)
{
    OvaroDeviceOnlineNotifyMessage empty;
    EXPECT_EQ(device_test::request("device_online_notify_message", R"({"List":[]})"), wire(empty));

    OvaroDeviceOnlineNotifyMessage notice;
    std::string uid = "C-5";
    notice.add(5, uid, 1, 0, 3);
    OvaroDeviceOnlineMessage named;
    named.strUID = "D-1";
    named.nID = 1;
    named.nType = 0;
    named.nOnline = 1;
    named.nDevType = 2;
    named.nAIDetectType = 12;
    named.strName = "gate";
    notice.add(named);
    EXPECT_EQ(device_test::request(
                  "device_online_notify_message",
                  R"({"List":[{"ID":5,"UID":"C-5","Type":1,"Online":0,"DevType":3,"AIDetectType":-99999,"Name":""},{"ID":1,"UID":"D-1","Type":0,"Online":1,"DevType":2,"AIDetectType":12,"Name":"gate"}]})"),
              wire(notice));
}

TEST(OvaroDeviceOnlineNotifyTest, ReadsInAnyKeyOrderAndAppends)
{
    const std::string text = device_test::request(
        "device_online_notify_message",
        R"({"List":[{"Name":"n","Online":1,"Type":1,"UID":"C","ID":4,"Extra":0},{"ID":5,"UID":"D","Type":0,"Online":0}]})");
    OvaroDeviceOnlineNotifyMessage notice;
    ASSERT_EQ(0, read(notice, text));
    ASSERT_EQ(0, read(notice, text));
    std::vector<OvaroDeviceOnlineMessage> entries(9);
    ASSERT_EQ(4, notice.get(entries));
    EXPECT_EQ("n", entries[0].strName);
    EXPECT_EQ(4, entries[0].nID);
    EXPECT_EQ(-99999, entries[1].nDevType);
    EXPECT_EQ(-99999, entries[1].nAIDetectType);
    EXPECT_EQ("", entries[1].strName);
    const std::string first = R"({"ID":4,"UID":"C","Type":1,"Online":1,"DevType":-99999,"AIDetectType":-99999,"Name":"n"})";
    const std::string second = R"({"ID":5,"UID":"D","Type":0,"Online":0,"DevType":-99999,"AIDetectType":-99999,"Name":""})";
    EXPECT_EQ(device_test::request("device_online_notify_message",
                                   R"({"List":[)" + first + "," + second + "," + first + "," + second + "]}"),
              wire(notice));

    expectMissing<OvaroDeviceOnlineNotifyMessage>(device_test::request("device_online_notify_message", "{}"), "List");
    expectMissing<OvaroDeviceOnlineNotifyMessage>(
        device_test::request("device_online_notify_message", R"({"List":[{"ID":4,"UID":"C","Type":1}]})"), "Online");
    expectRefused<OvaroDeviceOnlineNotifyMessage>(
        device_test::request("device_online_notify_message", R"({"List":[{"ID":"four","UID":"C","Type":1,"Online":1}]})"));
    expectRefused<OvaroDeviceOnlineNotifyMessage>(device_test::request("device_online_notify_message", R"({"List":[[]]})"));
}

TEST(OvaroDeviceStatusNotifyTest, MapsUidsToStatus)
{
    OvaroDeviceStatusNotifyMessage status;
    std::string lookup = "dev-a";
    EXPECT_EQ(-1, status.get(lookup));
    std::string a = "dev-a";
    status.add(a, 1);
    status.add(a, 2);
    EXPECT_EQ(1, status.get(lookup));
    std::string upper = "DEV-A";
    EXPECT_EQ(-1, status.get(upper));
    const std::string text = R"({"Version":"1.0","Cmd":"","Data":{"StatusList":[{"UID":"dev-a","Status":1},{"UID":"dev-a","Status":2}]}})";
    EXPECT_EQ(text, wire(status));

    OvaroDeviceStatusNotifyMessage back;
    ASSERT_EQ(0, back.parse(text, Poco::JSON::Parser().parse(text).extract<Poco::JSON::Object::Ptr>()));
    EXPECT_EQ(2u, back.m_vecStatus.size());
    kestrow::test::LogCapture log({"MSG"});
    const std::string missing = R"({"Version":"1.0","Cmd":"","Data":{}})";
    EXPECT_EQ(-1103, back.parse(missing, Poco::JSON::Parser().parse(missing).extract<Poco::JSON::Object::Ptr>()));
    EXPECT_EQ("StatusList", missingKeyLogged(log));
}

TEST(OvaroDeviceStatusNotifyTest, TheOtherClassesCarryNoCommandAndNoBody)
{
    // The subscription is the client subscription request unchanged.
    OvaroSubscribeDeviceStatusRequestMessage subscribe;
    subscribe.m_strUserName = "ops";
    subscribe.addSubject(2);
    subscribe.addUID("D-1");
    subscribe.addEvent(1);
    OvaroSubscribeClientRequestMessage client;
    client.m_strUserName = "ops";
    client.addSubject(2);
    client.addUID("D-1");
    client.addEvent(1);
    EXPECT_EQ("subscribe_client_message", subscribe.getCmd());
    EXPECT_EQ(wire(client), wire(subscribe));

    OvaroUnsubscribeDeviceStatusRequestMessage unsubscribe;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":""})", wire(unsubscribe));
    OvaroUnsubscribeDeviceStatusResponseMessage unsubscribed;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"","Code":0})", wire(unsubscribed));
    OvaroSubscribeDeviceStatusResponseMessage subscribed;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"","Code":0})", wire(subscribed));
}
