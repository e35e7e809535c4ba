#include "OvaroStatistics.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroSampleAlarmByDeviceEachDay> && std::is_polymorphic_v<OvaroSampleTable>
              && std::is_polymorphic_v<OvaroCount> && std::is_polymorphic_v<OvaroAlarmStatisticsByDeviceResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroAlarmStatisticsByDeviceResponse>
              && std::is_base_of_v<OvaroDmPage, OvaroOnlineStatisticsByDeviceResponse>);
static_assert(!std::is_polymorphic_v<OvaroAlarmStatisticsByDeviceRequest>
              && !std::is_polymorphic_v<OvaroAlarmStatisticsByGroupResponse>
              && !std::is_polymorphic_v<OvaroGetSnapSamplesRequest>);
// The snapshot result views exist only over a caller's vector.
static_assert(!std::is_default_constructible_v<OvaroGetSnapSamplesResponse>
              && !std::is_default_constructible_v<OvaroGetOrgSnapSamplesResponse>);

TEST(OvaroStatistics, StartValuesThatDifferFromTheRule)
{
    OvaroCount count;
    OvaroAlarmStatisticsByDeviceRequest alarms;
    OvaroOnlineStatisticsByDeviceRequest online;
    OvaroSampleOnlineByOrgaEachDay sample;
    modeltest::expectStartValues({
        {"count id", double(count.get_id()), -99999},
        {"count group_id", double(count.get_group_id()), -99999},
        {"count alarm_count", double(count.get_alarm_count()), -99999},
        {"count alarm_type_code", double(count.get_alarm_type_code()), -99999},
        {"alarm request next to last", double(alarms.page), 0},
        {"alarm request last", double(alarms.page_size), 50},
        {"online request next to last", double(online.page), 0},
        {"online request last", double(online.page_size), 50},
        {"online_rate", sample.get_online_rate(), -99999.0},
        {"device_total_num", double(sample.get_device_total_num()), -99999},
    });
    EXPECT_TRUE(count.get_alam_sample_time().empty());
}

TEST(OvaroStatistics, BundleCopiesAreDeep)
{
    OvaroAlarmStatisticsByDeviceResponse response;
    response.entries.push_back({"dev-1", "2024-01-01", {3.0}});
    OvaroAlarmStatisticsByDeviceResponse copy = response;
    copy.entries[0].values.push_back(4.0);
    copy.entries.push_back({});
    EXPECT_EQ(1u, response.entries.size());
    EXPECT_EQ(1u, response.entries[0].values.size());
}
