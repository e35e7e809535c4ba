#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroGetRoleChannelMessage.h"
#include "OvaroPrivilegeDeviceList.h"

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

const char* kUnsetPage = R"({"Page":-99999,"Pages":-99999,"PageSize":-99999,"SelfSize":-99999,"TotalSize":-99999})";

// One device (id 9) with one channel (id 90) holding privileges 1 and 2.
std::string oneDeviceList()
{
    OvaroDeviceChannelPrivilege holder;
    OvaroDevice device;
    device.set_id(9);
    device.set_device_name("nvr");
    holder.AddDevice(device);
    OvaroChannel channel;
    channel.set_id(90);
    channel.set_device_id(9);
    channel.set_channel_name("door");
    holder.AddChannel(9, channel);
    for (int id : {1, 2}) {
        OvaroChannelPrivilege p;
        p.set_id(id);
        holder.AddChannelPrivilege(90, p);
    }
    return ovaro::login::encodePrivilegeDeviceList(holder);
}

// The writer escapes "/" as "\/".
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '/' ? std::string("\\/") : std::string(1, c);
    return out;
}

std::string replyText(const std::string& cmd, const std::string& list, const std::string& page)
{
    return reply(cmd, R"({"PUList":")" + escaped(list) + R"(","PageInfo":)" + page + "}");
}

} // namespace

TEST(OvaroGetRoleChannelMessage, RequestWireTexts)
{
    OvaroGetRoleChannelRequestMessage role;
    EXPECT_EQ(request("get_role_channel",
                      R"({"QueryInfo":{"ID":-99999,"OrgID":-99999,"QueryType":0},"PageInfo":{"Page":-99999,"PageSize":-99999}})"),
              wire(role));
    OvaroGetUserChannelRequestMessage user;
    user.setID(5);
    user.setQueryType(1);
    user.setPage(2);
    user.setPageSize(100);
    const std::string text =
        request("get_user_channel", R"({"QueryInfo":{"ID":5,"OrgID":-99999,"QueryType":1},"PageInfo":{"Page":2,"PageSize":100}})");
    EXPECT_EQ(text, wire(user));

    OvaroGetUserChannelRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ(5, read.getID());
    EXPECT_EQ(1, read.getQueryType());
    EXPECT_EQ(2, read.getPage());
    EXPECT_EQ(text, wire(read));

    // QueryType is optional and keeps its 0.
    OvaroGetRoleChannelRequestMessage noType;
    ASSERT_EQ(0, OvaroMessage::toObject(
                     request("get_role_channel", R"({"QueryInfo":{"ID":1,"OrgID":2},"PageInfo":{"Page":1,"PageSize":9}})"),
                     noType, false));
    EXPECT_EQ(0, noType.getQueryType());
    EXPECT_EQ(2, noType.getOrgID());
}

TEST(OvaroGetRoleChannelMessage, RequestMissingKeys)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Version":"1.0","Cmd":"get_role_channel"})", "Data"},
        {request("get_role_channel", R"({"PageInfo":{"Page":1,"PageSize":1}})"), "QueryInfo"},
        {request("get_role_channel", R"({"QueryInfo":7,"PageInfo":{"Page":1,"PageSize":1}})"), "QueryInfo"},
        {request("get_role_channel", R"({"QueryInfo":{"ID":1,"OrgID":1},"PageInfo":[]})"), "PageInfo"},
        {request("get_role_channel", R"({"QueryInfo":{"OrgID":1},"PageInfo":{"Page":1,"PageSize":1}})"), "ID"},
        {request("get_role_channel", R"({"QueryInfo":{"ID":1},"PageInfo":{"Page":1,"PageSize":1}})"), "OrgID"},
        {request("get_role_channel", R"({"QueryInfo":{"ID":1,"OrgID":1}})"), "PageInfo"},
        {request("get_role_channel", R"({"QueryInfo":{"ID":1,"OrgID":1},"PageInfo":{"PageSize":1}})"), "Page"},
        {request("get_role_channel", R"({"QueryInfo":{"ID":1,"OrgID":1},"PageInfo":{"Page":1,"PageSize":null}})"), "PageSize"},
    };
    for (const auto& [text, key] : cases) {
        LogCapture log({"MSG"});
        OvaroGetRoleChannelRequestMessage m;
        EXPECT_EQ(-1103, OvaroMessage::toObject(text, m, false)) << text;
        EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY " + key + " miss match!")) << text;
        EXPECT_EQ(-99999, m.getID()) << text;
    }
}

TEST(OvaroGetRoleChannelMessage, ReplyWireTexts)
{
    OvaroGetRoleChannelResponseMessage fresh;
    EXPECT_EQ(replyText("get_role_channel", "", kUnsetPage), wire(fresh));

    const std::string list = oneDeviceList();
    const std::string page = R"({"Page":1,"Pages":3,"PageSize":100,"SelfSize":1,"TotalSize":201})";
    const std::string text = replyText("get_user_channel", list, page);
    OvaroGetUserChannelResponseMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ(3, read.getPages());
    EXPECT_EQ(201, read.getTotalSize());
    ASSERT_EQ(1u, read.m_vecDevice.size());
    EXPECT_EQ(text, wire(read));

    // A second page appends behind the first.
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ(2u, read.m_vecDevice.size());
}

TEST(OvaroGetRoleChannelMessage, ReplyFailures)
{
    {
        LogCapture log({"MSG"});
        OvaroGetRoleChannelResponseMessage m;
        EXPECT_EQ(-1103, OvaroMessage::toObject(
                             replyText("get_role_channel", oneDeviceList(),
                                       R"({"Page":1,"Pages":3,"PageSize":100,"SelfSize":1})"),
                             m, false));
        EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY TotalSize miss match!"));
        EXPECT_EQ(-99999, m.getPage());
        EXPECT_TRUE(m.m_vecDevice.empty());
        EXPECT_EQ(-1103, OvaroMessage::toObject(reply("get_role_channel", R"({"PageInfo":{}})"), m, false));
        EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY PUList miss match!"));
    }
    // A list that does not decode fails the reply with its paging stored.
    for (const std::string& list : {std::string("/w=="), oneDeviceList().substr(0, 10)}) {
        LogCapture log({"TQP"});
        OvaroGetRoleChannelResponseMessage m;
        EXPECT_EQ(-1, OvaroMessage::toObject(
                          replyText("get_role_channel", list, R"({"Page":1,"Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1})"),
                          m, false));
        EXPECT_TRUE(log.contains("TQP", "OvaroGetRoleChannelResponseMessage::parse failed!"));
        EXPECT_EQ(1, m.getPage());
        EXPECT_TRUE(m.m_vecDevice.empty());
    }
    // Wrong kinds give a code, never an exception.
    const std::string wrong[] = {
        reply("get_role_channel", R"({"PUList":"","PageInfo":[]})"),
        reply("get_role_channel", R"({"PUList":{},"PageInfo":{"Page":1,"Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1}})"),
        reply("get_role_channel", R"({"PUList":"","PageInfo":{"Page":"x","Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1}})"),
        reply("get_role_channel", R"(7)"),
    };
    for (const std::string& text : wrong) {
        OvaroGetRoleChannelResponseMessage m;
        EXPECT_GT(0, OvaroMessage::toObject(text, m, false)) << text;
    }
}

TEST(OvaroGetRoleChannelMessage, HolderAssignmentKeepsPagingAndCode)
{
    OvaroGetUserChannelResponseMessage m;
    m.setPage(4);
    m.setCode(-7);
    OvaroDeviceChannelPrivilege holder;
    holder.AddDevice(OvaroDevice());
    m = holder;
    EXPECT_EQ(1u, m.m_vecDevice.size());
    EXPECT_EQ(4, m.getPage());
    EXPECT_EQ(-7, m.getCode());
    m = static_cast<OvaroDeviceChannelPrivilege&>(m); // its own holder: nothing happens
    EXPECT_EQ(1u, m.m_vecDevice.size());
    OvaroGetUserChannelResponseMessage copy(m);
    EXPECT_EQ("get_user_channel", copy.getCmd());
    EXPECT_EQ(1u, copy.m_vecDevice.size());
}

TEST(OvaroGetRoleChannelMessage, PlainJsonRendering)
{
    std::string text = "unchanged";
    OvaroGetRoleChannelResponseMessage fresh;
    fresh.convertProtobufToJson(text);
    EXPECT_EQ(reply("get_role_channel", std::string(R"({"PUList":[],"PageInfo":)") + kUnsetPage + "}"), text);

    OvaroGetUserChannelResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(
                     replyText("get_user_channel", oneDeviceList(), R"({"Page":1,"Pages":1,"PageSize":100,"SelfSize":1,"TotalSize":1})"),
                     m, false));
    // A twin of device 9 renders the same channel list.
    OvaroDevice twin;
    twin.set_id(9);
    m.AddDevice(twin);
    OvaroDevice alone;
    alone.set_id(11);
    m.AddDevice(alone);
    m.convertProtobufToJson(text);
    const std::string channel =
        R"({"ID":90,"Name":"door","UID":"","State":-99999,"Type":-99999,"DeviceID":9,"MapId":-99999,"Position":"","Point1":"","Point2":"",)"
        R"("PrivilegeList":[{"Name":"","Code":"","ID":1,"Note":""},{"Name":"","Code":"","ID":2,"Note":""}]})";
    const std::string nvr = R"({"ID":9,"Name":"nvr","OrgID":-99999,"UID":"","State":-99999,"Type":-99999,"IP":"","Port":-99999,)"
                            R"("Authname":"","Authpassword":"","ChannelList":[)" + channel + "]}";
    const std::string twinText = R"({"ID":9,"Name":"","OrgID":-99999,"UID":"","State":-99999,"Type":-99999,"IP":"","Port":-99999,)"
                                 R"("Authname":"","Authpassword":"","ChannelList":[)" + channel + "]}";
    const std::string aloneText = R"({"ID":11,"Name":"","OrgID":-99999,"UID":"","State":-99999,"Type":-99999,"IP":"","Port":-99999,)"
                                  R"("Authname":"","Authpassword":"","ChannelList":[]})";
    EXPECT_EQ(reply("get_user_channel", "{\"PUList\":[" + nvr + "," + twinText + "," + aloneText +
                                            R"(],"PageInfo":{"Page":1,"Pages":1,"PageSize":100,"SelfSize":1,"TotalSize":1}})"),
              text);
}
