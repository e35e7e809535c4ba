// Every device command through the first registry, as received texts are built.
#include "DeviceTestSupport.h"
#include "OvaroAddChannelNotifyMessage.h"
#include "OvaroDelDeviceMessage.h"
#include "OvaroMessageMap.h"

using namespace device_test;

TEST(DeviceRegistryTest, BuildsTheClassOfEachForm)
{
    struct Case {
        const char* cmd;
        const char* withoutCode;
        const char* withCode;
    } cases[] = {
        {"get_device_info", "OvaroGetDeviceInfoRequestMessage", "OvaroGetDeviceInfoResponseMessage"},
        {"get_device", "OvaroGetDeviceRequestMessage", "OvaroGetDeviceResponseMessage"},
        {"get_device_type", "OvaroGetDeviceTypeRequestMessage", "OvaroGetDeviceTypeResponseMessage"},
        {"add_device", "OvaroAddDeviceRequestMessage", "OvaroAddDeviceResponseMessage"},
        {"modify_device", "OvaroModifyDeviceRequestMessage", "OvaroModifyDeviceResponseMessage"},
        {"del_device", "OvaroDelDeviceRequestMessage", "OvaroDelDeviceResponseMessage"},
        {"del_device_notify", "OvaroDelDeviceNotifyMessage", "OvaroResponseMessage"},
        {"add_channel_notify", "OvaroRequestMessage", "OvaroAddChannelNotifyMessage"},
        {"modify_channel", "OvaroModifyChannelRequestMessage", "OvaroModifyChannelResponseMessage"},
        {"modify_device_name", "OvaroModifyDeviceNameRequestMessage", "OvaroModifyDeviceNameResponseMessage"},
        {"modify_channel_name", "OvaroModifyChannelNameRequestMessage", "OvaroModifyChannelNameResponseMessage"},
        {"start_search_device", "OvaroStartSearchRequestMessage", "OvaroStartSearchResponseMessage"},
        {"stop_search_device", "OvaroStopSearchRequestMessage", "OvaroStopSearchResponseMessage"},
        {"search_device_notify_message", "OvaroSearchDeviceNotifyMessage", "OvaroResponseMessage"},
        {"restart_device", "OvaroRestartDeviceRequestMessage", "OvaroRestartDeviceResponseMessage"},
        {"restore_device", "OvaroRestoreDeviceRequestMessage", "OvaroRestoreDeviceResponseMessage"},
        {"device_online_notify_message", "OvaroDeviceOnlineNotifyMessage", "OvaroResponseMessage"},
        {"subsrcibe_device_change_notify_message", "OvaroSubscribeDeviceChangeNotifyRequestMessage",
         "OvaroSubscribeDeviceChangeNotifyResponseMessage"},
        {"unsubscribe_device_change_notify_message", "OvaroUnsubscribeDeviceChangeNotifyRequestMessage",
         "OvaroUnsubscribeDeviceChangeNotifyResponseMessage"},
        {"device_unregister_server_message_notify", "OvaroDevUnregisterSvrNotifyMessage", "OvaroResponseMessage"},
        {"start_devices_upgrade", "OvaroStartDeviceUpdateRequestMessage", "OvaroStartDeviceUpdateResponseMessage"},
        {"stop_devices_update", "OvaroStopDeviceUpdateRequestMessage", "OvaroStopDeviceUpdateResponseMessage"},
        {"device_update_notify", "OvaroDeviceUpdateNotifyMessage", "OvaroResponseMessage"},
        {"detect_device_update_port", "OvaroDetectDeviceUpdatePortRequestMessage",
         "OvaroDetectDeviceUpdatePortResponseMessage"},
        {"get_device_from_server", "OvaroGetDeviceFromServerRequestMessage", "OvaroGetDeviceFromServerResponseMessage"},
        {"device_to_server_notify", "OvaroRequestMessage", "OvaroDeviceToServerNotifyMessage"},
        {"p2p_device_to_server_notify", "OvaroP2pDeviceToServerNotifyMessage", "OvaroResponseMessage"},
        {"get_p2p_device_from_server", "OvaroGetP2PDeviceFromServerRequestMessage",
         "OvaroGetP2PDeviceFromServerResponseMessage"},
        {"device_connect_test", "OvaroTestDeviceConnectRequestMessage", "OvaroTestDeviceConnectResponseMessage"},
    };
    for (const Case& c : cases) {
        // The bodies are empty: what counts here is the class, not the parse.
        Built request = build(R"({"Version":"1.0","Cmd":")" + std::string(c.cmd) + R"(","Data":{}})");
        EXPECT_EQ(c.withoutCode, request.className()) << c.cmd;
        Built reply = build(R"({"Version":"1.0","Cmd":")" + std::string(c.cmd) + R"(","Code":0,"Data":{}})");
        EXPECT_EQ(c.withCode, reply.className()) << c.cmd;
        ASSERT_TRUE(request.message && reply.message) << c.cmd;
        EXPECT_EQ(c.cmd, request.message->getCmd());
    }
}

TEST(DeviceRegistryTest, TheAnalysisQueryIsNotRegistered)
{
    EXPECT_FALSE(OvaroMessageMap::getInstance().has("get_intelligent_device"));
    Built b = build(R"({"Version":"1.0","Cmd":"get_intelligent_device","Data":{"UID":"U","Type":1}})");
    EXPECT_EQ(-5, b.rc);
    EXPECT_FALSE(b.message);
}

TEST(DeviceRegistryTest, PushesAreReadThroughTheRegistry)
{
    Built deleted = build(R"({"Version":"1.0","Cmd":"del_device_notify","Data":{"List":[4,5]}})");
    ASSERT_EQ(0, deleted.rc);
    std::vector<int> ids;
    EXPECT_EQ(2, static_cast<OvaroDelDeviceNotifyMessage*>(deleted.message.get())->getIDList(ids));

    const std::string data =
        R"({"List":[{"Name":"cam","OrgID":7,"UID":"U","State":1,"Type":2,"ID":5,"IP":"i","ChannelList":[{"Name":"c","UID":"C","State":1,"Type":2,"ID":50,"PrivilegeList":[{"Name":"live","Code":"P","ID":1}]}]}]})";
    Built channels = build(device_test::reply("add_channel_notify", data));
    ASSERT_EQ(0, channels.rc);
    auto* notice = dynamic_cast<OvaroAddChannelNotifyMessage*>(channels.message.get());
    ASSERT_NE(nullptr, notice);
    std::vector<OvaroChannelPrivilege> privileges;
    EXPECT_EQ(1, notice->GetChannelPrivilege(50, privileges));

    // A body that fails its parse still hands over the object.
    Built broken = build(device_test::reply("add_device", "{}"));
    EXPECT_EQ(-1103, broken.rc);
    EXPECT_EQ("OvaroAddDeviceResponseMessage", broken.className());
}

// The server decides whether these pushes carry "Code"; one without it is
// built as a bare request whose body is dropped, and that must show in the log.
TEST(DeviceRegistryTest, APushBuiltBareIsLoggedAsAWarning)
{
    for (const char* cmd : {"add_channel_notify", "device_to_server_notify"}) {
        kestrow::test::LogCapture log({"MSG"});
        Built bare = build(device_test::request(cmd, R"({"List":[],"DeviceList":[],"Action":1})"));
        EXPECT_EQ(0, bare.rc);
        EXPECT_EQ("OvaroRequestMessage", bare.className());
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(1u, lines.size()) << cmd;
        EXPECT_EQ(std::string("MSG:4:[OvaroMessageMap::find] push cmd=") + cmd +
                      " request=1 built as OvaroRequestMessage; its body is not read",
                  lines[0]);
    }
    // The notice form, and other bare replies, log nothing.
    kestrow::test::LogCapture quiet({"MSG"});
    build(device_test::reply("add_channel_notify", R"({"List":[]})"));
    build(device_test::reply("device_online_notify_message", R"({"List":[]})"));
    EXPECT_TRUE(quiet.lines().empty());
}
