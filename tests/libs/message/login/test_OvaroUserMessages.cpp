#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroAddUserRequestMessage.h"
#include "OvaroGetUserMessage.h"
#include "OvaroModifyUserPasswordRequestMessage.h"
#include "OvaroModifyUserRequestMessage.h"

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

struct MissingKey {
    std::string text;
    std::string key;
};

template <class Message>
void expectMissing(const MissingKey& c, Message& m)
{
    LogCapture log({"MSG"});
    EXPECT_EQ(-1103, OvaroMessage::toObject(c.text, m, false)) << c.text;
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY " + c.key + " miss match!")) << c.text;
}

const std::string kUserReply = reply("get_user",
    R"({"PageInfo":{"Page":1,"Pages":1,"PageSize":50,"SelfSize":2,"TotalSize":2},"UserList":[)"
    R"({"Name":"YWRt","Pwd":"cHc=","Note":"n","OrgID":3,"LevelID":1,"ID":8,"RoleID":4,"AuthenticationType":1,"PlaybackLimitTime":2.5,)"
    R"("MenuPrivilegeList":[{"Name":"Live","Code":"M1","ID":5,"Note":"","MenuClass":1,"MenuDefaultType":2,"MenuDefaultOrder":3,"MenuCustomType":1,"MenuCustomOrder":9,)"
    R"("ChannelPrivilegeList":[{"Name":"view","Code":"C1","ID":1,"Note":""},{"Name":"ptz","Code":"C2","ID":2,"Note":""}]},)"
    R"({"Name":"Live","Code":"M1","ID":5,"Note":"","MenuClass":1,"MenuDefaultType":2,"MenuDefaultOrder":3,"MenuCustomType":1,"MenuCustomOrder":9,)"
    R"("ChannelPrivilegeList":[]}]},)"
    R"({"Name":"b","Pwd":"","Note":"","OrgID":3,"LevelID":1,"ID":9,"RoleID":4,"AuthenticationType":0,"PlaybackLimitTime":-99999,)"
    R"("MenuPrivilegeList":[{"Name":"Live","Code":"M1","ID":5,"Note":"","MenuClass":1,"MenuDefaultType":2,"MenuDefaultOrder":3,"MenuCustomType":2,"MenuCustomOrder":1,)"
    R"("ChannelPrivilegeList":[{"Name":"ptz","Code":"C2","ID":2,"Note":""},{"Name":"rec","Code":"C3","ID":3,"Note":""}]}]}]})");

} // namespace

TEST(OvaroGetUserMessage, RequestWireTexts)
{
    OvaroGetUserRequestMessage fresh;
    const std::string unset = request("get_user",
        R"({"QueryInfo":{"UserName":"","UserID":-99999,"QueryType":-99999,"OrgID":-99999,"RoleID":-99999},"PageInfo":{"Page":-99999,"PageSize":-99999}})");
    EXPECT_EQ(unset, wire(fresh));
    OvaroGetUserRequestMessage back;
    ASSERT_EQ(0, OvaroMessage::toObject(unset, back, false));
    EXPECT_EQ(unset, wire(back));

    const std::string text = request("get_user",
        R"({"QueryInfo":{"UserName":"x","UserID":8,"QueryType":1,"OrgID":3,"RoleID":4},"PageInfo":{"Page":1,"PageSize":50}})");
    OvaroGetUserRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ("x", read.m_strUserName);
    EXPECT_EQ(3, read.m_nOrgID);
    EXPECT_EQ(50, read.m_nPageSize);
    EXPECT_EQ(text, wire(read));

    const MissingKey missing[] = {
        {request("get_user", R"({"PageInfo":{"Page":1,"PageSize":1}})"), "QueryInfo"},
        {request("get_user", R"({"QueryInfo":{}})"), "PageInfo"},
        {request("get_user", R"({"QueryInfo":{"UserName":"","UserID":1,"QueryType":1,"OrgID":1},"PageInfo":{"Page":1,"PageSize":1}})"), "RoleID"},
        {request("get_user", R"({"QueryInfo":{"UserName":"","UserID":1,"QueryType":1,"OrgID":1,"RoleID":1},"PageInfo":{"Page":1}})"), "PageSize"},
    };
    for (const MissingKey& c : missing) {
        OvaroGetUserRequestMessage m;
        expectMissing(c, m);
        EXPECT_EQ(-99999, m.m_nUserID);
    }
}

TEST(OvaroGetUserMessage, ReplyReadsAndWritesBack)
{
    OvaroGetUserResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(kUserReply, m, false));
    std::vector<OvaroUser> users;
    ASSERT_EQ(2, m.getUser(users));
    EXPECT_EQ("YWRt", users[0].get_user_name());
    EXPECT_EQ(3, users[0].get_group_id());
    EXPECT_EQ(1, users[0].get_authentication_type());
    EXPECT_FLOAT_EQ(2.5f, users[0].get_playback_limit_time());

    std::vector<ST_MSGUserMenuPrivilege> menus;
    ASSERT_EQ(0, m.getMenuPrivilege(8, menus));
    ASSERT_EQ(2u, menus.size()); // the same menu listed twice stands twice
    EXPECT_EQ("Live", menus[0].menuPrivilege.get_menu_privilege_name());
    EXPECT_EQ(2, menus[0].menuPrivilege.get_menu_privilege_type());
    EXPECT_EQ(9, menus[0].userMenuPrivilege.get_menu_privilege_order());
    EXPECT_EQ(-99999, menus[0].userMenuPrivilege.get_menu_privilege_id());

    // Both users' channel privileges of menu 5 merge into one list.
    std::vector<OvaroChannelPrivilege> channels;
    ASSERT_EQ(0, m.getChannelPrivilege(5, channels));
    ASSERT_EQ(3u, channels.size());
    EXPECT_EQ(1, channels[0].get_id());
    EXPECT_EQ(3, channels[2].get_id());
    EXPECT_EQ(-3, m.getChannelPrivilege(6, channels));
    EXPECT_TRUE(channels.empty());

    // Written back, every menu carries the merged list of its id.
    OvaroGetUserResponseMessage again;
    ASSERT_EQ(0, OvaroMessage::toObject(wire(m), again, false));
    std::string text = wire(again);
    EXPECT_EQ(wire(m), text);
    EXPECT_NE(std::string::npos, text.find(R"("AuthenticationType":1,"PlaybackLimitTime":2.5,"MenuPrivilegeList")"));
    EXPECT_NE(std::string::npos, text.find(R"("Name":"Live","Code":"M1","ID":5,"Note":"","MenuClass":1,"MenuDefaultType":2,)"
                                           R"("MenuDefaultOrder":3,"MenuCustomType":1,"MenuCustomOrder":9,"ChannelPrivilegeList":[)"));

    // Parse appends; clear() empties the lists but keeps the page figures.
    ASSERT_EQ(0, OvaroMessage::toObject(kUserReply, m, false));
    EXPECT_EQ(4, m.getUser(users));
    m.clear();
    EXPECT_EQ(0, m.getUser(users));
    EXPECT_EQ(-3, m.getMenuPrivilege(8, menus));
    EXPECT_EQ(2, m.m_nTotalSize);
}

TEST(OvaroGetUserMessage, ReplyEdgeCases)
{
    OvaroGetUserResponseMessage fresh;
    EXPECT_EQ(reply("get_user", R"({"PageInfo":{"Page":-99999,"Pages":-99999,"PageSize":-99999,"SelfSize":-99999,"TotalSize":-99999},"UserList":[]})"),
              wire(fresh));

    // No menus: no map entry, yet the user writes an empty list; optional keys keep their start values.
    const std::string bare = reply("get_user",
        R"({"PageInfo":{"Page":1,"Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1},"UserList":[)"
        R"({"Name":"a","Pwd":"","Note":"","OrgID":1,"LevelID":1,"ID":2,"RoleID":1,"MenuPrivilegeList":[]}]})");
    OvaroGetUserResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(bare, m, false));
    std::vector<ST_MSGUserMenuPrivilege> menus(1);
    EXPECT_EQ(-3, m.getMenuPrivilege(2, menus));
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(0, m.m_vecUser[0].get_authentication_type());
    EXPECT_FLOAT_EQ(-99999.0f, m.m_vecUser[0].get_playback_limit_time());
    EXPECT_NE(std::string::npos, wire(m).find(R"("AuthenticationType":0,"PlaybackLimitTime":-99999,"MenuPrivilegeList":[])"));

    const std::string page = R"("PageInfo":{"Page":1,"Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1})";
    const std::string user = R"("Name":"a","Pwd":"","Note":"","OrgID":1,"LevelID":1,"ID":2,"RoleID":1)";
    {
        OvaroGetUserResponseMessage r;
        expectMissing({reply("get_user", "{" + page + "}"), "UserList"}, r);
        expectMissing({reply("get_user", R"({"UserList":[],"PageInfo":{"Page":1,"Pages":1,"PageSize":1,"TotalSize":1}})"), "SelfSize"}, r);
        EXPECT_EQ(-99999, r.m_nPage);
    }
    {
        // The user stays although its menus are missing.
        OvaroGetUserResponseMessage r;
        expectMissing({reply("get_user", "{" + page + R"(,"UserList":[{)" + user + "}]}"), "MenuPrivilegeList"}, r);
        EXPECT_EQ(1u, r.m_vecUser.size());
        // The menu privilege stays although its channel privileges are missing.
        OvaroGetUserResponseMessage s;
        expectMissing({reply("get_user", "{" + page + R"(,"UserList":[{)" + user +
                                             R"(,"MenuPrivilegeList":[{"Name":"","Code":"","ID":4,"Note":""}]}]})"),
                       "ChannelPrivilegeList"},
                      s);
        EXPECT_EQ(0, s.getMenuPrivilege(2, menus));
    }
    const std::string wrong[] = {
        reply("get_user", "{" + page + R"(,"UserList":{}})"),
        reply("get_user", "{" + page + R"(,"UserList":[7]})"),
        reply("get_user", "{" + page + R"(,"UserList":[{"Name":"a"}]})"),
        reply("get_user", "{" + page + R"(,"UserList":[{)" + user + R"(,"MenuPrivilegeList":[{"ID":"x"}]}]})"),
        reply("get_user", R"({"PageInfo":[],"UserList":[]})"),
        reply("get_user", R"("Data")"),
    };
    for (const std::string& text : wrong) {
        OvaroGetUserResponseMessage r;
        EXPECT_GT(0, OvaroMessage::toObject(text, r, false)) << text;
    }
}

TEST(OvaroGetUserMessage, ChannelPrivilegeAddsSkipHeldIds)
{
    OvaroGetUserResponseMessage m;
    OvaroChannelPrivilege p;
    p.set_id(1);
    m.addChannelPrivilege(5, p);
    p.set_channel_privilege_name("again");
    m.addChannelPrivilege(5, p);
    std::vector<OvaroChannelPrivilege> out;
    ASSERT_EQ(0, m.getChannelPrivilege(5, out));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ("", out[0].get_channel_privilege_name());
    m.addChannelPrivilege(5, std::vector<OvaroChannelPrivilege>{p, p});
    ASSERT_EQ(0, m.getChannelPrivilege(5, out));
    EXPECT_EQ(2u, out.size());
}

namespace {

const std::string kAddUser = request("add_user",
    R"({"User":{"Name":"bmFtZQ==","Pwd":"cHdk","Note":"n","OrgID":2,"LevelID":1,"RoleID":3,"AuthenticationType":0,"PlaybackLimitTime":1.5,)"
    R"("MenuPrivilegeList":[{"ID":5,"MenuType":1,"MenuOrder":2}],)"
    R"("ChannelPrivilegeList":[{"ID":10,"PrivilegeList":[1,2]},{"ID":20,"PrivilegeList":[]},{"ID":30,"PrivilegeList":[4]}],)"
    R"("PersonGroupList":[7],"PersonGroupList2":[{"ID":7,"PersonGroupPrivilege":1}]}})");

} // namespace

TEST(OvaroAddUserRequestMessage, WireTexts)
{
    OvaroAddUserRequestMessage fresh;
    EXPECT_EQ(request("add_user",
                      R"({"User":{"Name":"","Pwd":"","Note":"","OrgID":-99999,"LevelID":-99999,"RoleID":-99999,"AuthenticationType":0,)"
                      R"("PlaybackLimitTime":-99999,"MenuPrivilegeList":[],"ChannelPrivilegeList":[],"PersonGroupList":[],"PersonGroupList2":[]}})"),
              wire(fresh));

    OvaroAddUserRequestMessage m;
    m.m_user.set_user_name("bmFtZQ==");
    m.m_user.set_user_pwd("cHdk");
    m.m_user.set_user_note("n");
    m.m_user.set_group_id(2);
    m.m_user.set_level_id(1);
    m.m_user.set_role_id(3);
    m.m_user.set_playback_limit_time(1.5f);
    OvaroUserMenuPrivilege menu;
    menu.set_id(99); // the record's own id never travels
    menu.set_menu_privilege_id(5);
    menu.set_menu_privilege_type(1);
    menu.set_menu_privilege_order(2);
    m.addUserMenuPrivilege(menu);
    m.addChannelPrivilegeID(30, 4);
    m.addChannelPrivilegeID(10, std::vector<int>{1, 2});
    m.addChannelPrivilegeID(20, std::vector<int>{});
    m.addPersonGroup(7);
    m.addPersonGroupInfo({7, 1});
    m.addMenuPrivilegeID(44); // kept for modify_user, never written
    EXPECT_EQ(kAddUser, wire(m));

    OvaroAddUserRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(kAddUser, read, false));
    EXPECT_EQ(kAddUser, wire(read));
    std::vector<int> channels;
    EXPECT_EQ(3, read.getChannelID(channels));
    std::vector<int> ids{9};
    EXPECT_EQ(0, read.getChannelPrivilegeID(20, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(-1, read.getChannelPrivilegeID(21, ids));
    EXPECT_EQ(0, read.getMenuPrivilegeID(ids));
}

TEST(OvaroAddUserRequestMessage, ParseAddsToTheHeldLists)
{
    OvaroAddUserRequestMessage m;
    const std::string twice = request("add_user",
        R"({"User":{"Name":"","Pwd":"","Note":"","OrgID":1,"LevelID":1,"RoleID":1,"MenuPrivilegeList":[{}],)"
        R"("ChannelPrivilegeList":[{"ID":5,"PrivilegeList":[1,2]},{"ID":5,"PrivilegeList":[2]},{"ID":6,"PrivilegeList":[1,2]},{"ID":6,"PrivilegeList":[]}]}})");
    ASSERT_EQ(0, OvaroMessage::toObject(twice, m, false));
    std::vector<int> ids;
    ASSERT_EQ(0, m.getChannelPrivilegeID(5, ids));
    EXPECT_EQ((std::vector<int>{1, 2, 2}), ids);
    ASSERT_EQ(0, m.getChannelPrivilegeID(6, ids));
    EXPECT_TRUE(ids.empty());
    std::vector<OvaroUserMenuPrivilege> menus;
    ASSERT_EQ(1, m.getUserMenuPrivilege(menus));
    EXPECT_EQ(-99999, menus[0].get_menu_privilege_id());
    EXPECT_TRUE(m.getPersonGroupList().empty());
    EXPECT_TRUE(m.getPersonGroupInfoList().empty());
}

TEST(OvaroAddUserRequestMessage, MissingKeysAndWrongKinds)
{
    const std::string head = R"({"User":{"Name":"","Pwd":"","Note":"","OrgID":1,"LevelID":1,"RoleID":1,"MenuPrivilegeList":[],)";
    const MissingKey missing[] = {
        {request("add_user", R"({})"), "User"},
        {request("add_user", R"({"User":{"Name":"","Pwd":"","Note":"","OrgID":1,"LevelID":1,"RoleID":1,"ChannelPrivilegeList":[]}})"), "MenuPrivilegeList"},
        {request("add_user", R"({"User":{"Name":"","Pwd":"","OrgID":1,"LevelID":1,"RoleID":1,"MenuPrivilegeList":[],"ChannelPrivilegeList":[]}})"), "Note"},
    };
    for (const MissingKey& c : missing) {
        OvaroAddUserRequestMessage m;
        expectMissing(c, m);
    }
    // A grant without its privilege fails after the grants before it are kept.
    OvaroAddUserRequestMessage m;
    expectMissing({request("add_user", head + R"("ChannelPrivilegeList":[{"ID":3,"PrivilegeList":[1]}],)"
                                              R"("PersonGroupList2":[{"ID":3,"PersonGroupPrivilege":1},{"ID":4}]}})"),
                   "PersonGroupPrivilege"},
                  m);
    EXPECT_EQ(1u, m.getPersonGroupInfoList().size());
    std::vector<int> ids;
    EXPECT_EQ(0, m.getChannelPrivilegeID(3, ids));

    const std::string wrong[] = {
        request("add_user", R"({"User":[]})"),
        request("add_user", head + R"("ChannelPrivilegeList":[{"PrivilegeList":[1]}]}})"),
        request("add_user", head + R"("ChannelPrivilegeList":[{"ID":1}]}})"),
        request("add_user", head + R"("ChannelPrivilegeList":[{"ID":1,"PrivilegeList":["a"]}]}})"),
        request("add_user", head + R"("ChannelPrivilegeList":{}}})"),
        request("add_user", head + R"("ChannelPrivilegeList":[],"PersonGroupList":[{}]}})"),
        request("add_user", R"({"User":{"Name":{},"Pwd":"","Note":"","OrgID":1,"LevelID":1,"RoleID":1,"MenuPrivilegeList":[],"ChannelPrivilegeList":[]}})"),
    };
    for (const std::string& text : wrong) {
        OvaroAddUserRequestMessage r;
        EXPECT_GT(0, OvaroMessage::toObject(text, r, false)) << text;
    }
}

TEST(OvaroModifyUserRequestMessage, IdComesFirst)
{
    OvaroModifyUserRequestMessage fresh;
    EXPECT_EQ(0u, wire(fresh).find(R"({"Version":"1.0","Cmd":"modify_user","Data":{"User":{"ID":-99999,"Name":"",)"));
    const std::size_t name = kAddUser.find("\"Name\"");
    const std::string text = request("modify_user", R"({"User":{"ID":8,)" + kAddUser.substr(name, kAddUser.size() - name - 1));
    OvaroModifyUserRequestMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    EXPECT_EQ(8, m.m_user.get_id());
    EXPECT_EQ(text, wire(m));

    OvaroModifyUserRequestMessage noId;
    expectMissing({request("modify_user", R"({"User":{"Name":""}})"), "ID"}, noId);
    EXPECT_EQ(-99999, noId.m_user.get_id());
    OvaroModifyUserRequestMessage noName;
    expectMissing({request("modify_user", R"({"User":{"ID":3}})"), "Name"}, noName);
    EXPECT_EQ(3, noName.m_user.get_id());

    OvaroModifyUserResponseMessage r;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"modify_user","Code":0})", wire(r));
}

TEST(OvaroModifyUserPasswordRequestMessage, WireTexts)
{
    OvaroModifyUserPasswordRequestMessage fresh;
    EXPECT_EQ(request("modify_user_password", R"({"ID":0,"Pwd":""})"), wire(fresh));
    const std::string text = request("modify_user_password", R"({"ID":4294967295,"Pwd":"Zm9v"})");
    OvaroModifyUserPasswordRequestMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    EXPECT_EQ(4294967295u, m.m_uID);
    EXPECT_EQ(text, wire(m));

    OvaroModifyUserPasswordRequestMessage noId;
    expectMissing({request("modify_user_password", R"({"Pwd":"x"})"), "ID"}, noId);
    EXPECT_EQ(0u, noId.m_uID);
    EXPECT_EQ("", noId.m_strPwd);
    EXPECT_GT(0, OvaroMessage::toObject(request("modify_user_password", R"({"ID":-1,"Pwd":"x"})"), noId, false));
    EXPECT_GT(0, OvaroMessage::toObject(request("modify_user_password", R"([])"), noId, false));

    OvaroModifyUserPasswordResponseMessage r;
    ASSERT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"modify_user_password","Code":-6246})", r, false));
    EXPECT_EQ(-6246, r.getCode());
}
