// "restart_device" and "restore_device".
#include "DeviceTestSupport.h"
#include "OvaroRestartDeviceMessage.h"
#include "OvaroRestoreDeviceMessage.h"

using namespace device_test;

TEST(OvaroRestartDeviceTest, RequestsWriteTheirEntries)
{
    OvaroRestartDeviceRequestMessage empty;
    EXPECT_EQ(device_test::request("restart_device", R"({"PUList":[]})"), wire(empty));

    OvaroRestartDeviceRequestMessage restart;
    ST_MsgChannelUidInfo info;
    info.strCMUID = "1";
    info.nDeviceID = 5;
    restart.addDeviceInfo(std::move(info));
    ST_MsgChannelUidInfo second;
    second.strChannelUID = "C";
    restart.addDeviceInfo(second);
    const std::string restartText = device_test::request(
        "restart_device", R"({"PUList":[{"CMUID":"1","DMID":5,"ChannelUID":""},{"CMUID":"","DMID":-99999,"ChannelUID":"C"}]})");
    EXPECT_EQ(restartText, wire(restart));
    OvaroRestartDeviceRequestMessage restartBack;
    ASSERT_EQ(0, read(restartBack, restartText));
    EXPECT_EQ(restartText, wire(restartBack));

    OvaroRestoreDeviceRequestMessage restore;
    OvaroRestoreDevicePU entry;
    entry.strCMUID = "2";
    entry.nDeviceID = 6;
    entry.strChannelUID = "C6";
    restore.add(entry);
    entry.bReserveIP = true;
    restore.add(entry);
    const std::string restoreText = device_test::request(
        "restore_device",
        R"({"PUList":[{"CMUID":"2","DMID":6,"ChannelUID":"C6","ReserveIP":false},{"CMUID":"2","DMID":6,"ChannelUID":"C6","ReserveIP":true}]})");
    EXPECT_EQ(restoreText, wire(restore));
    OvaroRestoreDeviceRequestMessage restoreBack;
    ASSERT_EQ(0, read(restoreBack, restoreText));
    ASSERT_EQ(2u, restoreBack.m_vecDevice.size());
    EXPECT_TRUE(restoreBack.m_vecDevice[1].bReserveIP);
    EXPECT_EQ(restoreText, wire(restoreBack));
}

TEST(OvaroRestartDeviceTest, CmuIdIsTextAlsoWhenSentAsANumber)
{
    OvaroRestartDeviceRequestMessage request;
    ASSERT_EQ(0, read(request, device_test::request("restart_device", R"({"PUList":[{"CMUID":12,"DMID":5,"ChannelUID":"C"}]})")));
    EXPECT_EQ("12", request.m_vecDevice.at(0).strCMUID);
}

TEST(OvaroRestartDeviceTest, RepliesUseUid)
{
    const std::string data = R"({"ResultList":[{"Uid":"U-1","State":0},{"Uid":"","State":-99999}]})";
    OvaroRestartDeviceResponseMessage restart;
    ST_MSGDevUpdateRsp ok;
    ok.strUID = "U-1";
    ok.nState = 0;
    restart.add(ok);
    restart.add(ST_MSGDevUpdateRsp());
    EXPECT_EQ(device_test::reply("restart_device", data), wire(restart));

    OvaroRestoreDeviceResponseMessage restore;
    ASSERT_EQ(0, read(restore, device_test::reply("restore_device", data)));
    ASSERT_EQ(2u, restore.m_vecResult.size());
    EXPECT_EQ("U-1", restore.m_vecResult[0].strUID);
    EXPECT_EQ(device_test::reply("restore_device", data), wire(restore));

    OvaroRestoreDeviceResponseMessage empty;
    EXPECT_EQ(0, read(empty, device_test::reply("restore_device", R"({"ResultList":[]})")));
    EXPECT_TRUE(empty.m_vecResult.empty());
}

TEST(OvaroRestartDeviceTest, MissingKeys)
{
    OvaroRestartDeviceRequestMessage request;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(request, device_test::request("restart_device",
                                                        R"({"PUList":[{"CMUID":"1","DMID":5,"ChannelUID":"C"},{"CMUID":"1","ChannelUID":"C"}]})")));
    EXPECT_EQ("DMID", missingKeyLogged(log));
    EXPECT_EQ(1u, request.m_vecDevice.size());

    expectMissing<OvaroRestartDeviceRequestMessage>(device_test::request("restart_device", "{}"), "PUList");
    expectMissing<OvaroRestoreDeviceRequestMessage>(
        device_test::request("restore_device", R"({"PUList":[{"CMUID":"1","DMID":5,"ChannelUID":"C"}]})"), "ReserveIP");
    expectMissing<OvaroRestartDeviceResponseMessage>(device_test::reply("restart_device", "{}"), "ResultList");
    expectMissing<OvaroRestoreDeviceResponseMessage>(device_test::reply("restore_device", R"({"ResultList":[{"State":0}]})"),
                                                     "Uid");
    expectRefused<OvaroRestoreDeviceRequestMessage>(
        device_test::request("restore_device", R"({"PUList":[{"CMUID":"1","DMID":5,"ChannelUID":"C","ReserveIP":"yes"}]})"));
    expectRefused<OvaroRestartDeviceResponseMessage>(device_test::reply("restart_device", R"({"ResultList":{}})"));
    expectRefused<OvaroRestartDeviceRequestMessage>(R"({"Version":"1.0","Cmd":"restart_device","Data":null})");
}
