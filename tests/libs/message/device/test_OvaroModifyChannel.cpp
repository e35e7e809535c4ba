// "modify_channel", "modify_device_name" and "modify_channel_name".
#include "DeviceTestSupport.h"
#include "OvaroModifyChannelMessage.h"
#include "OvaroModifyChannelNameMessage.h"
#include "OvaroModifyDeviceNameMessage.h"

using namespace device_test;

TEST(OvaroModifyChannelTest, RequestsWriteEveryKeyInOrder)
{
    OvaroModifyChannelRequestMessage fresh;
    EXPECT_EQ(device_test::request("modify_channel",
                                   R"({"ID":-99999,"Name":"","MapID":-99999,"Position":"","Point1":"","Point2":"","Site":""})"),
              wire(fresh));

    OvaroModifyChannelRequestMessage placed;
    placed.m_nID = 3;
    placed.m_strName = "door";
    placed.m_nMapID = 8;
    placed.m_strPosition = "10,20";
    placed.m_strPoint1 = "1,2";
    placed.m_strPoint2 = "3,4";
    placed.m_strSite = "hall";
    const std::string text = device_test::request(
        "modify_channel", R"({"ID":3,"Name":"door","MapID":8,"Position":"10,20","Point1":"1,2","Point2":"3,4","Site":"hall"})");
    EXPECT_EQ(text, wire(placed));
    OvaroModifyChannelRequestMessage back;
    ASSERT_EQ(0, read(back, text));
    EXPECT_EQ(text, wire(back));

    OvaroModifyDeviceNameRequestMessage device;
    device.m_nDMID = 7;
    device.m_strDeviceName = "gate";
    EXPECT_EQ(device_test::request("modify_device_name", R"({"DMID":7,"DeviceName":"gate"})"), wire(device));
    OvaroModifyChannelNameRequestMessage channel;
    channel.m_nChannelDMID = 9;
    channel.m_strChannelName = "lobby";
    const std::string channelText = device_test::request("modify_channel_name", R"({"ChannelDMID":9,"ChannelName":"lobby"})");
    EXPECT_EQ(channelText, wire(channel));
    OvaroModifyChannelNameRequestMessage channelBack;
    ASSERT_EQ(0, read(channelBack, channelText));
    EXPECT_EQ(9, channelBack.m_nChannelDMID);
    EXPECT_EQ("lobby", channelBack.m_strChannelName);

    OvaroModifyChannelResponseMessage reply;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"modify_channel","Code":0})", wire(reply));
}

TEST(OvaroModifyChannelTest, AMissingKeyChangesNoField)
{
    OvaroModifyChannelRequestMessage request;
    request.m_nID = 1;
    request.m_strName = "before";
    request.m_nMapID = 2;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(request, device_test::request(
                                       "modify_channel",
                                       R"({"ID":3,"Name":"door","MapID":8,"Position":"","Point1":"","Point2":""})")));
    EXPECT_EQ("Site", missingKeyLogged(log));
    EXPECT_EQ(1, request.m_nID);
    EXPECT_EQ("before", request.m_strName);
    EXPECT_EQ(2, request.m_nMapID);

    expectMissing<OvaroModifyChannelRequestMessage>(
        device_test::request("modify_channel", R"({"MapID":8,"Position":"","Point1":"","Point2":"","Site":""})"), "ID");
    expectMissing<OvaroModifyDeviceNameRequestMessage>(device_test::request("modify_device_name", R"({"DMID":7})"),
                                                       "DeviceName");
    expectMissing<OvaroModifyChannelNameRequestMessage>(
        device_test::request("modify_channel_name", R"({"ChannelName":"x"})"), "ChannelDMID");
}

TEST(OvaroModifyChannelTest, WrongTypesAreRefused)
{
    expectRefused<OvaroModifyDeviceNameRequestMessage>(
        device_test::request("modify_device_name", R"({"DMID":"seven","DeviceName":"gate"})"));
    expectRefused<OvaroModifyChannelNameRequestMessage>(device_test::request("modify_channel_name", "[]"));
    expectRefused<OvaroModifyChannelRequestMessage>(R"({"Version":"1.0","Cmd":"modify_channel"})");
    expectRefused<OvaroModifyChannelRequestMessage>(device_test::request(
        "modify_channel", R"({"ID":3,"Name":{},"MapID":8,"Position":"","Point1":"","Point2":"","Site":""})"));
}
