#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroAddRoleRequestMessage.h"
#include "OvaroGetRoleMessage.h"
#include "OvaroGetRolesByUserMessage.h"
#include "OvaroModifyRoleRequestMessage.h"

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

template <class Message>
void expectMissing(const std::string& text, const std::string& key, Message& m)
{
    LogCapture log({"MSG"});
    EXPECT_EQ(-1103, OvaroMessage::toObject(text, m, false)) << text;
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY " + key + " miss match!")) << text;
    EXPECT_EQ(1u, log.texts("MSG").size()) << text;
}

const std::string kPage = R"("PageInfo":{"Page":1,"Pages":1,"PageSize":10,"SelfSize":2,"TotalSize":2})";

// Two roles sharing menu privilege 5 with channel privilege 1; the second
// without "code" and "AutoChannelPrivilege".
const std::string kRoles = reply("get_role", "{" + kPage + R"(,"RoleList":[)"
    R"({"Name":"ops","Note":"n","OrgID":2,"ID":7,"AutoChannelPrivilege":1,"code":"001002",)"
    R"("MenuPrivilegeList":[{"Name":"Live","Code":"M1","ID":5,"Note":"","ChannelPrivilegeList":[{"Name":"view","Code":"C1","ID":1,"Note":""}]}]},)"
    R"({"Name":"guard","Note":"","OrgID":2,"ID":8,)"
    R"("MenuPrivilegeList":[{"Name":"Live","Code":"M1","ID":5,"Note":"","ChannelPrivilegeList":[{"Name":"other","Code":"C9","ID":1,"Note":""}]}]}]})");

} // namespace

TEST(OvaroGetRoleMessage, RequestWireTexts)
{
    OvaroGetRoleRequestMessage m;
    m.setRoleID(4);
    const std::string text = request("get_role", R"({"QueryInfo":{"ID":4},"PageInfo":{"Page":-99999,"PageSize":-99999}})");
    EXPECT_EQ(text, wire(m));
    OvaroGetRoleRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ(4, read.getRoleID());
    EXPECT_EQ(text, wire(read));

    OvaroGetRoleRequestMessage r;
    expectMissing(request("get_role", R"({"PageInfo":{}})"), "QueryInfo", r);
    expectMissing(request("get_role", R"({"QueryInfo":{}})"), "PageInfo", r);
    expectMissing(request("get_role", R"({"QueryInfo":{},"PageInfo":{"Page":1,"PageSize":1}})"), "ID", r);
    expectMissing(request("get_role", R"({"QueryInfo":{"ID":1},"PageInfo":{"Page":1}})"), "PageSize", r);
    EXPECT_EQ(-99999, r.getRoleID());
}

TEST(OvaroGetRoleMessage, ReplyReadsAndWritesBack)
{
    OvaroGetRoleResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(kRoles, m, false));
    std::vector<OvaroRole> roles;
    ASSERT_EQ(2, m.getRole(roles));
    EXPECT_EQ("001002", roles[0].get_code());
    EXPECT_EQ(1, roles[0].get_auto_channel_privilege());
    EXPECT_EQ("", roles[1].get_code());
    EXPECT_EQ(-99999, roles[1].get_auto_channel_privilege());
    EXPECT_EQ(2, roles[1].get_group_id());

    std::vector<OvaroMenuPrivilege> menus;
    ASSERT_EQ(1, m.getMenuPrivilege(8, menus));
    EXPECT_EQ(-99999, menus[0].get_menu_privilege_type());
    std::vector<OvaroChannelPrivilege> channels;
    ASSERT_EQ(1, m.getChannelPrivilege(5, channels));
    EXPECT_EQ("view", channels[0].get_channel_privilege_name()); // the first one read stays

    const std::string menu5 = R"({"Name":"Live","Code":"M1","ID":5,"Note":"","ChannelPrivilegeList":[{"Name":"view","Code":"C1","ID":1,"Note":""}]})";
    EXPECT_EQ(reply("get_role", "{" + kPage + R"(,"RoleList":[)"
                        R"({"Name":"ops","Note":"n","OrgID":2,"ID":7,"AutoChannelPrivilege":1,"code":"001002","MenuPrivilegeList":[)" + menu5 + "]},"
                        R"({"Name":"guard","Note":"","OrgID":2,"ID":8,"AutoChannelPrivilege":-99999,"code":"","MenuPrivilegeList":[)" + menu5 + "]}]}"),
              wire(m));

    menus.resize(3);
    EXPECT_EQ(0, m.getMenuPrivilege(99, menus));
    EXPECT_TRUE(menus.empty());
    m.clear();
    EXPECT_EQ(0, m.getRole(roles));
    EXPECT_EQ(2, m.getTotalSize());
    OvaroRole lone;
    lone.set_id(3);
    m.addRole(lone);
    EXPECT_NE(std::string::npos, wire(m).find(R"("code":"","MenuPrivilegeList":[]})"));
}

TEST(OvaroGetRoleMessage, ReplyFailuresChangeNothing)
{
    OvaroGetRoleResponseMessage m;
    expectMissing(reply("get_role", R"({"PageInfo":{"Page":1,"Pages":1,"PageSize":1,"TotalSize":1},"RoleList":[{"Name":"","Note":"","OrgID":1,"ID":1,"MenuPrivilegeList":[]}]})"),
                  "SelfSize", m);
    expectMissing(reply("get_role", R"({})"), "RoleList", m);
    EXPECT_EQ(-99999, m.getPage());
    EXPECT_TRUE(m.m_vecRole.empty());
    const std::string wrong[] = {
        reply("get_role", "{" + kPage + R"(,"RoleList":[[]]})"),
        reply("get_role", "{" + kPage + R"(,"RoleList":[{"Name":"","Note":"","OrgID":1,"ID":1}]})"),
        reply("get_role", "{" + kPage + R"(,"RoleList":[{"Name":"","Note":"","OrgID":"a","ID":1,"MenuPrivilegeList":[]}]})"),
        reply("get_role", "{" + kPage + R"(,"RoleList":[{"Name":"","Note":"","OrgID":1,"ID":1,"MenuPrivilegeList":[{"Name":""}]}]})"),
    };
    for (const std::string& text : wrong) {
        OvaroGetRoleResponseMessage r;
        EXPECT_GT(0, OvaroMessage::toObject(text, r, false)) << text;
    }
}

namespace {

const std::string kAddRole = request("add_role",
    R"({"Role":{"Name":"ops","Note":"n","OrgID":2,"AutoChannelPrivilege":1,"UserID":0,"MenuPrivilegeList":[5,6],)"
    R"("ChannelPrivilegeList":[{"ID":3,"PrivilegeList":[1,1]},{"ID":4,"PrivilegeList":[]},{"ID":7,"PrivilegeList":[2]}],)"
    R"("PersonGroupList":[9],"PersonGroupList2":[{"ID":9,"PersonGroupPrivilege":2}]}})");

} // namespace

TEST(OvaroAddRoleRequestMessage, WireTexts)
{
    OvaroAddRoleRequestMessage fresh;
    EXPECT_EQ(request("add_role", R"({"Role":{"Name":"","Note":"","OrgID":-99999,"AutoChannelPrivilege":-99999,)"
                                  R"("MenuPrivilegeList":[],"ChannelPrivilegeList":[],"PersonGroupList":[],"PersonGroupList2":[]}})"),
              wire(fresh));

    OvaroAddRoleRequestMessage m;
    m.getRole().set_role_name("ops");
    m.getRole().set_role_note("n");
    m.getRole().set_group_id(2);
    m.getRole().set_auto_channel_privilege(1);
    m.getRole().set_create_user_id(0);
    m.addMenuPrivilegeID(5);
    m.addMenuPrivilegeID(6);
    m.addChannelPrivilegeID(7, 2);
    m.addChannelPrivilegeID(3, 1);
    m.addChannelPrivilegeID(3, 1);
    m.addChannelPrivilegeID(4, std::vector<int>{});
    m.addPersonGroup(9);
    m.addPersonGroupInfo({9, 2});
    EXPECT_EQ(kAddRole, wire(m));
    std::vector<int> channels;
    EXPECT_EQ(3, m.getChannelID(channels));
    EXPECT_EQ((std::vector<int>{3, 4, 7}), channels);

    OvaroAddRoleRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(kAddRole, read, false));
    EXPECT_EQ(0, read.getRole().get_create_user_id());
    EXPECT_EQ(kAddRole, wire(read));
    m.getRole().set_create_user_id(-5);
    EXPECT_EQ(std::string::npos, wire(m).find("UserID"));
}

TEST(OvaroAddRoleRequestMessage, MissingKeys)
{
    {
        OvaroAddRoleRequestMessage m;
        expectMissing(request("add_role", R"({"Role":{"Name":"x","Note":"","OrgID":1,"MenuPrivilegeList":[]}})"), "ChannelPrivilegeList", m);
        EXPECT_EQ("", m.getRole().get_role_name());
        expectMissing(request("add_role", R"({})"), "Role", m);
    }
    OvaroAddRoleRequestMessage m;
    expectMissing(request("add_role", R"({"Role":{"Name":"x","Note":"","OrgID":1,"MenuPrivilegeList":[4],"ChannelPrivilegeList":[{"ID":2,"PrivilegeList":[1]}],)"
                                      R"("PersonGroupList2":[{"ID":3,"PersonGroupPrivilege":1},{"ID":4}]}})"),
                  "PersonGroupPrivilege", m);
    EXPECT_EQ(1u, m.getPersonGroupInfoList().size());
    std::vector<int> ids;
    EXPECT_EQ(1, m.getMenuPrivilegeID(ids));
    EXPECT_EQ(0, m.getChannelPrivilegeID(2, ids));
    EXPECT_EQ(-1, m.getChannelPrivilegeID(5, ids));
    EXPECT_TRUE(ids.empty());

    const std::string wrong[] = {
        request("add_role", R"({"Role":{"Name":"","Note":"","OrgID":1,"MenuPrivilegeList":{},"ChannelPrivilegeList":[]}})"),
        request("add_role", R"({"Role":{"Name":"","Note":"","OrgID":1,"MenuPrivilegeList":["x"],"ChannelPrivilegeList":[]}})"),
        request("add_role", R"({"Role":{"Name":"","Note":"","OrgID":1,"MenuPrivilegeList":[],"ChannelPrivilegeList":[3]}})"),
        request("add_role", R"({"Role":"x"})"),
    };
    for (const std::string& text : wrong) {
        OvaroAddRoleRequestMessage r;
        EXPECT_GT(0, OvaroMessage::toObject(text, r, false)) << text;
    }
}

TEST(OvaroModifyRoleRequestMessage, IdComesFirst)
{
    OvaroModifyRoleRequestMessage m;
    m.getRole().set_id(7);
    EXPECT_EQ(0u, wire(m).find(R"({"Version":"1.0","Cmd":"modify_role","Data":{"Role":{"ID":7,"Name":"",)"));
    OvaroModifyRoleRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(wire(m), read, false));
    EXPECT_EQ(7, read.getRole().get_id());
    OvaroModifyRoleRequestMessage noId;
    expectMissing(request("modify_role", R"({"Role":{"Name":""}})"), "ID", noId);
    OvaroModifyRoleRequestMessage fresh;
    EXPECT_NE(std::string::npos, wire(fresh).find(R"("Role":{"ID":-99999,)"));
}

TEST(OvaroGetRolesByUserMessage, WireTexts)
{
    OvaroGetRolesByUserRequestMessage byUser;
    EXPECT_EQ(request("get_roles_by_user", R"({"QueryInfo":{"UserID":-99999}})"), wire(byUser));
    OvaroGetRolesByOrgaRequestMessage byOrga;
    byOrga.setOrgaID(4);
    EXPECT_EQ(request("get_roles_by_orga", R"({"QueryInfo":{"OrgaID":4}})"), wire(byOrga));
    OvaroGetRolesByOrgaRequestMessage wrongKey;
    expectMissing(request("get_roles_by_orga", R"({"QueryInfo":{"OrgID":4}})"), "OrgaID", wrongKey);
    OvaroGetRolesByUserRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(request("get_roles_by_user", R"({"QueryInfo":{"UserID":1}})"), read, false));
    EXPECT_EQ(1, read.getUserID());

    const std::string text = reply("get_roles_by_orga",
        R"({"RoleList":[{"Name":"TK_Guardian","UserID":1,"OrgID":2,"ID":3,"IsDefault":1,"Note":"g"}]})");
    OvaroGetRolesByOrgaResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    std::vector<OvaroRole> roles{OvaroRole()};
    ASSERT_EQ(2, m.getRole(roles));
    EXPECT_EQ(1, roles[0].get_create_user_id());
    EXPECT_EQ("", roles[0].get_code());
    EXPECT_EQ(-99999, roles[0].get_auto_channel_privilege());
    m.m_vecRole.pop_back();
    EXPECT_EQ(text, wire(m));

    OvaroGetRolesByUserResponseMessage empty;
    EXPECT_EQ(reply("get_roles_by_user", R"({"RoleList":[]})"), wire(empty));
    expectMissing(reply("get_roles_by_user", R"({})"), "RoleList", empty);
    EXPECT_GT(0, OvaroMessage::toObject(reply("get_roles_by_user", R"({"RoleList":[{"Name":"x"}]})"), empty, false));
    EXPECT_GT(0, OvaroMessage::toObject(reply("get_roles_by_user", R"({"RoleList":"x"})"), empty, false));
}
