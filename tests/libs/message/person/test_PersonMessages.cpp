// The person library: groups, persons, the person query and the type list.
#include "../NeighbourTestSupport.h"
#include "OvaroPersonGroupMessage.h"
#include "OvaroPersonMessage.h"

using namespace neighbour_test;

namespace {

OvaroPersonGroup group(int id, const std::string& name, int parentId, const std::string& code, const std::string& note)
{
    OvaroPersonGroup g;
    g.set_id(id);
    g.set_group_name(name);
    g.set_parent_id(parentId);
    g.set_code(code);
    g.set_note(note);
    return g;
}

OvaroPerson person(int id, int personType)
{
    OvaroPerson p;
    p.set_id(id);
    p.set_name("Ada");
    p.set_gender(2);
    p.set_birthday("1990-05-01");
    p.set_certificate_no("C-77");
    p.set_person_type_code(personType);
    p.set_person_group_id(3);
    p.set_certificate_type(4);
    p.set_address("1 Quay Road");
    return p;
}

const char* const kPersonKeys = R"("Name":"Ada","Gender":2,"Birthday":"1990-05-01","CertificateNo":"C-77",)";

} // namespace

TEST(PersonMessages, GoldenWireTexts)
{
    expectGolden({
        {"group unset", [] { return std::make_unique<OvaroAddPersonGroupRequestMessage>(); },
         request("add_person_group", R"({"Name":""})")},
        {"new group: no id, no parent, code and note when given",
         [] {
             return filled<OvaroAddPersonGroupRequestMessage>(
                 [](auto& m) { m.setGroup(group(ovaro::kUnset, "Staff", 0, "", "day shift")); });
         },
         request("add_person_group", R"({"Name":"Staff","Note":"day shift"})")},
        {"changed group: every key",
         [] {
             return filled<OvaroModifyPersonGroupRequestMessage>(
                 [](auto& m) { m.setGroup(group(3, "Staff", 1, "S-1", "n")); });
         },
         request("modify_person_group", R"({"Name":"Staff","ID":3,"ParentID":1,"Code":"S-1","Note":"n"})")},
        {"group delete",
         [] {
             return filled<OvaroDelPersonGroupRequestMessage>([](auto& m) {
                 m.addID(1);
                 m.addID(8);
             });
         },
         request("del_person_group", R"({"List":[1,8]})")},
        {"groups of a user",
         [] { return filled<OvaroGetPersonGroupRequestMessage>([](auto& m) { m.setUserId(1); }); },
         request("get_person_group", R"({"UserId":1,"RoleId":-99999})")},
        {"new person: no id, no type",
         [] {
             return filled<OvaroAddPersonRequestMessage>([](auto& m) {
                 m.setPerson(person(ovaro::kUnset, 0));
                 m.addPersonFace("data:image/jpeg;base64,AAAA");
             });
         },
         request("add_person", std::string(R"({"PersonInfo":{)") + kPersonKeys +
                                   R"("GroupID":3,"CertificateType":4,"Address":"1 Quay Road"},)"
                                   R"("PersonFaces":["data:image\/jpeg;base64,AAAA"]})")},
        {"changed person: id and type",
         [] { return filled<OvaroModifyPersonRequestMessage>([](auto& m) { m.setPerson(person(12, 2)); }); },
         request("modify_person", std::string(R"({"PersonInfo":{"ID":12,)") + kPersonKeys +
                                      R"("PersonType":2,"GroupID":3,"CertificateType":4,"Address":"1 Quay Road"},)"
                                      R"("PersonFaces":[]})")},
        {"person delete", [] { return filled<OvaroDelPersonRequestMessage>([](auto& m) { m.addID(12); }); },
         request("del_person", R"({"List":[12]})")},
        {"person query unset", [] { return std::make_unique<OvaroGetPersonRequestMessage>(); },
         request("get_person",
                 R"({"QueryInfo":{"StartTime":"","EndTime":"","GroupID":[],"PersonID":-99999,"PersonType":-99999,)"
                 R"("PersonName":"","CertificateNo":"","Gender":-99999,"IsValid":-99999,"IsShowSubOrg":-99999,)"
                 R"("UserID":-99999},"PageInfo":{"Page":-99999,"PageSize":-99999}})")},
        {"person query",
         [] {
             return filled<OvaroGetPersonRequestMessage>([](auto& m) {
                 m.m_vecGroupID = {3, 4};
                 m.m_strPersonName = "Ada";
                 m.m_nIsValid = 1;
                 m.m_nPage = 1;
                 m.m_nPageSize = 50;
             });
         },
         request("get_person",
                 R"({"QueryInfo":{"StartTime":"","EndTime":"","GroupID":[3,4],"PersonID":-99999,"PersonType":-99999,)"
                 R"("PersonName":"Ada","CertificateNo":"","Gender":-99999,"IsValid":1,"IsShowSubOrg":-99999,)"
                 R"("UserID":-99999},"PageInfo":{"Page":1,"PageSize":50}})")},
        {"person types", [] { return filled<OvaroGetPersonTypeRequestMessage>([](auto& m) { m.m_nUserId = 9; }); },
         request("get_person_type", R"({"UserId":9})")},
    });
}

TEST(PersonMessages, GroupKeysReadWhenPresent)
{
    Built built = build(request("add_person_group", R"({"Name":"A","ParentID":"7","Note":null})"));
    ASSERT_EQ(0, built.rc);
    auto* add = dynamic_cast<OvaroAddPersonGroupRequestMessage*>(built.message.get());
    ASSERT_TRUE(add);
    EXPECT_EQ(7, add->m_group.get_parent_id());
    EXPECT_EQ(ovaro::kUnset, add->m_group.get_id());
    EXPECT_EQ("", add->m_group.get_note());
}

TEST(PersonMessages, MissingAndWrongKeys)
{
    const std::string personInfo = std::string(R"({"ID":1,)") + kPersonKeys + R"("GroupID":3,"Address":""})";
    expectMissing({
        {request("add_person_group", ""), "Data"},
        {request("modify_person_group", R"({"ID":3})"), "Name"},
        {request("del_person_group", "{}"), "List"},
        {request("add_person", R"({"PersonInfo":)" + personInfo + "}"), "CertificateType"},
        {request("add_person", "{}"), "PersonInfo"},
        {request("get_person", R"({"QueryInfo":{"StartTime":"","EndTime":"","GroupID":[],"PersonID":1,)"
                               R"("PersonType":1,"PersonName":"","CertificateNo":"","Gender":1,"IsValid":1,)"
                               R"("IsShowSubOrg":0,"UserID":1},"PageInfo":{"Page":1}})"),
         "PageSize"},
        {request("get_person_type", "{}"), "UserId"},
    });
    expectRefused({
        request("add_person_group", R"({"Name":"A","ID":"three"})"),
        request("add_person", R"({"PersonInfo":"Ada","PersonFaces":[]})"),
        request("del_person", R"({"List":["x"]})"),
        request("get_person", R"({"QueryInfo":[],"PageInfo":{"Page":1,"PageSize":1}})"),
        request("get_person_group", R"({"UserId":{},"RoleId":1})"),
    });
}

TEST(PersonMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"add_person_group", "OvaroAddPersonGroupRequestMessage", "OvaroAddPersonGroupResponseMessage"},
        {"modify_person_group", "OvaroModifyPersonGroupRequestMessage", "OvaroModifyPersonGroupResponseMessage"},
        {"del_person_group", "OvaroDelPersonGroupRequestMessage", "OvaroDelPersonGroupResponseMessage"},
        {"get_person_group", "OvaroGetPersonGroupRequestMessage", "OvaroGetPersonGroupResponseMessage"},
        {"add_person", "OvaroAddPersonRequestMessage", "OvaroAddPersonResponseMessage"},
        {"modify_person", "OvaroModifyPersonRequestMessage", "OvaroModifyPersonResponseMessage"},
        {"del_person", "OvaroDelPersonRequestMessage", "OvaroDelPersonResponseMessage"},
        {"get_person", "OvaroGetPersonRequestMessage", "OvaroGetPersonResponseMessage"},
        {"get_person_type", "OvaroGetPersonTypeRequestMessage", "OvaroGetPersonTypeResponseMessage"},
    });
}
