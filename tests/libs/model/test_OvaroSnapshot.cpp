#include "OvaroSnapshot.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(std::has_virtual_destructor_v<OvaroFaceSnap>);
static_assert(std::has_virtual_destructor_v<OvaroImageSnap>);
static_assert(std::has_virtual_destructor_v<OvaroImageSnapFilter>);
static_assert(std::has_virtual_destructor_v<OvaroFaceSnapProperty>);
static_assert(std::has_virtual_destructor_v<OvaroImageSnapProperty>);
static_assert(std::has_virtual_destructor_v<OvaroImageSnapCategoricalProperty>);
static_assert(!std::is_polymorphic_v<OvaroSnapFaceSource>);
static_assert(!std::is_polymorphic_v<OvaroSearchSnapFaceInfo>);
static_assert(!std::is_polymorphic_v<OvaroFaceSnapRequest>);
static_assert(!std::is_polymorphic_v<OvaroFaceSnapResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroSearchSnapFaceResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetSnapInfoResponse>);

TEST(OvaroSnapshot, StartValuesThatDifferFromTheRule)
{
    OvaroSnapFaceSource s;
    OvaroSearchSnapFaceInfo f;
    OvaroFaceSnapRequest q;
    OvaroSearchSnapFaceRequest sq;
    OvaroImageSnapCategoricalProperty c;
    expectStartValues({
        {"source SnapCompareType", double(s.snap_compare_type), 1},
        {"source AttendanceShowType", double(s.attendance_show_type), 1},
        {"source ShowStranger", double(s.show_stranger), 0},
        {"source Support", double(s.support), 0},
        {"source Overed", double(s.overed), 0},
        {"source Temperature", s.temperature, 0.0},
        {"source ShowAlarm", double(s.show_alarm), 0},
        {"source DeviceType", double(s.device_type), -99999},
        {"source SnapCompareId", double(s.snap_compare_id), -99999},
        {"source AlarmMessageId", double(s.alarm_message_id), -99999},
        {"face age", f.age, 0.0},
        {"face score", f.scores, 0.0},
        {"face gender", double(f.gender), -99999},
        {"face glasses", double(f.glasses), -99999},
        {"face mask state", double(f.mask_state), -99999},
        {"face Expired", double(f.expired), -99999},
        {"face archive id", double(f.archive.get_id()), -99999},
        {"snap request 8-byte", double(q.wide_1), 0},
        {"snap request 32-bit code", double(q.code_4), 0},
        {"snap request number_8", double(q.number_8), -99999},
        {"snap request fifty", double(q.number_9), 50},
        {"search request float", sq.decimal_1, -99999.0},
        {"categorical similarity", c.get_similarity(), -99999.0},
    });
}

TEST(OvaroSnapshot, FaceInfoCopiesTheArchiveDeeply)
{
    OvaroSearchSnapFaceInfo a;
    a.archive.set_name("Lin");
    a.source.face_url = "/f.jpg";
    OvaroSearchSnapFaceInfo b = a;
    b.archive.set_name("Ma");
    b.source.face_url = "/g.jpg";
    EXPECT_EQ("Lin", a.archive.get_name());
    EXPECT_EQ("/f.jpg", a.source.face_url);
}

TEST(OvaroSnapshot, SearchResponseIsABoundView)
{
    modeltest::expectBoundViewSemantics<OvaroSearchSnapFaceInfo>(
        [](std::vector<OvaroSearchSnapFaceInfo>* list) { return OvaroSearchSnapFaceResponse(list); },
        [](OvaroSearchSnapFaceInfo& f, int n) { f.expired = n; },
        [](const OvaroSearchSnapFaceInfo& f) { return f.expired; });
}

TEST(OvaroSnapshot, FaceSnapResponseKeepsCopies)
{
    OvaroFaceSnapResponse r;
    OvaroSearchSnapFaceInfo f;
    f.scores = 0.5f;
    r.add(f);
    r.add(f);
    f.scores = 0.9f;
    ASSERT_EQ(2u, r.face_list.size());
    EXPECT_FLOAT_EQ(0.5f, r.face_list[1].scores);
}
