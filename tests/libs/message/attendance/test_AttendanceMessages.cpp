// The attendance rules and the attendance results.
#include "../NeighbourTestSupport.h"
#include "OvaroAttendanceResultMessage.h"
#include "OvaroAttendanceStrategyMessage.h"

using namespace neighbour_test;

namespace {

const char* const kQuery = R"({"BeginTime":"2026-04-01","EndTime":"2026-04-30","UserID":-99999,)"
                           R"("GroupIdList":[2,3],"PersonIdList":[],"PageInfo":{"Page":1,"PageSize":100}})";

template <class M>
std::unique_ptr<OvaroMessage> query()
{
    return filled<M>([](auto& m) {
        m.m_strBeginTime = "2026-04-01";
        m.m_strEndTime = "2026-04-30";
        m.m_vecGroupId = {2, 3};
        m.m_nPage = 1;
        m.m_nPageSize = 100;
    });
}

} // namespace

TEST(AttendanceMessages, GoldenWireTexts)
{
    expectGolden({
        {"rules", [] { return std::make_unique<OvaroGetAttendanceStrategyRequestMessage>(); },
         request("get_attendance_strategy", "")},
        {"set rules",
         [] {
             return filled<OvaroSetAttendanceStrategyRequestMessage>([](auto& m) {
                 OvaroAttendanceStrategy s;
                 s.set_id(1);
                 s.set_clock_in_time(540);
                 s.set_clock_in_time_min(480);
                 s.set_clock_in_time_max(600);
                 s.set_clock_out_time(1080);
                 s.set_clock_out_time_min(1020);
                 s.set_clock_out_time_max(1200);
                 s.set_working_day(31);
                 s.set_absenteeism_with_out_clock_in(1);
                 s.set_absenteeism_with_out_clock_out(0);
                 m.setStrategy(s);
             });
         },
         request("set_attendance_strategy",
                 R"({"AttendanceStrategy":{"ID":1,"ClockInTime":540,"ClockInTimeMin":480,"ClockInTimeMax":600,)"
                 R"("ClockOutTime":1080,"ClockOutTimeMin":1020,"ClockOutTimeMax":1200,"WorkingDay":31,)"
                 R"("AbsenteeismWithoutClockIn":1,"AbsenteeismWithoutClockOut":0}})")},
        {"statistic", [] { return query<OvaroGetAttendanceStatisticRequestMessage>(); },
         request("get_attendance_statistic", kQuery)},
        {"detail", [] { return query<OvaroGetAttendanceDetailRequestMessage>(); },
         request("get_attendance_detail", kQuery)},
    });
}

TEST(AttendanceMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("set_attendance_strategy", "{}"), "AttendanceStrategy"},
        {request("set_attendance_strategy", R"({"AttendanceStrategy":{"ID":1,"ClockInTime":1,"ClockInTimeMin":1,)"
                                            R"("ClockInTimeMax":1,"ClockOutTime":1,"ClockOutTimeMin":1,)"
                                            R"("ClockOutTimeMax":1,"WorkingDay":1,"AbsenteeismWithoutClockIn":1}})"),
         "AbsenteeismWithoutClockOut"},
        {request("get_attendance_detail", R"({"BeginTime":"","EndTime":"","UserID":1,"GroupIdList":[],)"
                                          R"("PersonIdList":[]})"),
         "PageInfo"},
    });
    expectRefused({
        request("set_attendance_strategy", R"({"AttendanceStrategy":[1]})"),
        request("get_attendance_statistic", R"({"BeginTime":"","EndTime":"","UserID":1,"GroupIdList":["a"]})"),
    });
}

TEST(AttendanceMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"get_attendance_strategy", "OvaroGetAttendanceStrategyRequestMessage",
         "OvaroGetAttendanceStrategyResponseMessage"},
        {"set_attendance_strategy", "OvaroSetAttendanceStrategyRequestMessage",
         "OvaroSetAttendanceStrategyResponseMessage"},
        {"get_attendance_statistic", "OvaroGetAttendanceStatisticRequestMessage",
         "OvaroGetAttendanceStatisticResponseMessage"},
        {"get_attendance_detail", "OvaroGetAttendanceDetailRequestMessage", "OvaroGetAttendanceDetailResponseMessage"},
    });
}
