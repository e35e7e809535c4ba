#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroAddOrgaRequestMessage.h"
#include "OvaroDelUserRequestMessage.h"
#include "OvaroGetOrgaMessage.h"
#include "OvaroModifyOrgaRequestMessage.h"

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

template <class Message>
void expectMissing(const std::string& text, const std::string& key, Message& m)
{
    LogCapture log({"MSG"});
    EXPECT_EQ(-1103, OvaroMessage::toObject(text, m, false)) << text;
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY " + key + " miss match!")) << text;
}

} // namespace

TEST(OvaroGetOrgaMessage, RequestAsksByUserThenByRole)
{
    struct Case {
        int user;
        int role;
        std::string query;
    } cases[] = {
        {-99999, -99999, R"({"UserID":-99999})"},
        {5, 9, R"({"UserID":5})"},
        {0, 9, R"({"RoleID":9})"},
        {0, 0, R"({})"},
    };
    for (const Case& c : cases) {
        OvaroGetOrgaRequestMessage m;
        m.m_nUserID = c.user;
        m.m_nRoleID = c.role;
        EXPECT_EQ(request("get_organization", R"({"QueryInfo":)" + c.query + "}"), wire(m));
    }
    OvaroGetOrgaRequestMessage both;
    ASSERT_EQ(0, OvaroMessage::toObject(request("get_organization", R"({"QueryInfo":{"UserID":5,"RoleID":9}})"), both, false));
    EXPECT_EQ(5, both.m_nUserID);
    EXPECT_EQ(-99999, both.m_nRoleID);
    OvaroGetOrgaRequestMessage role;
    ASSERT_EQ(0, OvaroMessage::toObject(request("get_organization", R"({"QueryInfo":{"RoleID":9}})"), role, false));
    EXPECT_EQ(9, role.m_nRoleID);
    expectMissing(request("get_organization", R"({})"), "QueryInfo", role);
    EXPECT_GT(0, OvaroMessage::toObject(request("get_organization", R"({"QueryInfo":[]})"), role, false));
    EXPECT_GT(0, OvaroMessage::toObject(request("get_organization", R"({"QueryInfo":{"UserID":"u"}})"), role, false));
}

TEST(OvaroGetOrgaMessage, ReplyWireTexts)
{
    const std::string text = reply("get_organization",
        R"({"OrgList":[{"Name":"HQ","Code":"001","ID":1,"ParentID":1,"ContactName":"Ann","ContactPhone":"12","Address":"Main"},)"
        R"({"Name":"East","Code":"001001","ID":2,"ParentID":1,"ContactName":"","ContactPhone":"","Address":""}]})");
    OvaroGetOrgaResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    std::vector<OvaroGroup> list;
    ASSERT_EQ(2, m.getOrga(list));
    EXPECT_EQ("001001", list[1].get_group_code());
    EXPECT_EQ(1, list[0].get_group_parent_id());
    EXPECT_EQ(text, wire(m));

    // Absent contacts read as empty and are written as "".
    OvaroGetOrgaResponseMessage bare;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("get_organization", R"({"OrgList":[{"Name":"A","Code":"1","ID":3,"ParentID":3}]})"), bare, false));
    EXPECT_EQ(reply("get_organization", R"({"OrgList":[{"Name":"A","Code":"1","ID":3,"ParentID":3,"ContactName":"","ContactPhone":"","Address":""}]})"),
              wire(bare));

    OvaroGetOrgaResponseMessage empty;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("get_organization", R"({"OrgList":[]})"), empty, false));
    EXPECT_EQ(0, empty.getOrga(list));
    EXPECT_EQ(reply("get_organization", R"({"OrgList":[]})"), wire(empty));
}

TEST(OvaroGetOrgaMessage, ReplyStopsAtTheFirstIncompleteEntry)
{
    OvaroGetOrgaResponseMessage m;
    expectMissing(reply("get_organization", R"({"OrgList":[{"Name":"A","Code":"1","ID":1,"ParentID":1},)"
                                            R"({"Name":"B","Code":"2","ID":2},{"Name":"C","Code":"3","ID":3,"ParentID":1}]})"),
                  "ParentID", m);
    ASSERT_EQ(1u, m.m_vecOrga.size());
    EXPECT_EQ("A", m.m_vecOrga[0].get_group_name());
    OvaroGetOrgaResponseMessage none;
    expectMissing(R"({"Version":"1.0","Cmd":"get_organization","Code":0})", "Data", none);
    expectMissing(reply("get_organization", R"({})"), "OrgList", none);
    EXPECT_GT(0, OvaroMessage::toObject(reply("get_organization", R"({"OrgList":{}})"), none, false));
    EXPECT_GT(0, OvaroMessage::toObject(reply("get_organization", R"({"OrgList":[1]})"), none, false));
    EXPECT_GT(0, OvaroMessage::toObject(reply("get_organization", R"({"OrgList":[{"Name":"A","Code":"1","ID":"one","ParentID":1}]})"), none, false));
}

TEST(OvaroAddOrgaRequestMessage, WireTexts)
{
    OvaroAddOrgaRequestMessage m;
    m.m_group.set_id(42); // the server gives the id
    m.m_group.set_group_name("East");
    m.m_group.set_group_code("001001");
    m.m_group.set_group_parent_id(1);
    const std::string text = request("add_organization",
        R"({"Orga":{"Name":"East","Code":"001001","ParentID":1,"ContactName":"","ContactPhone":"","Address":""}})");
    EXPECT_EQ(text, wire(m));
    OvaroAddOrgaRequestMessage read;
    EXPECT_EQ(0, read.m_group.get_id());
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ(text, wire(read));
    EXPECT_EQ(0, read.m_group.get_id());

    OvaroAddOrgaRequestMessage noParent;
    expectMissing(request("add_organization", R"({"Orga":{"Name":"x","Code":"1"}})"), "ParentID", noParent);
    EXPECT_EQ("", noParent.m_group.get_group_name());
    expectMissing(request("add_organization", R"({})"), "Orga", noParent);
    EXPECT_GT(0, OvaroMessage::toObject(request("add_organization", R"({"Orga":{"Name":"x","Code":"1","ParentID":"p"}})"), noParent, false));

    OvaroAddOrgaResponseMessage r;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("add_organization", R"({"ID":12,"DMCode":"001009"})"), r, false));
    EXPECT_EQ(12, r.getID());
    EXPECT_EQ("001009", r.getDMCode());
    EXPECT_EQ(reply("add_organization", R"({"ID":12,"DMCode":"001009"})"), wire(r));
}

TEST(OvaroModifyOrgaRequestMessage, IdComesFirst)
{
    OvaroModifyOrgaRequestMessage fresh;
    EXPECT_EQ(request("modify_organization",
                      R"({"Orga":{"ID":0,"Name":"","Code":"","ParentID":-99999,"ContactName":"","ContactPhone":"","Address":""}})"),
              wire(fresh));
    OvaroModifyOrgaRequestMessage m;
    expectMissing(request("modify_organization", R"({"Orga":{"ID":6,"Code":"1","ParentID":1}})"), "Name", m);
    EXPECT_EQ(6, m.m_group.get_id());
    OvaroModifyOrgaRequestMessage noId;
    expectMissing(request("modify_organization", R"({"Orga":{"Name":"x","Code":"1","ParentID":1}})"), "ID", noId);
    EXPECT_EQ(0, noId.m_group.get_id());
    OvaroModifyOrgaResponseMessage r;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"modify_organization","Code":0})", wire(r));
}

TEST(OvaroDelUserRequestMessage, RequestsNoticesAndReplies)
{
    OvaroDelUserRequestMessage user;
    EXPECT_EQ(request("del_user", R"({"List":[]})"), wire(user));
    user.addID(3);
    user.addID(7);
    EXPECT_EQ(request("del_user", R"({"List":[3,7]})"), wire(user));

    OvaroDelOrgaRequestMessage orga;
    EXPECT_EQ("del_organization", orga.getCmd());
    OvaroDelOrgaNotifyMessage notice;
    EXPECT_EQ("del_orga_notify", notice.getCmd());
    ASSERT_EQ(0, OvaroMessage::toObject(request("del_orga_notify", R"({"List":[12]})"), notice, false));
    std::vector<int> ids;
    EXPECT_EQ(1, notice.getIDList(ids));
    EXPECT_EQ(12, ids[0]);
    EXPECT_EQ("del_user_notify", OvaroDelUserNotifyMessage().getCmd());
    EXPECT_EQ("del_role_notify", OvaroDelRoleNotifyMessage().getCmd());

    OvaroDelRoleResponseMessage r;
    EXPECT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"del_role","Code":0})", r, false));
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"del_role","Code":0})", wire(r));
    OvaroDelRoleRequestMessage role;
    expectMissing(request("del_role", R"({})"), "List", role);
    EXPECT_EQ(0, role.getIDList(ids));
}
