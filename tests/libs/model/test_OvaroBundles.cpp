#include "OvaroBundles.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_base_of_v<OvaroDmPage, OvaroDeviceResponse> && std::is_base_of_v<OvaroDmPage, OvaroRoleResponse>
              && std::is_base_of_v<OvaroDmPage, OvaroUserResponse>
              && std::is_base_of_v<OvaroDmPage, OvaroGetDeviceChannelPrivilegeResponse>);
static_assert(std::is_polymorphic_v<OvaroDmPage>);
static_assert(!std::is_polymorphic_v<OvaroDeviceRequest> && !std::is_polymorphic_v<OvaroRoleRequest>
              && !std::is_polymorphic_v<OvaroUserRequest>
              && !std::is_polymorphic_v<OvaroGetDeviceChannelPrivilegeRequest>);
static_assert(sizeof(OvaroUserRequest::reserved) == 8);

TEST(OvaroBundles, StartValuesThatDifferFromTheRule)
{
    OvaroDeviceResponse devices;
    OvaroRoleRequest roleRequest;
    OvaroUserRequest userRequest;
    OvaroDeviceRequest deviceRequest;
    modeltest::expectStartValues({
        {"page", double(devices.page), -99999},
        {"self_size", double(devices.self_size), -99999},
        {"device response first count", double(devices.online_count), 0},
        {"device response second count", double(devices.offline_count), 0},
        {"role request page", double(roleRequest.page), 0},
        {"role request page size", double(roleRequest.page_size), 0},
        {"user request 8-byte member", double(userRequest.reserved), 0},
        {"device request flag", double(deviceRequest.include_sub_groups), 0},
    });
}

namespace {

OvaroChannelPrivilege privilege(int id, const char* name = "")
{
    OvaroChannelPrivilege p;
    p.set_id(id);
    p.set_channel_privilege_name(name);
    return p;
}

// The role and user bundles share their keyed-list rules; only the main record
// and the menu entry differ.
struct RoleBundle {
    using Bundle = OvaroRoleResponse;
    using Menu = OvaroMenuPrivilege;
    using Main = OvaroRole;
    static Menu menu(int id)
    {
        Menu m;
        m.set_id(id);
        return m;
    }
    static int menuId(Menu& m) { return m.get_id(); }
    static void addMain(Bundle& b, const Main& m) { b.addRole(m); }
    static int getMain(Bundle& b, std::vector<Main>& out) { return b.getRole(out); }
};

struct UserBundle {
    using Bundle = OvaroUserResponse;
    using Menu = ST_MSGUserMenuPrivilege;
    using Main = OvaroUser;
    static Menu menu(int id)
    {
        Menu m;
        m.menuPrivilege.set_id(id);
        return m;
    }
    static int menuId(Menu& m) { return m.menuPrivilege.get_id(); }
    static void addMain(Bundle& b, const Main& m) { b.addUser(m); }
    static int getMain(Bundle& b, std::vector<Main>& out) { return b.getUser(out); }
};

template <class T>
class KeyedBundleTest : public ::testing::Test {
protected:
    typename T::Bundle bundle;
};

using Bundles = ::testing::Types<RoleBundle, UserBundle>;
TYPED_TEST_SUITE(KeyedBundleTest, Bundles);

} // namespace

TYPED_TEST(KeyedBundleTest, MissingKeyEmptiesTheOutputAndGivesMinusOne)
{
    auto& bundle = this->bundle;
    std::vector<typename TypeParam::Menu> menus{TypeParam::menu(5)};
    std::vector<OvaroChannelPrivilege> channels{privilege(5)};
    EXPECT_EQ(-1, bundle.getMenuPrivilege(7, menus));
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(-1, bundle.getChannelPrivilege(7, channels));
    EXPECT_TRUE(channels.empty());

    bundle.addMenuPrivilege(7, TypeParam::menu(1));
    EXPECT_EQ(0, bundle.getMenuPrivilege(7, menus));
    ASSERT_EQ(1u, menus.size());
    EXPECT_EQ(1, TypeParam::menuId(menus[0]));

    bundle.addChannelPrivilege(7, std::vector<OvaroChannelPrivilege>{});
    channels.push_back(privilege(9));
    EXPECT_EQ(0, bundle.getChannelPrivilege(7, channels));
    EXPECT_TRUE(channels.empty());
}

TYPED_TEST(KeyedBundleTest, ChannelPrivilegeIsKeptOncePerIdMenuPrivilegeAlwaysAppended)
{
    auto& bundle = this->bundle;
    bundle.addChannelPrivilege(3, privilege(1, "live"));
    bundle.addChannelPrivilege(3, privilege(1, "live again"));
    bundle.addChannelPrivilege(3, privilege(2, "playback"));
    bundle.addChannelPrivilege(4, privilege(1, "other key"));
    bundle.addMenuPrivilege(3, TypeParam::menu(8));
    bundle.addMenuPrivilege(3, TypeParam::menu(8));

    std::vector<OvaroChannelPrivilege> channels;
    ASSERT_EQ(0, bundle.getChannelPrivilege(3, channels));
    ASSERT_EQ(2u, channels.size());
    EXPECT_EQ("live", channels[0].get_channel_privilege_name());
    EXPECT_EQ(2, channels[1].get_id());
    ASSERT_EQ(0, bundle.getChannelPrivilege(4, channels));
    EXPECT_EQ(1u, channels.size());

    std::vector<typename TypeParam::Menu> menus;
    ASSERT_EQ(0, bundle.getMenuPrivilege(3, menus));
    EXPECT_EQ(2u, menus.size());
}

TYPED_TEST(KeyedBundleTest, ListFormReplacesTheKeysList)
{
    auto& bundle = this->bundle;
    bundle.addMenuPrivilege(2, TypeParam::menu(1));
    bundle.addMenuPrivilege(2, std::vector<typename TypeParam::Menu>{TypeParam::menu(6), TypeParam::menu(7)});
    std::vector<typename TypeParam::Menu> menus;
    ASSERT_EQ(0, bundle.getMenuPrivilege(2, menus));
    ASSERT_EQ(2u, menus.size());
    EXPECT_EQ(6, TypeParam::menuId(menus[0]));

    bundle.addChannelPrivilege(2, privilege(1));
    bundle.addChannelPrivilege(2, std::vector<OvaroChannelPrivilege>{privilege(3), privilege(3)});
    std::vector<OvaroChannelPrivilege> channels;
    ASSERT_EQ(0, bundle.getChannelPrivilege(2, channels));
    EXPECT_EQ(2u, channels.size());
}

TYPED_TEST(KeyedBundleTest, MainRecordsAreAppendedAndCopiedOut)
{
    auto& bundle = this->bundle;
    typename TypeParam::Main main;
    main.set_id(4);
    TypeParam::addMain(bundle, main);
    TypeParam::addMain(bundle, main);
    std::vector<typename TypeParam::Main> out(5);
    EXPECT_EQ(2, TypeParam::getMain(bundle, out));
    EXPECT_EQ(2u, out.size());
    out[0].set_id(9);
    std::vector<typename TypeParam::Main> again;
    TypeParam::getMain(bundle, again);
    EXPECT_EQ(4, again[0].get_id());
}

TEST(OvaroDeviceResponse, AddingAListReplacesTheDevices)
{
    OvaroDeviceResponse response;
    OvaroDevice device;
    device.set_id(1);
    response.addDevice(device);
    response.addDevice(device);
    std::vector<OvaroDevice> out;
    EXPECT_EQ(2, response.getDevice(out));

    response.addDevice(out);
    EXPECT_EQ(2, response.getDevice(out));
    response.addDevice(std::vector<OvaroDevice>{});
    EXPECT_EQ(0, response.getDevice(out));
    EXPECT_TRUE(out.empty());
}

TEST(OvaroRoleResponse, CopiesAreDeep)
{
    OvaroRoleResponse source;
    source.addChannelPrivilege(1, privilege(1));
    OvaroRoleResponse copy = source;
    copy.addChannelPrivilege(1, privilege(2));
    copy.addChannelPrivilege(5, privilege(1));
    std::vector<OvaroChannelPrivilege> out;
    ASSERT_EQ(0, source.getChannelPrivilege(1, out));
    EXPECT_EQ(1u, out.size());
    EXPECT_EQ(-1, source.getChannelPrivilege(5, out));
}

namespace {

class DeviceChannelPrivilegeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OvaroDevice device;
        device.set_id(10);
        devices.push_back(device);
        OvaroChannel channel;
        channel.set_id(100);
        channels[10].push_back(channel);
        privileges[100].push_back(privilege(1));
    }

    std::vector<OvaroDevice> devices;
    OvaroGetDeviceChannelPrivilegeResponse::ChannelMap channels;
    OvaroGetDeviceChannelPrivilegeResponse::PrivilegeMap privileges;
    OvaroGetDeviceChannelPrivilegeResponse view;
};

} // namespace

TEST_F(DeviceChannelPrivilegeViewTest, UnboundViewLeavesEverythingAlone)
{
    std::vector<OvaroDevice> out(3);
    EXPECT_EQ(-1, view.GetDevice(out));
    EXPECT_EQ(3u, out.size());
    EXPECT_EQ(nullptr, view.GetChannel());

    view.AddDevice(std::vector<OvaroDevice>{});
    OvaroChannel channel;
    view.AddChannel(10, channel);
    view.AddChannelPrivilege(100, privilege(2));
    view.AddChannelPrivilege(100, std::vector<OvaroChannelPrivilege>{});
    EXPECT_EQ(1u, devices.size());
    EXPECT_EQ(1u, channels[10].size());
    EXPECT_EQ(1u, privileges[100].size());
}

TEST_F(DeviceChannelPrivilegeViewTest, BoundViewChangesTheCallersContainers)
{
    view.setDeviceList(&devices);
    view.setMapDeviceChannel(&channels);
    view.setMapChannelAndChannelPrivilege(&privileges);

    std::vector<OvaroDevice> out;
    EXPECT_EQ(1, view.GetDevice(out));
    view.AddDevice(std::vector<OvaroDevice>(2));
    EXPECT_EQ(2u, devices.size());
    EXPECT_EQ(2, view.GetDevice(out));

    OvaroChannel channel;
    channel.set_id(200);
    view.AddChannel(20, channel);
    EXPECT_EQ(&channels, view.GetChannel());
    ASSERT_EQ(1u, channels[20].size());
    EXPECT_EQ(200, channels[20][0].get_id());

    // No duplicate rule here: the view appends what it is given.
    view.AddChannelPrivilege(100, privilege(1));
    EXPECT_EQ(2u, privileges[100].size());
    view.AddChannelPrivilege(300, std::vector<OvaroChannelPrivilege>{privilege(4)});
    EXPECT_EQ(1u, privileges[300].size());

    view.setDeviceList(nullptr);
    EXPECT_EQ(-1, view.GetDevice(out));
}
