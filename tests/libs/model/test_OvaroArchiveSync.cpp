#include "OvaroArchiveSync.h"
#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

using modeltest::expectStartValues;

static_assert(!std::is_polymorphic_v<OvaroDeviceArchiveSyncStrategy>);
static_assert(!std::is_polymorphic_v<OvaroDeviceArchiveSyncGroup>);
static_assert(!std::is_polymorphic_v<OvaroDeviceArchiveSyncState>);
static_assert(!std::is_polymorphic_v<OvaroDeviceArchiveSyncDeviceGroup>);
static_assert(!std::is_polymorphic_v<OvaroDeviceArchiveSyncRecord>);
static_assert(!std::is_polymorphic_v<OvaroDeviceArchiveSyncFailArchive>);
static_assert(!std::is_polymorphic_v<OvaroGetHealthArchiveRequest>);
static_assert(!std::is_polymorphic_v<OvaroGetTemporaryGroupInfoRequest>);
static_assert(std::has_virtual_destructor_v<OvaroHealthArchive>);
static_assert(std::has_virtual_destructor_v<OvaroTemporaryArchiveImage>);
static_assert(std::has_virtual_destructor_v<OvaroTemporaryArchiveSnapRecord>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetHealthArchiveResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetOvertempDiagnosisResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetObjTemperatureResponse>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroGetTemporaryGroupInfoResponse>);
static_assert(std::is_same_v<float, decltype(std::declval<OvaroHealthArchive&>().get_height())>);

TEST(OvaroArchiveSync, StartValues)
{
    OvaroHealthArchive h;
    OvaroDeviceArchiveSyncRecord rec;
    OvaroGetHealthArchiveRequest q;
    expectStartValues({
        {"health id", double(h.get_id()), -99999},
        {"health obj_id", double(h.get_obj_id()), -99999},
        {"health height", h.get_height(), -99999.0},
        {"health weight", h.get_weight(), -99999.0},
        {"health left_eyesight", h.get_left_eyesight(), -99999.0},
        {"health right_eyesight", h.get_right_eyesight(), -99999.0},
        {"sync record strategy_id", double(rec.get_strategy_id()), -99999},
        {"health request flag", double(q.flag), 0},
        {"health request number_6", double(q.number_6), -99999},
    });
}

TEST(OvaroArchiveSync, HealthRecordCopiesAreIndependent)
{
    OvaroHealthArchive a;
    a.set_height(172.5f);
    a.set_past_medical("none");
    OvaroHealthArchive b = a;
    b.set_height(180.0f);
    b.set_past_medical("asthma");
    EXPECT_FLOAT_EQ(172.5f, a.get_height());
    EXPECT_EQ("none", a.get_past_medical());
}
