#include "OvaroUser.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroUser> && std::is_polymorphic_v<OvaroRole>
              && std::is_polymorphic_v<OvaroUserPersonGroup>);
static_assert(!std::is_polymorphic_v<OvaroDeviceChannelPrivilege>);

TEST(OvaroUser, StartValuesThatDifferFromTheRule)
{
    OvaroUser user;
    modeltest::expectStartValues({
        {"authentication_type", double(user.get_authentication_type()), 0},
        {"playback_limit_time", user.get_playback_limit_time(), -99999.0},
        {"validTime", double(user.get_validTime()), -99999},
        {"role_id", double(user.get_role_id()), -99999},
    });
}

TEST(OvaroUserAppSubscribe, GettersWorkOnAConstRecord)
{
    OvaroUserAppSubscribe subscribe;
    subscribe.set_app_id("phone-1");
    const OvaroUserAppSubscribe& view = subscribe;
    EXPECT_EQ("phone-1", view.get_app_id());
    EXPECT_EQ(-99999, view.get_data_type());
}

namespace {

OvaroChannel channel(int id, const char* name)
{
    OvaroChannel c;
    c.set_id(id);
    c.set_channel_name(name);
    return c;
}

OvaroChannelPrivilege privilege(int id)
{
    OvaroChannelPrivilege p;
    p.set_id(id);
    return p;
}

std::vector<int> ids(std::vector<OvaroChannel> channels)
{
    std::vector<int> out;
    for (auto& c : channels)
        out.push_back(c.get_id());
    return out;
}

class DeviceChannelPrivilegeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OvaroDevice device;
        device.set_id(10);
        set.AddDevice(device);
        set.AddChannel(10, channel(101, "door"));
        set.AddChannel(10, channel(102, "hall"));
        set.AddChannelPrivilege(101, privilege(1));
        set.AddChannelPrivilege(101, privilege(3));
    }

    OvaroDeviceChannelPrivilege set;
};

} // namespace

TEST_F(DeviceChannelPrivilegeTest, MissingDeviceGivesNoChannelsAndIsNotCreated)
{
    std::vector<OvaroChannel> out{channel(7, "stale")};
    EXPECT_EQ(0, set.GetChannel(99, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(set.SetChannel(99, {channel(1, "x")}));
    EXPECT_EQ(0, set.GetChannel(99, out));
    EXPECT_EQ(0u, set.m_mapDeviceChannel.count(99));
}

TEST_F(DeviceChannelPrivilegeTest, AddingKeepsDuplicatesInOrder)
{
    set.AddChannel(10, channel(101, "door"));
    OvaroDevice again;
    again.set_id(10);
    set.AddDevice(again);

    std::vector<OvaroChannel> out;
    EXPECT_EQ(3, set.GetChannel(10, out));
    EXPECT_EQ((std::vector<int>{101, 102, 101}), ids(out));
    std::vector<OvaroDevice> devices;
    EXPECT_EQ(2, set.GetDevice(devices));
}

TEST_F(DeviceChannelPrivilegeTest, ListFormsReplaceRatherThanAppend)
{
    EXPECT_TRUE(set.SetChannel(10, {channel(201, "gate")}));
    std::vector<OvaroChannel> out;
    EXPECT_EQ(1, set.GetChannel(10, out));
    EXPECT_EQ(201, out[0].get_id());

    set.AddChannel(11, std::vector<OvaroChannel>{channel(301, "roof"), channel(302, "lift")});
    EXPECT_EQ(2, set.GetChannel(11, out));

    set.AddChannelPrivilege(101, std::vector<OvaroChannelPrivilege>{privilege(4)});
    std::vector<OvaroChannelPrivilege> held;
    EXPECT_EQ(1, set.GetChannelPrivilege(101, held));
    EXPECT_EQ(4, held[0].get_id());

    set.AddDevice(set.m_vecDevice);
    EXPECT_EQ(1u, set.m_vecDevice.size());
    set.AddDevice(std::vector<OvaroDevice>{});
    EXPECT_TRUE(set.m_vecDevice.empty());
}

TEST_F(DeviceChannelPrivilegeTest, MissingChannelGivesNoPrivileges)
{
    std::vector<OvaroChannelPrivilege> held{privilege(9)};
    EXPECT_EQ(0, set.GetChannelPrivilege(555, held));
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(2, set.GetChannelPrivilege(101, held));
}

TEST_F(DeviceChannelPrivilegeTest, CopyIsIndependentAndClearEmptiesAll)
{
    OvaroDeviceChannelPrivilege copy = set;
    copy.AddChannel(10, channel(103, "stairs"));
    copy.AddChannelPrivilege(102, privilege(2));
    copy.m_vecDevice[0].set_device_name("renamed");

    std::vector<OvaroChannel> out;
    EXPECT_EQ(2, set.GetChannel(10, out));
    EXPECT_EQ(0u, set.m_mapChannelPrivilege.count(102));
    EXPECT_TRUE(set.m_vecDevice[0].get_device_name().empty());

    set.clear();
    std::vector<OvaroDevice> devices;
    EXPECT_EQ(0, set.GetDevice(devices));
    EXPECT_TRUE(set.m_mapDeviceChannel.empty());
    EXPECT_TRUE(set.m_mapChannelPrivilege.empty());
    EXPECT_EQ(3, copy.GetChannel(10, out));
}

TEST_F(DeviceChannelPrivilegeTest, KindZeroNeedsNoPrivilegeOtherKindsMustBeHeld)
{
    struct Case {
        int channel;
        int kind;
        bool held;
    } cases[] = {
        {101, 0, true}, {101, 1, true}, {101, 3, true}, {101, 2, false},
        {102, 1, false}, {999, 0, true}, {999, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " kind " << c.kind);
        EXPECT_EQ(c.held, ovaro::holdsChannelPrivilege(set, c.channel, c.kind));
    }
}

TEST(OvaroUser, PlaybackLimitInSecondsBeforeServerTime)
{
    struct Case {
        float hours;
        long long seconds;
    } cases[] = {
        {0.5f, 1800}, {24.0f, 86400}, {2.05f, 7380}, {-99999.0f, 0},
        {0.0f, 0}, {-1.0f, 0}, {0.00001f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(c.seconds, ovaro::playbackLimitSeconds(c.hours));
    }
}
