// "add_device", "modify_device", "del_device", "del_device_notify" and the
// "add_channel_notify" push that shares the add reply's body.
#include "DeviceTestSupport.h"
#include "OvaroAddChannelNotifyMessage.h"
#include "OvaroAddDeviceMessage.h"
#include "OvaroDelDeviceMessage.h"

using namespace device_test;

namespace {

const char* const kPrivilege = R"({"Name":"live","Code":"P1","ID":31})";

std::string channel(int id, const std::string& privileges)
{
    return R"({"Name":"ch","UID":"C-)" + std::to_string(id) +
           R"(","State":1,"Type":2,"ChnAIDetectType":3,"ChnPort":4,"ID":)" + std::to_string(id) +
           R"(,"CapabilityCode":5,"distance_measure_range":1.5,"beam_width":0.25,"ChannelDeviceUid":"D","PrivilegeList":[)" +
           privileges + "]}";
}

std::string device(const std::string& ip, int id, const std::string& channels)
{
    return R"({"Name":"cam","OrgID":7,"UID":"U-)" + std::to_string(id) + R"(","State":1,"Type":2,"AIDetectType":3,"ID":)" +
           std::to_string(id) + R"(,"IP":")" + ip + R"(","CapabilityCode":4,"DeviceProvider":"P","ChannelList":[)" +
           channels + "]}";
}

std::string list(const std::string& devices)
{
    return R"({"List":[)" + devices + "]}";
}

} // namespace

TEST(OvaroAddDeviceTest, ReplyReadsDevicesChannelsAndPrivilegesAndWritesThemBack)
{
    // The first device has two channels, the second one; privileges follow their channel.
    const std::string text = device_test::reply(
        "add_device", list(device("10.0.0.1", 5, channel(50, kPrivilege) + "," + channel(51, "")) + "," +
                           device("10.0.0.2", 6, channel(60, std::string(kPrivilege) + "," + kPrivilege))));
    OvaroAddDeviceResponseMessage reply;
    ASSERT_EQ(0, read(reply, text));
    std::vector<OvaroDevice> devices;
    ASSERT_EQ(2, reply.GetDevice(devices));
    EXPECT_EQ("10.0.0.2", devices[1].get_device_ip());
    EXPECT_EQ(7, devices[1].get_group_id());
    EXPECT_EQ(2, devices[1].get_device_type_id());
    std::vector<OvaroChannel> channels;
    ASSERT_EQ(2, reply.GetChannel(5, channels));
    EXPECT_EQ("C-51", channels[1].get_channel_uid());
    EXPECT_FLOAT_EQ(1.5f, channels[0].get_distance_measure_range());
    EXPECT_EQ(4, channels[0].get_channel_port());
    EXPECT_EQ(1, reply.GetChannel(6, channels));
    std::vector<OvaroChannelPrivilege> privileges;
    EXPECT_EQ(1, reply.GetChannelPrivilege(50, privileges));
    EXPECT_EQ(0, reply.GetChannelPrivilege(51, privileges));
    ASSERT_EQ(2, reply.GetChannelPrivilege(60, privileges));
    EXPECT_EQ("P1", privileges[1].get_channel_privilege_code());
    EXPECT_EQ(text, wire(reply));
}

TEST(OvaroAddDeviceTest, ReplyWritesUnsetValuesAndEmptyLists)
{
    OvaroAddDeviceResponseMessage reply;
    reply.addID("10.0.0.9", -6024);
    EXPECT_EQ(device_test::reply(
                  "add_device",
                  R"({"List":[{"Name":"","OrgID":-99999,"UID":"","State":-99999,"Type":-99999,"AIDetectType":-99999,"ID":-6024,"IP":"10.0.0.9","CapabilityCode":-99999,"DeviceProvider":"","ChannelList":[]}]})"),
              wire(reply));
    OvaroChannel bare;
    bare.set_id(3);
    reply.AddChannel(-6024, bare);
    EXPECT_NE(std::string::npos,
              wire(reply).find(R"("ChannelList":[{"Name":"","UID":"","State":-99999,"Type":-99999,"ChnAIDetectType":-99999,"ChnPort":-99999,"ID":3,"CapabilityCode":-99999,"distance_measure_range":-99999,"beam_width":-99999,"ChannelDeviceUid":"","PrivilegeList":[]}])"));

    OvaroAddDeviceResponseMessage empty;
    EXPECT_EQ(device_test::reply("add_device", R"({"List":[]})"), wire(empty));
}

TEST(OvaroAddDeviceTest, ReplyOptionalKeysStayUnset)
{
    OvaroAddDeviceResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("add_device",
                                                R"({"List":[{"Name":"n","UID":"u","State":1,"Type":2,"OrgID":3,"IP":"i","ID":4,"ChannelList":[]}]})")));
    std::vector<OvaroDevice> devices;
    reply.GetDevice(devices);
    ASSERT_EQ(1u, devices.size());
    EXPECT_EQ(-99999, devices[0].get_ai_detect());
    EXPECT_EQ(-99999, devices[0].get_capability_code());
    EXPECT_EQ("", devices[0].get_device_provider());
}

// Two devices behind one address (a NAT or a recorder with two ports) get
// their own ids: the reply answers in the order of the request.
TEST(OvaroAddDeviceTest, ReplyIsMatchedByPosition)
{
    OvaroAddDeviceResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("add_device", list(device("10.0.0.1", 5, "") + "," +
                                                                    device("10.0.0.1", 6, "") + "," +
                                                                    device("10.0.0.3", -6024, "")))));
    EXPECT_EQ(5, reply.getIDAt(0));
    EXPECT_EQ(6, reply.getIDAt(1));
    EXPECT_EQ(-6024, reply.getIDAt(2));
    EXPECT_EQ(2, reply.getDevTypeAt(2));
    EXPECT_EQ(-1, reply.getIDAt(3));
    EXPECT_EQ(-1, reply.getDevTypeAt(3));
    EXPECT_EQ(3, reply.getCount());
    // By address only the first of the two is found.
    EXPECT_EQ(5, reply.getID("10.0.0.1"));
    EXPECT_EQ(2, reply.getDevType("10.0.0.1"));
    EXPECT_EQ(-1, reply.getID("10.0.0.4"));
    EXPECT_EQ(-1, reply.getDevType("10.0.0.4"));
    OvaroAddDeviceResponseMessage empty;
    EXPECT_EQ(-1, empty.getID("10.0.0.1"));
    EXPECT_EQ(-1, empty.getIDAt(0));
}

TEST(OvaroAddDeviceTest, EntriesWithTheSameIdShareTheirChannels)
{
    OvaroAddDeviceResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("add_device", list(device("10.0.0.1", -1, channel(50, "")) + "," +
                                                                    device("10.0.0.2", -1, channel(51, ""))))));
    std::vector<OvaroDevice> devices;
    EXPECT_EQ(2, reply.GetDevice(devices));
    std::vector<OvaroChannel> channels;
    EXPECT_EQ(2, reply.GetChannel(-1, channels));
}

TEST(OvaroAddDeviceTest, ReplyFailures)
{
    expectMissing<OvaroAddDeviceResponseMessage>(device_test::reply("add_device", "{}"), "List");
    expectMissing<OvaroAddDeviceResponseMessage>(
        device_test::reply("add_device", R"({"List":[{"Name":"n","UID":"u","State":1,"Type":2,"OrgID":3,"ID":4,"ChannelList":[]}]})"),
        "IP");
    expectMissing<OvaroAddDeviceResponseMessage>(
        device_test::reply("add_device", R"({"List":[{"Name":"n","UID":"u","State":1,"Type":2,"OrgID":3,"IP":"i","ID":4}]})"),
        "ChannelList");
    for (const std::string& data : {
             std::string(R"({"List":{}})"),
             std::string(R"({"List":[1]})"),
             list(device("10.0.0.1", 5, "[]")),
             list(device("10.0.0.1", 5, R"({"Name":"ch","UID":"C","State":1,"Type":2,"ID":3,"PrivilegeList":{}})")),
             list(device("10.0.0.1", 5, R"({"Name":"ch","UID":"C","State":"on","Type":2,"ID":3,"PrivilegeList":[]})")),
             list(device("10.0.0.1", 5, channel(50, R"({"Name":"live","Code":"P1","ID":"x"})"))),
             list(device("10.0.0.1", 5, channel(50, "null"))),
         })
        expectRefused<OvaroAddDeviceResponseMessage>(device_test::reply("add_device", data));
    expectRefused<OvaroAddDeviceResponseMessage>(R"({"Version":"1.0","Cmd":"add_device","Code":0,"Data":"x"})");
}

TEST(OvaroAddDeviceTest, RequestsCarryTheDeviceListBody)
{
    OvaroDevice added;
    added.set_device_name("cam");
    OvaroDevice modified = added;
    modified.set_id(12);

    OvaroAddDeviceRequestMessage add;
    add.addDevice(added);
    const std::string addText = wire(add);
    EXPECT_EQ(0u, addText.find(R"({"Version":"1.0","Cmd":"add_device","Data":{"PageInfo":{"Page":-99999,)"));
    EXPECT_EQ(std::string::npos, addText.find(R"("ID")"));

    OvaroModifyDeviceRequestMessage modify;
    modify.addDevice(modified);
    const std::string modifyText = wire(modify);
    EXPECT_EQ(0u, modifyText.find(R"({"Version":"1.0","Cmd":"modify_device","Data":{"PageInfo":)"));
    EXPECT_NE(std::string::npos, modifyText.find(R"("Version":"","ID":12,"OrgID":-99999)"));

    OvaroModifyDeviceRequestMessage back;
    ASSERT_EQ(0, read(back, modifyText));
    EXPECT_EQ(modifyText, wire(back));
    expectMissing<OvaroAddDeviceRequestMessage>(device_test::request("add_device", R"({"TotalOnlineSize":1})"), "PageInfo");
}

TEST(OvaroAddDeviceTest, ModifyReplyCarriesOnlyCode)
{
    OvaroModifyDeviceResponseMessage reply;
    reply.setCode(-6003);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"modify_device","Code":-6003})", wire(reply));
    OvaroDelDeviceResponseMessage del;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"del_device","Code":0})", wire(del));
}

TEST(OvaroDelDeviceTest, RequestAndNoticeCarryTheIdList)
{
    OvaroDelDeviceRequestMessage request;
    request.addID(4);
    request.addID(9);
    EXPECT_EQ(device_test::request("del_device", R"({"List":[4,9]})"), wire(request));
    OvaroDelDeviceNotifyMessage notice;
    EXPECT_EQ(device_test::request("del_device_notify", R"({"List":[]})"), wire(notice));
    ASSERT_EQ(0, read(notice, device_test::request("del_device_notify", R"({"List":[1,2,3]})")));
    std::vector<int> ids;
    EXPECT_EQ(3, notice.getIDList(ids));
    expectMissing<OvaroDelDeviceNotifyMessage>(device_test::request("del_device_notify", "{}"), "List");
}

TEST(OvaroAddChannelNotifyTest, PushHasTheAddReplyBody)
{
    const std::string text = device_test::reply("add_channel_notify", list(device("10.0.0.1", 5, channel(50, kPrivilege))));
    OvaroAddChannelNotifyMessage notice;
    ASSERT_EQ(0, read(notice, text));
    std::vector<OvaroChannel> channels;
    EXPECT_EQ(1, notice.GetChannel(5, channels));
    EXPECT_EQ(text, wire(notice));
    expectMissing<OvaroAddChannelNotifyMessage>(device_test::reply("add_channel_notify", "{}"), "List");
}
