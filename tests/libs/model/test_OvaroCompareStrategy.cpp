#include "OvaroCompareStrategy.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroArchiveCompareStrategy> && std::is_polymorphic_v<OvaroFaceCompareStrategy>);
static_assert(!std::is_polymorphic_v<OvaroAiCompareStrategy> && !std::is_polymorphic_v<OvaroAiCompareStrategyLinkage>
              && !std::is_polymorphic_v<OvaroArchiveCompareParam> && !std::is_polymorphic_v<OvaroLinkEvent>
              && !std::is_polymorphic_v<OvaroAiCompareVoiceBroadcastStrategy>
              && !std::is_polymorphic_v<OvaroGetFaceCompareParamResponse>
              && !std::is_polymorphic_v<OvaroAiTemperatureStrategy> && !std::is_polymorphic_v<OvaroAiStrategyPpersonGroup>);

TEST(OvaroCompareStrategy, StartValuesThatDifferFromTheRule)
{
    OvaroAiCompareStrategy strategy;
    OvaroAiCompareVoiceBroadcastStrategy broadcast;
    OvaroAiTemperatureStrategy temperature;
    ST_TimeSchedule schedule;
    ST_MSGIOPortTime port;
    DelFaceCompareParam deletion;
    modeltest::expectStartValues({
        {"similarity", strategy.get_similarity(), 80.0},
        {"trigger_compare_alarm", double(strategy.get_trigger_compare_alarm()), 0},
        {"trigger_stranger_alarm", double(strategy.get_trigger_stranger_alarm()), -99999},
        {"screen_picture_mode", double(broadcast.screen_picture_mode), -99999},
        {"over_temp_snap_expired", double(broadcast.over_temp_snap_expired), -99999},
        {"show_dev_name_over_image", double(broadcast.show_dev_name_over_image), -99999},
        {"lower_temperature_alarm_threshold", temperature.get_lower_temperature_alarm_threshold(), -99999.0},
        {"normal_temperature_range_min", temperature.get_normal_temperature_range_min(), -99999.0},
        {"normal_temperature_range_max", temperature.get_normal_temperature_range_max(), -99999.0},
        {"over_temperature_alarm_threshold", temperature.get_over_temperature_alarm_threshold(), -99999.0},
        {"schedule week", double(schedule.week), -99999},
        {"io port delayed", double(port.delayed), -99999},
        {"deletion id", double(deletion.id), -99999},
    });
    EXPECT_TRUE(broadcast.mask_content.empty() && broadcast.screen_image_url.empty());
}

namespace {

OvaroArchiveCompareParam sampleParam()
{
    OvaroArchiveCompareParam param;
    param.strategy.set_id(11);
    param.time_schedule_list.push_back({1, "08-00", "18-00"});
    param.channel_person_group_map["cam-1"] = {1, 2};
    param.channel_person_group_map["cam-2"] = {3};
    param.io_port_time_list.push_back({1, 500, 1, 0});
    for (int i = 0; i < 2; ++i) {
        OvaroLinkEvent event;
        event.linkage.set_id(100 + i);
        event.time_schedule_list.push_back({i, "00-00", "24-00"});
        event.io_port_time_list.push_back({2, 1000, 1, 200});
        param.link_event_list.push_back(event);
    }
    return param;
}

} // namespace

TEST(OvaroArchiveCompareParam, CopiesAreEqualAndIndependent)
{
    const OvaroArchiveCompareParam source = sampleParam();
    OvaroArchiveCompareParam copy = source;
    ASSERT_EQ(2u, copy.link_event_list.size());
    EXPECT_EQ(11, copy.strategy.get_id());
    EXPECT_EQ((std::vector<int>{1, 2}), copy.channel_person_group_map["cam-1"]);
    EXPECT_EQ("24-00", copy.link_event_list[1].time_schedule_list[0].endTime);
    EXPECT_EQ(200, copy.link_event_list[0].io_port_time_list[0].delayed);

    copy.strategy.set_id(12);
    copy.channel_person_group_map["cam-1"].push_back(9);
    copy.channel_person_group_map.erase("cam-2");
    copy.time_schedule_list[0].beginTime = "09-00";
    copy.io_port_time_list.clear();
    copy.link_event_list[0].time_schedule_list.push_back({});
    copy.link_event_list[1].linkage.set_mail_id(5);

    OvaroArchiveCompareParam original = source;
    EXPECT_EQ(11, original.strategy.get_id());
    EXPECT_EQ(2u, original.channel_person_group_map.size());
    EXPECT_EQ(2u, original.channel_person_group_map["cam-1"].size());
    EXPECT_EQ("08-00", original.time_schedule_list[0].beginTime);
    EXPECT_EQ(1u, original.io_port_time_list.size());
    EXPECT_EQ(1u, original.link_event_list[0].time_schedule_list.size());
    EXPECT_EQ(-99999, original.link_event_list[1].linkage.get_mail_id());

    copy = source;
    EXPECT_EQ(11, copy.strategy.get_id());
    EXPECT_EQ(1u, copy.link_event_list[0].time_schedule_list.size());
}

TEST(OvaroGetFaceCompareParamResponse, CollectsOnlyIntoAList)
{
    OvaroGetFaceCompareParamResponse unbound(nullptr);
    EXPECT_FALSE(unbound.addCompareParam(sampleParam()));
    EXPECT_EQ(nullptr, unbound.getCompareParams());

    std::vector<OvaroArchiveCompareParam> params(2);
    OvaroGetFaceCompareParamResponse holder(&params);
    EXPECT_TRUE(holder.addCompareParam(sampleParam()));
    ASSERT_EQ(3u, params.size());
    EXPECT_EQ(11, params.back().strategy.get_id());
    EXPECT_EQ(2u, params.back().link_event_list.size());
    EXPECT_EQ(&params, holder.getCompareParams());
}

TEST(DelFaceCompareParam, CopiesCarryTheNestedLists)
{
    OvaroDelFaceCompareParamRequest request;
    DelFaceCompareParam entry;
    entry.id = 3;
    entry.channelUidList = {"cam-1"};
    entry.idList.push_back({3, {7, 8}});
    request.params.push_back(entry);
    OvaroDelFaceCompareParamRequest copy = request;
    copy.params[0].idList[0].idLinkageList.push_back(9);
    EXPECT_EQ((std::vector<int>{7, 8}), request.params[0].idList[0].idLinkageList);
}
