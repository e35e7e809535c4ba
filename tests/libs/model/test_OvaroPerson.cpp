#include "OvaroPerson.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroPerson>);
static_assert(std::has_virtual_destructor_v<OvaroPersonGroup>);
static_assert(std::has_virtual_destructor_v<OvaroImageRegisterProperty>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroPersonListResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroPersonImageResponse>);
static_assert(!std::is_polymorphic_v<OvaroPersonGroupResponse>);
static_assert(!std::is_polymorphic_v<OvaroPersonListRequest>);
static_assert(!std::is_polymorphic_v<OvaroPersonImageRequest>);
static_assert(!std::is_polymorphic_v<OvaroGetPersonFaceToUpdateResponse>);
static_assert(!std::is_polymorphic_v<DMOvaroFacePerson>);
static_assert(!std::is_polymorphic_v<DMOvaroFaceURL>);

namespace {

OvaroPerson person(int id)
{
    OvaroPerson p;
    p.set_id(id);
    return p;
}

std::vector<int> ids(const std::vector<OvaroPerson>& persons)
{
    std::vector<int> out;
    for (OvaroPerson p : persons)
        out.push_back(p.get_id());
    return out;
}

} // namespace

TEST(OvaroPerson, StartValuesThatDifferFromTheRule)
{
    OvaroPersonListRequest list;
    OvaroPersonImageRequest image;
    DMOvaroFacePerson face;
    expectStartValues({
        {"person list request: last integer", double(list.number_7), 0},
        {"person list request: flag", double(list.flag), 0},
        {"person list request: number_6", double(list.number_6), -99999},
        {"person image request: number_2", double(image.number_2), -99999},
        {"person image request: number_3", double(image.number_3), 0},
        {"person image request: number_4", double(image.number_4), 0},
        {"face person: person_id", double(face.person_id), -99999},
        {"face person: dao_state", double(face.dao_state), -99999},
    });
    EXPECT_EQ(nullptr, OvaroPersonGroupResponse().group_list);
}

TEST(OvaroPerson, ListResponseReplacesWithVectorsAndAppendsSingles)
{
    OvaroPersonListResponse r;
    for (int id : {1, 2, 3}) {
        OvaroPerson p = person(id);
        r.add(p);
    }
    r.add(std::vector<OvaroPerson>{person(7), person(8)});
    EXPECT_EQ((std::vector<int>{7, 8}), ids(r.person_list));
    OvaroPerson extra = person(9);
    r.add(extra);
    EXPECT_EQ((std::vector<int>{7, 8, 9}), ids(r.person_list));
    r.add(r.person_list);
    EXPECT_EQ((std::vector<int>{7, 8, 9}), ids(r.person_list));

    OvaroPersonFace f;
    f.set_person_id(7);
    r.addPersonFace(f);
    r.addPersonFace(f);
    EXPECT_EQ(2u, r.person_face_list.size());
    r.addPersonFace(std::vector<OvaroPersonFace>{f});
    EXPECT_EQ(1u, r.person_face_list.size());
    r.addPersonFace(r.person_face_list);
    EXPECT_EQ(1u, r.person_face_list.size());

    OvaroPersonListResponse copy = r;
    copy.person_list[0].set_id(100);
    EXPECT_EQ((std::vector<int>{7, 8, 9}), ids(r.person_list));
}

TEST(OvaroPerson, ImageResponseReplacesItsRegistrations)
{
    OvaroFaceRegister reg;
    reg.set_face_url("/face/1.jpg");
    OvaroPersonImageResponse r;
    r.add(std::vector<OvaroFaceRegister>{reg, reg, reg});
    r.add(std::vector<OvaroFaceRegister>{reg});
    EXPECT_EQ(1u, r.face_register_list.size());
    r.add(r.face_register_list);
    ASSERT_EQ(1u, r.face_register_list.size());
    EXPECT_EQ("/face/1.jpg", r.face_register_list[0].get_face_url());
}

TEST(OvaroPerson, GroupResponseIsABoundView)
{
    modeltest::expectBoundViewSemantics<OvaroPersonGroup>(
        [](std::vector<OvaroPersonGroup>* list) {
            OvaroPersonGroupResponse r;
            r.setPersonGroupList(list);
            return r;
        },
        [](OvaroPersonGroup& g, int n) { g.set_id(n); },
        [](const OvaroPersonGroup& g) { return OvaroPersonGroup(g).get_id(); });
}

TEST(OvaroPerson, CapabilitiesAreChangedInPlace)
{
    OvaroPersonGroup g;
    g.get_group_have_capabality().push_back(4);
    EXPECT_EQ((std::vector<int>{4}), g.get_group_have_capabality());
    std::vector<int> given{5};
    g.set_group_have_capabality(given);
    g.set_group_have_capabality(g.get_group_have_capabality());
    EXPECT_EQ((std::vector<int>{5}), g.get_group_have_capabality());
    OvaroPersonGroup copy = g;
    copy.get_group_have_capabality().push_back(6);
    EXPECT_EQ((std::vector<int>{5}), g.get_group_have_capabality());
}

TEST(OvaroPerson, FaceUpdateListBuildsPicturesAndAppendsWhenBound)
{
    DMOvaroFacePerson p;
    p.person_id = 3;
    p.addFaceURL("a", "b");
    DMOvaroFaceURL more{"c", "d"};
    p.addFaceURL(more);
    ASSERT_EQ(2u, p.face_url_list.size());
    EXPECT_EQ("a", p.face_url_list[0].url);
    EXPECT_EQ("b", p.face_url_list[0].md5);
    EXPECT_EQ("d", p.face_url_list[1].md5);

    OvaroGetPersonFaceToUpdateResponse unbound(nullptr);
    unbound.addPerson(p);
    EXPECT_EQ(nullptr, unbound.getDMOvaroFacePersonList());
    EXPECT_TRUE(unbound.own_list.empty());

    std::vector<DMOvaroFacePerson> caller;
    OvaroGetPersonFaceToUpdateResponse bound(&caller);
    bound.addPerson(p);
    bound.addPerson(p);
    p.face_url_list.clear();
    ASSERT_EQ(2u, caller.size());
    EXPECT_EQ(2u, caller[0].face_url_list.size());
    EXPECT_EQ(&caller, bound.getDMOvaroFacePersonList());
}
