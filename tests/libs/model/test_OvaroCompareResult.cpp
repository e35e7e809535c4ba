#include "OvaroCompareResult.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroSnapCompareRecord>);
static_assert(std::has_virtual_destructor_v<OvaroSnapCompareRecordEx>);
static_assert(!std::is_polymorphic_v<OvaroCompareResultPersonInfo>);
static_assert(!std::is_polymorphic_v<OvaroCompareResultSnapFaceInfo>);
static_assert(!std::is_polymorphic_v<OvaroSnapCompareResult>);
static_assert(!std::is_polymorphic_v<OvaroQueryCompareAlarm>);
static_assert(!std::is_polymorphic_v<OvaroGetSnapCompareResultRequest>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetCompareAlarmResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetTargetCompareAlarmResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetSnapCompareResultResponse>);

TEST(OvaroCompareResult, StartValuesThatDifferFromTheRule)
{
    OvaroSnapCompareResult r;
    const OvaroCompareResultSnapFaceInfo& s = r.snap_face_info;
    OvaroSnapCompareRecord rec;
    OvaroSnapCompareRecordEx ex;
    OvaroGetCompareAlarmRequest q;
    expectStartValues({
        {"score", s.scores, 0.0},
        {"temperature", s.temperature_info.temperature, 0.0},
        {"Support", double(s.temperature_info.support), 0},
        {"Overed", double(s.temperature_info.overed), 0},
        {"unused flag", double(s.temperature_info.show_alarm), 0},
        {"Quality", double(s.quality), -99999},
        {"Gender", double(s.gender), -99999},
        {"Age", double(s.age), -99999},
        {"Glasses", double(s.glasses), -99999},
        {"MaskState", double(s.mask_state), -99999},
        {"PersonID", double(r.person_info.person_id), -99999},
        {"person Gender", double(r.person_info.gender), -99999},
        {"PersonGroupID", double(r.person_info.person_group_id), -99999},
        {"record temperature", rec.get_temperature(), -99999.0},
        {"record compare_scores", rec.get_compare_scores(), -99999.0},
        {"record-ex plate_country", double(ex.get_plate_country()), -99999},
        {"record-ex register_archive_id", double(ex.get_register_archive_id()), -99999},
        {"request 8-byte", double(q.wide), 0},
    });
}

TEST(OvaroCompareResult, CompareAlarmCopiesAreDeep)
{
    OvaroQueryCompareAlarm a;
    a.alarm.set_alarm_note("checked");
    a.person_info.name = "Lin";
    a.snap_face_info.temperature_info.temperature_range = "37-38";
    OvaroQueryCompareAlarm b = a;
    b.alarm.set_alarm_note("changed");
    b.person_info.name = "Ma";
    b.snap_face_info.temperature_info.temperature_range = "38-39";
    EXPECT_EQ("checked", a.alarm.get_alarm_note());
    EXPECT_EQ("Lin", a.person_info.name);
    EXPECT_EQ("37-38", a.snap_face_info.temperature_info.temperature_range);
}

TEST(OvaroCompareResult, CompareAlarmResponseIsABoundView)
{
    modeltest::expectBoundViewSemantics<OvaroQueryCompareAlarm>(
        [](std::vector<OvaroQueryCompareAlarm>* list) { return OvaroGetCompareAlarmResponse(list); },
        [](OvaroQueryCompareAlarm& a, int n) { a.alarm.set_id(n); },
        [](const OvaroQueryCompareAlarm& a) { return OvaroAlarmMessage(a.alarm).get_id(); });
}

TEST(OvaroCompareResult, SnapCompareResultResponseIsABoundView)
{
    modeltest::expectBoundViewSemantics<OvaroSnapCompareResult>(
        [](std::vector<OvaroSnapCompareResult>* list) {
            OvaroGetSnapCompareResultResponse r;
            if (list)
                r.setSnapCompareResultList(list);
            return r;
        },
        [](OvaroSnapCompareResult& r, int n) { r.person_info.person_id = n; },
        [](const OvaroSnapCompareResult& r) { return r.person_info.person_id; });
}

TEST(OvaroCompareResult, SnapCompareResultResponseCanBeUnbound)
{
    std::vector<OvaroSnapCompareResult> caller;
    OvaroGetSnapCompareResultResponse r;
    r.add(OvaroSnapCompareResult());
    r.setSnapCompareResultList(&caller);
    r.add(OvaroSnapCompareResult());
    r.setSnapCompareResultList(nullptr);
    r.add(OvaroSnapCompareResult());
    r.add(std::vector<OvaroSnapCompareResult>{});
    EXPECT_EQ(1u, caller.size());
}
