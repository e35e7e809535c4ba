#include "OvaroArchive.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroArchive>);
static_assert(std::has_virtual_destructor_v<OvaroArchiveGroup>);
static_assert(std::has_virtual_destructor_v<OvaroArchiveGroupConfig>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroArchiveListResponse>);
static_assert(!std::is_polymorphic_v<OvaroArchiveListRequest>);
static_assert(!std::is_polymorphic_v<OvaroGetArchiveToUpdateResponse>);
static_assert(!std::is_polymorphic_v<DMOvaroImageArchive>);
static_assert(!std::is_polymorphic_v<DMOvaroImageURL>);
// The update time is the one getter of the configuration callable on a const record.
static_assert(std::is_same_v<std::string, decltype(std::declval<const OvaroArchiveGroupConfig&>().get_update_time())>);

TEST(OvaroArchive, StartValues)
{
    OvaroArchive a;
    expectStartValues({
        {"id", double(a.get_id()), -99999},
        {"gender", double(a.get_gender()), -99999},
        {"archive_type_code", double(a.get_archive_type_code()), -99999},
    });
    EXPECT_TRUE(a.get_OutGuardian().empty());
    EXPECT_TRUE(a.get_parent_phone_number_2().empty());

    OvaroArchiveListRequest q;
    DMOvaroImageArchive d;
    expectStartValues({
        {"list request flag", double(q.flag), 0},
        {"list request 8-byte member", double(q.wide), 0},
        {"list request number_8", double(q.number_8), -99999},
        {"image archive archive_id", double(d.archive_id), -99999},
        {"image archive dao_state", double(d.dao_state), -99999},
    });
}

TEST(OvaroArchive, CapabilitiesAreChangedInPlace)
{
    OvaroArchiveGroup g;
    g.get_group_have_capabality().push_back(3);
    EXPECT_EQ((std::vector<int>{3}), g.get_group_have_capabality());

    std::vector<int> given{1, 2};
    g.set_group_have_capabality(given);
    given.push_back(9);
    EXPECT_EQ((std::vector<int>{1, 2}), g.get_group_have_capabality());

    g.set_group_have_capabality(g.get_group_have_capabality());
    EXPECT_EQ((std::vector<int>{1, 2}), g.get_group_have_capabality());

    OvaroArchiveGroup copy = g;
    copy.get_group_have_capabality().clear();
    EXPECT_EQ((std::vector<int>{1, 2}), g.get_group_have_capabality());
}

TEST(OvaroArchive, ImageUrlsAreBuiltInArgumentOrder)
{
    DMOvaroImageArchive d;
    d.addImageURL("a", "b");
    DMOvaroImageURL second{"c", "d"};
    d.addImageURL(second);
    second.url = "changed";
    ASSERT_EQ(2u, d.image_url_list.size());
    EXPECT_EQ("a", d.image_url_list[0].url);
    EXPECT_EQ("b", d.image_url_list[0].md5);
    EXPECT_EQ("c", d.image_url_list[1].url);

    DMOvaroImageArchive copy = d;
    copy.image_url_list.clear();
    EXPECT_EQ(2u, d.image_url_list.size());
}

TEST(OvaroArchive, UpdateListAppendsOnlyWhenBound)
{
    DMOvaroImageArchive archive;
    archive.archive_id = 12;

    OvaroGetArchiveToUpdateResponse unbound(nullptr);
    unbound.addArchive(archive);
    EXPECT_EQ(nullptr, unbound.getDMOvaroImageArchiveList());
    EXPECT_TRUE(unbound.own_list.empty());

    std::vector<DMOvaroImageArchive> caller;
    {
        OvaroGetArchiveToUpdateResponse bound(&caller);
        bound.addArchive(archive);
        bound.addArchive(archive);
        EXPECT_EQ(&caller, bound.getDMOvaroImageArchiveList());
        EXPECT_TRUE(bound.own_list.empty());
    }
    ASSERT_EQ(2u, caller.size());
    EXPECT_EQ(12, caller[1].archive_id);
}
