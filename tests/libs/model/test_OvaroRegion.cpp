#include "OvaroRegion.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroRegion> && std::is_polymorphic_v<OvaroTargetFlowControlStrategy>
              && std::is_polymorphic_v<OvaroTargetFlowControlStrategyLinkDevice>
              && std::is_polymorphic_v<OvaroRegionTargetStayStatisticsRecord>);

TEST(OvaroTargetFlowControlStrategy, StartValues)
{
    OvaroTargetFlowControlStrategy strategy;
    modeltest::expectStartValues({
        {"id", double(strategy.get_id()), -99999},
        {"max_stay", double(strategy.get_max_stay()), -99999},
        {"trigger_percentage_stay_alarm", double(strategy.get_trigger_percentage_stay_alarm()), -99999},
        {"percentage_max_stay", strategy.get_percentage_max_stay(), -99999.0},
        {"trigger_io_alarm", double(strategy.get_trigger_io_alarm()), -99999},
    });
    EXPECT_TRUE(strategy.get_time_schedule().empty());
}
