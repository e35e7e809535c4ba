#include "OvaroMap.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroLayout> && std::is_polymorphic_v<OvaroLayoutParameter>
              && std::is_polymorphic_v<OvaroLocalMap> && std::is_polymorphic_v<OvaroMap>);
static_assert(!std::is_polymorphic_v<OvaroLayoutReques> && !std::is_polymorphic_v<OvaroLayoutChannelInfo_ST>
              && !std::is_polymorphic_v<OvaroTvwallInfo> && !std::is_polymorphic_v<OvaroTvwallScreenInfo>
              && !std::is_polymorphic_v<OvaroTvwallWindowInfo> && !std::is_polymorphic_v<OvaroTvwallStreamStrategy>
              && !std::is_polymorphic_v<OvaroTvwallStreamLinkageStrategy>);

TEST(OvaroMap, StartValues)
{
    OvaroMap map;
    OvaroTvwallWindowInfo window;
    OvaroLocalMap local;
    modeltest::expectStartValues({
        {"map_type", double(map.get_map_type()), -99999},
        {"win_scale_x", window.get_win_scale_x(), -99999.0},
        {"win_scale_y", window.get_win_scale_y(), -99999.0},
        {"win_scale_w", window.get_win_scale_w(), -99999.0},
        {"win_scale_h", window.get_win_scale_h(), -99999.0},
        {"local_map_postion_x", local.get_local_map_postion_x(), -99999.0},
    });
}

TEST(OvaroLayoutReques, UnknownLayoutLeavesTheOutputAsItWas)
{
    OvaroLayoutReques request;
    std::vector<OvaroLayoutChannelInfo_ST> out;
    EXPECT_EQ(0, request.getChannel(3, out));
    out.resize(2);
    EXPECT_EQ(2, request.getChannel(3, out));
    EXPECT_EQ(2u, out.size());
    EXPECT_TRUE(request.channel_map.empty());
}

TEST(OvaroLayoutReques, ChannelsKeepCallOrderAndLayoutsKeepIdOrder)
{
    OvaroLayoutReques request;
    request.addChannel(9, 100, 0, "door");
    request.addChannel(5, 200, 1, "hall");
    request.addChannel(5, 200, 1, "hall");
    request.addChannel(5, 300, 0, "yard");

    std::vector<OvaroLayoutChannelInfo_ST> out(7);
    ASSERT_EQ(3, request.getChannel(5, out));
    EXPECT_EQ(200, out[0].channel_id);
    EXPECT_EQ(1, out[1].index);
    EXPECT_EQ("yard", out[2].channel_name);

    std::vector<int> layouts;
    for (const auto& entry : request.channel_map)
        layouts.push_back(entry.first);
    EXPECT_EQ((std::vector<int>{5, 9}), layouts);

    OvaroLayoutReques copy = request;
    copy.addChannel(9, 101, 1, "gate");
    copy.layout.set_layout_name("copy");
    EXPECT_EQ(1, request.getChannel(9, out));
    EXPECT_TRUE(request.layout.get_layout_name().empty());
}
