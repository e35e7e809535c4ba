// Firmware upgrade and upgrade port detection.
#include "DeviceTestSupport.h"
#include "OvaroDetectDeviceUpdatePortMessage.h"
#include "OvaroDeviceUpdateNotifyMessage.h"
#include "OvaroStartDeviceUpdateMessage.h"
#include "OvaroStopDeviceUpdateMessage.h"

using namespace device_test;

TEST(OvaroDeviceUpgradeTest, RequestsWriteTheirDevices)
{
    OvaroStartDeviceUpdateRequestMessage fresh;
    EXPECT_EQ(device_test::request("start_devices_upgrade", R"({"UpdateFilePath":"","DeviceUidList":[]})"), wire(fresh));

    ST_MSGDeviceUID device;
    device.strDeviceUID = "U-1";
    device.nDeviceID = 12;
    OvaroStartDeviceUpdateRequestMessage start;
    start.m_strUpdateFilePath = "DeviceUpgrade/fw.bin";
    start.addDeviceUid(device);
    start.addDeviceUid(ST_MSGDeviceUID());
    const std::string startText = device_test::request(
        "start_devices_upgrade",
        // The writer escapes "/" as "\/".
        R"({"UpdateFilePath":"DeviceUpgrade\/fw.bin","DeviceUidList":[{"DeviceUid":"U-1","DMID":12},{"DeviceUid":"","DMID":-99999}]})");
    EXPECT_EQ(startText, wire(start));
    OvaroStartDeviceUpdateRequestMessage startBack;
    ASSERT_EQ(0, read(startBack, startText));
    EXPECT_EQ(startText, wire(startBack));

    OvaroStopDeviceUpdateRequestMessage stop;
    stop.addDeviceUid(device);
    const std::string stopText = device_test::request("stop_devices_update", R"({"DeviceUidList":[{"DeviceUid":"U-1","DMID":12}]})");
    EXPECT_EQ(stopText, wire(stop));
    OvaroStopDeviceUpdateRequestMessage stopBack;
    ASSERT_EQ(0, read(stopBack, stopText));
    EXPECT_EQ(12, stopBack.m_vecDevice.at(0).nDeviceID);
}

TEST(OvaroDeviceUpgradeTest, RepliesAndPushUseDeviceUid)
{
    const std::string results = R"({"ResultList":[{"DeviceUid":"U-1","State":-6021},{"DeviceUid":"","State":-99999}]})";
    OvaroStartDeviceUpdateResponseMessage start;
    ST_MSGDevUpdateRsp refused;
    refused.strUID = "U-1";
    refused.nState = -6021;
    start.addUpdateRsp(refused);
    start.addUpdateRsp(ST_MSGDevUpdateRsp());
    EXPECT_EQ(device_test::reply("start_devices_upgrade", results), wire(start));
    OvaroStopDeviceUpdateResponseMessage stop;
    ASSERT_EQ(0, read(stop, device_test::reply("stop_devices_update", results)));
    EXPECT_EQ(-6021, stop.m_vecResult.at(0).nState);
    EXPECT_EQ(device_test::reply("stop_devices_update", results), wire(stop));

    OvaroDeviceUpdateNotifyMessage push;
    ST_MSGDevUpdateProgress progress;
    progress.strDeviceUID = "U-1";
    push.addUpdateProgress(progress);
    const std::string pushText = device_test::request("device_update_notify", R"({"DeviceUidList":[{"DeviceUid":"U-1","UpdateState":-1}]})");
    EXPECT_EQ(pushText, wire(push));
    OvaroDeviceUpdateNotifyMessage pushBack;
    ASSERT_EQ(0, read(pushBack, device_test::request("device_update_notify", R"({"DeviceUidList":[{"UpdateState":4,"DeviceUid":"U-1"}]})")));
    EXPECT_EQ(4, pushBack.m_vecProgress.at(0).nUpdateState);
    OvaroDeviceUpdateNotifyMessage empty;
    EXPECT_EQ(0, read(empty, device_test::request("device_update_notify", R"({"DeviceUidList":[]})")));
}

TEST(OvaroDeviceUpgradeTest, MissingKeys)
{
    OvaroStartDeviceUpdateRequestMessage start;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(start, device_test::request(
                                     "start_devices_upgrade",
                                     R"({"UpdateFilePath":"DeviceUpgrade/fw.bin","DeviceUidList":[{"DeviceUid":"A","DMID":1},{"DeviceUid":"B"}]})")));
    EXPECT_EQ("DMID", missingKeyLogged(log));
    EXPECT_EQ("DeviceUpgrade/fw.bin", start.m_strUpdateFilePath);
    EXPECT_EQ(1u, start.m_vecDevice.size());

    // Without the path no device is read.
    OvaroStartDeviceUpdateRequestMessage noPath;
    EXPECT_EQ(-1103, read(noPath, device_test::request("start_devices_upgrade", R"({"DeviceUidList":[{"DeviceUid":"A","DMID":1}]})")));
    EXPECT_TRUE(noPath.m_vecDevice.empty());

    expectMissing<OvaroStartDeviceUpdateRequestMessage>(
        device_test::request("start_devices_upgrade", R"({"UpdateFilePath":"p"})"), "DeviceUidList");
    expectMissing<OvaroStopDeviceUpdateRequestMessage>(device_test::request("stop_devices_update", "{}"), "DeviceUidList");
    expectMissing<OvaroStartDeviceUpdateResponseMessage>(
        device_test::reply("start_devices_upgrade", R"({"ResultList":[{"DeviceUid":"A"}]})"), "State");
    expectMissing<OvaroDeviceUpdateNotifyMessage>(device_test::request("device_update_notify", "{}"), "DeviceUidList");
    expectRefused<OvaroDeviceUpdateNotifyMessage>(device_test::request("device_update_notify", R"({"DeviceUidList":[{"DeviceUid":"A"}]})"));
    expectRefused<OvaroDeviceUpdateNotifyMessage>(device_test::request("device_update_notify", R"({"DeviceUidList":5})"));
    expectRefused<OvaroStopDeviceUpdateResponseMessage>(
        device_test::reply("stop_devices_update", R"({"ResultList":[{"DeviceUid":"A","State":"done"}]})"));
}

TEST(OvaroDetectDeviceUpdatePortTest, WritesAndReads)
{
    OvaroDetectDeviceUpdatePortRequestMessage request;
    ST_MSGDevDetectPort device;
    device.strCMUID = "1";
    device.strDeviceUID = "U-1";
    device.nDeviceID = 12;
    request.addDeviceUidInfo(device);
    const std::string text = device_test::request(
        "detect_device_update_port",
        R"({"DeviceUidDetectPortList":[{"CMUID":"1","DeviceUid":"U-1","DMID":12,"IP":"","Port":-99999,"DeviceType":-99999}]})");
    EXPECT_EQ(text, wire(request));
    OvaroDetectDeviceUpdatePortRequestMessage back;
    ASSERT_EQ(0, read(back, text));
    EXPECT_EQ(text, wire(back));

    OvaroDetectDeviceUpdatePortResponseMessage reply;
    ST_MSGDevDetectPortRsp closed;
    closed.strDeviceUID = "U-1";
    reply.add(closed);
    const std::string replyText = device_test::reply("detect_device_update_port", R"({"ResultList":[{"DeviceUid":"U-1","PortOpen":false}]})");
    EXPECT_EQ(replyText, wire(reply));
    OvaroDetectDeviceUpdatePortResponseMessage open;
    ASSERT_EQ(0, read(open, device_test::reply("detect_device_update_port", R"({"ResultList":[{"DeviceUid":"U-1","PortOpen":true}]})")));
    EXPECT_TRUE(open.m_vecResult.at(0).bPortOpen);
    OvaroDetectDeviceUpdatePortResponseMessage empty;
    EXPECT_EQ(0, read(empty, device_test::reply("detect_device_update_port", R"({"ResultList":[]})")));
}

TEST(OvaroDetectDeviceUpdatePortTest, MissingKeys)
{
    expectMissing<OvaroDetectDeviceUpdatePortRequestMessage>(
        device_test::request("detect_device_update_port",
                             R"({"DeviceUidDetectPortList":[{"CMUID":"1","DeviceUid":"U","DMID":1,"IP":"","Port":1}]})"),
        "DeviceType");
    expectMissing<OvaroDetectDeviceUpdatePortRequestMessage>(
        device_test::request("detect_device_update_port",
                             R"({"DeviceUidDetectPortList":[{"CMUID":"1","DeviceUid":"U","DMID":1,"DeviceType":1}]})"),
        "IP");
    expectMissing<OvaroDetectDeviceUpdatePortResponseMessage>(device_test::reply("detect_device_update_port", "{}"), "ResultList");
    expectRefused<OvaroDetectDeviceUpdatePortResponseMessage>(
        device_test::reply("detect_device_update_port", R"({"ResultList":[{"DeviceUid":"U","PortOpen":"open"}]})"));
    expectRefused<OvaroDetectDeviceUpdatePortResponseMessage>(
        device_test::reply("detect_device_update_port", R"({"ResultList":[{"PortOpen":true}]})"));
}
