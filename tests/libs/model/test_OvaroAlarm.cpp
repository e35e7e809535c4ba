#include "OvaroAlarm.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroAlarmMessage>);
static_assert(std::has_virtual_destructor_v<OvaroAlarmRank>);
static_assert(std::has_virtual_destructor_v<OvaroAlarmType>);
static_assert(std::has_virtual_destructor_v<OvaroAlarmDevChnInfo>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroAlarmMessageResponse>);
static_assert(!std::is_polymorphic_v<OvaroAlarmLinkageStrategy>);
static_assert(!std::is_polymorphic_v<OvaroAlarmLinkageTriggerDevice>);
static_assert(!std::is_polymorphic_v<OvaroAlarmLinkageAction>);
static_assert(!std::is_polymorphic_v<OvaroAlarmMessageRequest>);

TEST(OvaroAlarm, NewAlarmIsUnsetThroughout)
{
    OvaroAlarmMessage a;
    expectStartValues({
        {"id", double(a.get_id()), -99999},
        {"reset_alarm_status", double(a.get_reset_alarm_status()), -99999},
        {"max_temperature_x", a.get_max_temperature_x(), -99999.0},
        {"max_temperature_y", a.get_max_temperature_y(), -99999.0},
        {"max_temperature", a.get_max_temperature(), -99999.0},
        {"min_temperature", a.get_min_temperature(), -99999.0},
        {"temperature_threshold", a.get_temperature_threshold(), -99999.0},
    });
    EXPECT_TRUE(a.get_visible_image_url().empty());
    EXPECT_TRUE(a.get_thermal_image_url().empty());

    OvaroAlarmMessageRequest r;
    expectStartValues({
        {"request number_1", double(r.number_1), -99999},
        {"request number_2", double(r.number_2), -99999},
        {"request number_5", double(r.number_5), -99999},
    });
}

TEST(OvaroAlarm, PictureAddressesAreHandedOutForChangeInPlace)
{
    OvaroAlarmMessage a;
    a.set_visible_image_url("/pic/visible.jpg");
    a.get_visible_image_url() = "/local/snap/visible.jpg";
    a.get_thermal_image_url() += "/local/snap/thermal.jpg";
    EXPECT_EQ("/local/snap/visible.jpg", a.get_visible_image_url());
    EXPECT_EQ("/local/snap/thermal.jpg", a.get_thermal_image_url());

    // Every other text getter still hands out a copy.
    a.set_alarm_note("note");
    a.get_alarm_note() += " changed";
    EXPECT_EQ("note", a.get_alarm_note());
}

TEST(OvaroAlarm, CopiedAlarmIsIndependent)
{
    OvaroAlarmMessage a;
    a.set_alarm_note("checked");
    a.set_visible_image_url("/a.jpg");
    a.set_max_temperature(41.5f);
    OvaroAlarmMessage b = a;
    b.set_alarm_note("other");
    b.get_visible_image_url() = "/b.jpg";
    EXPECT_EQ("checked", a.get_alarm_note());
    EXPECT_EQ("/a.jpg", a.get_visible_image_url());
    EXPECT_FLOAT_EQ(41.5f, b.get_max_temperature());
}

TEST(OvaroAlarm, ResponseAppendsSinglesAndReplacesWithVectors)
{
    auto alarm = [](int id) {
        OvaroAlarmMessage a;
        a.set_id(id);
        return a;
    };
    auto ids = [](const OvaroAlarmMessageResponse& r) {
        std::vector<int> out;
        for (OvaroAlarmMessage a : r.alarm_list)
            out.push_back(a.get_id());
        return out;
    };

    OvaroAlarmMessageResponse r;
    r.add(alarm(1));
    r.add(alarm(1));
    EXPECT_EQ((std::vector<int>{1, 1}), ids(r)) << "no duplicate check";

    r.add(std::vector<OvaroAlarmMessage>{alarm(2), alarm(3)});
    r.add(std::vector<OvaroAlarmMessage>{alarm(4)});
    EXPECT_EQ((std::vector<int>{4}), ids(r));

    r.add(r.alarm_list);
    EXPECT_EQ((std::vector<int>{4}), ids(r));

    OvaroAlarmMessageResponse copy = r;
    copy.alarm_list[0].set_id(9);
    EXPECT_EQ((std::vector<int>{4}), ids(r));
    EXPECT_EQ(-99999, r.page);
}

TEST(OvaroAlarm, WeekdayBitsCountFromMonday)
{
    using ovaro::weekdayBit;
    EXPECT_EQ(69, weekdayBit(0) | weekdayBit(2) | weekdayBit(6)); // Monday, Wednesday, Sunday
    EXPECT_EQ(127, weekdayBit(0) | weekdayBit(1) | weekdayBit(2) | weekdayBit(3) | weekdayBit(4) | weekdayBit(5) |
                       weekdayBit(6));
    EXPECT_EQ(0, weekdayBit(-1));
    EXPECT_EQ(0, weekdayBit(7));

    OvaroAlarmLinkageStrategy s;
    s.set_trigger_type(1);
    s.set_timer_weekday(weekdayBit(0) | weekdayBit(2) | weekdayBit(6));
    EXPECT_EQ(69, s.get_timer_weekday());
}

TEST(OvaroAlarm, IoOutputNIsBitNMinusOne)
{
    using ovaro::ioOutputBit;
    EXPECT_EQ(5, ioOutputBit(1) | ioOutputBit(3));
    EXPECT_EQ(0x8000, ioOutputBit(16));
    EXPECT_EQ(0, ioOutputBit(0));
    EXPECT_EQ(0, ioOutputBit(17));
}
