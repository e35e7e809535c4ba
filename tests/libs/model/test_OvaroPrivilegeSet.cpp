#include "OvaroPrivilegeSet.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(!std::is_polymorphic_v<OvaroPrivilegeInfo> && !std::is_polymorphic_v<OvaroHostNetwork>);
static_assert(!std::is_polymorphic_v<ST_MSGPersonGroupIDInfo> && !std::is_polymorphic_v<ST_MSGUserMenuPrivilege>);

TEST(OvaroPrivilegeInfo, ChannelPrivilegesAppendWithoutCheck)
{
    OvaroPrivilegeInfo info;
    info.addChannelPrivilegeID(5, 1);
    info.addChannelPrivilegeID(5, 1);
    std::vector<int> out;
    EXPECT_EQ(0, info.getChannelPrivilegeID(5, out));
    EXPECT_EQ((std::vector<int>{1, 1}), out);
}

TEST(OvaroPrivilegeInfo, MissingChannelEmptiesTheOutputAndGivesMinusOne)
{
    OvaroPrivilegeInfo info;
    info.addChannelPrivilegeID(1, 2);
    std::vector<int> out{7, 8};
    EXPECT_EQ(-1, info.getChannelPrivilegeID(9, out));
    EXPECT_TRUE(out.empty());
}

TEST(OvaroPrivilegeInfo, EmptyListStillCreatesTheChannel)
{
    OvaroPrivilegeInfo info;
    info.addChannelPrivilegeID(4, 3);
    info.addChannelPrivilegeID(4, std::vector<int>{});
    EXPECT_EQ((std::vector<int>{4}), info.getChannel());
    std::vector<int> out{1};
    EXPECT_EQ(0, info.getChannelPrivilegeID(4, out));
    EXPECT_TRUE(out.empty());
}

TEST(OvaroPrivilegeInfo, ChannelListIsRebuiltInAscendingOrder)
{
    OvaroPrivilegeInfo info;
    info.addChannelPrivilegeID(7, 1);
    info.addChannelPrivilegeID(2, 1);
    info.addChannelPrivilegeID(5, 1);
    EXPECT_EQ((std::vector<int>{2, 5, 7}), info.getChannel());
    EXPECT_EQ((std::vector<int>{2, 5, 7}), info.getChannel());

    info.removeChannelPrivilegeByID(5);
    info.removeChannelPrivilegeByID(42);
    EXPECT_EQ((std::vector<int>{2, 7}), info.getChannel());

    OvaroPrivilegeInfo::ChannelPrivilegeMap all{{99, {9}}};
    EXPECT_EQ(2, info.getChannelPrivilegeID(all));
    EXPECT_EQ(0u, all.count(99));
    EXPECT_EQ((std::vector<int>{1}), all[7]);
}

TEST(OvaroPrivilegeInfo, ListsAppendOrReplaceAndAreHandedOutByReference)
{
    OvaroPrivilegeInfo info;
    info.addMenuPrivilegeID(1);
    info.addMenuPrivilegeID(std::vector<int>{4, 5});
    info.addMenuPrivilegeID(6);
    EXPECT_EQ((std::vector<int>{4, 5, 6}), info.getMenuPrivilegeID());
    info.getMenuPrivilegeID().push_back(7);
    EXPECT_EQ(4u, info.getMenuPrivilegeID().size());

    info.addPersonGroup(3);
    info.setPersonGroupList(std::vector<int>{8});
    info.addPersonGroup(9);
    EXPECT_EQ((std::vector<int>{8, 9}), info.getPersonGroupList());

    OvaroUserMenuPrivilege menu;
    menu.set_menu_privilege_id(12);
    info.addUserMenuPrivilege(menu);
    info.addUserMenuPrivilege(menu);
    EXPECT_EQ(2u, info.getUserMenuPrivilege().size());
    info.addUserMenuPrivilege(std::vector<OvaroUserMenuPrivilege>{menu});
    EXPECT_EQ(1u, info.getUserMenuPrivilege().size());

    ST_MSGPersonGroupIDInfo group;
    group.person_group_id = 2;
    group.person_group_privilege = 1;
    info.addPersonGroupInfo(group);
    ASSERT_EQ(1u, info.m_vecPersonGroupInfo.size());
    EXPECT_EQ(2, info.m_vecPersonGroupInfo[0].person_group_id);
}

TEST(OvaroPrivilegeInfo, CopiesAreDeep)
{
    OvaroPrivilegeInfo info;
    info.addChannelPrivilegeID(1, 1);
    info.addMenuPrivilegeID(2);
    OvaroPrivilegeInfo copy = info;
    copy.addChannelPrivilegeID(1, 2);
    copy.addMenuPrivilegeID(3);
    copy.m_vecPersonGroupInfo.push_back({});
    std::vector<int> out;
    info.getChannelPrivilegeID(1, out);
    EXPECT_EQ((std::vector<int>{1}), out);
    EXPECT_EQ((std::vector<int>{2}), info.getMenuPrivilegeID());
    EXPECT_TRUE(info.m_vecPersonGroupInfo.empty());
}

TEST(OvaroLoginTypes, StartValuesThatDifferFromTheRule)
{
    ST_MSGPersonGroupIDInfo group;
    OvaroHostNetwork card;
    modeltest::expectStartValues({
        {"person group id", double(group.person_group_id), -99999},
        {"person group privilege", double(group.person_group_privilege), -99999},
        {"NetId", double(card.m_nNetId), -99999},
        {"WorkingType", double(card.m_nWorkingType), -99999},
        {"IPProtoVer", double(card.m_nIPProtoVer), -99999},
        {"DHCP", double(card.m_bDHCP), 0},
    });
    EXPECT_TRUE(card.m_strLocalIp.empty() && card.m_strLocalSubnetMask.empty() && card.m_strGateway.empty()
                && card.m_strPrimaryDNSIp.empty() && card.m_strSpareDNSIp.empty());
}
