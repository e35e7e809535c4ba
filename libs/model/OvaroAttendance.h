#pragma once
// Attendance entities (groups, shifts, time rules, schedules, holidays, mail
// and push rules, the platform strategy, check-in points, clock-in events and
// daily results), the result bundles and requests of attendance queries, and
// the conversions the attendance pages apply when they fill the records.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

// Entries of the attendance result replies; the bundles below only point to
// caller-owned vectors of them.
struct ST_AttendanceDetail;
struct ST_AttendanceStatistic;

class OvaroAttendanceGroup {
public:
    virtual ~OvaroAttendanceGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, attendance_group_name);
};

class OvaroAttendanceClass {
public:
    virtual ~OvaroAttendanceClass() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, attendance_class_name);
    OVARO_FIELD(int, cycle_time_value);
    OVARO_FIELD(int, cycle_time_unit);
};

class OvaroAttendanceTime {
public:
    virtual ~OvaroAttendanceTime() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, time_name);
    OVARO_FIELD(int, show_color);
    OVARO_FIELD(int, clock_in_time);
    OVARO_FIELD(int, clock_out_time);
    OVARO_FIELD(int, clock_in_time_min);
    OVARO_FIELD(int, clock_in_time_max);
    OVARO_FIELD(int, clock_in_time_delay);
    OVARO_FIELD(int, no_clock_in_state);
    OVARO_FIELD(int, no_clock_in_as_time);
    OVARO_FIELD(int, clock_in_enable);
    OVARO_FIELD(int, clock_out_time_min);
    OVARO_FIELD(int, clock_out_time_max);
    OVARO_FIELD(int, clock_out_time_early);
    OVARO_FIELD(int, no_clock_out_state);
    OVARO_FIELD(int, no_clock_out_as_time);
    OVARO_FIELD(int, clock_out_enable);
    OVARO_FIELD(int, break_time_enable);
    OVARO_FIELD(int, break_time_start);
    OVARO_FIELD(int, break_time_end);
    OVARO_FIELD(int, work_time_statistical_method);
};

class OvaroAttendanceStrategy {
public:
    virtual ~OvaroAttendanceStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, clock_in_time);
    OVARO_FIELD(int, clock_in_time_min);
    OVARO_FIELD(int, clock_in_time_max);
    OVARO_FIELD(int, clock_out_time);
    OVARO_FIELD(int, clock_out_time_min);
    OVARO_FIELD(int, clock_out_time_max);
    OVARO_FIELD(int, working_day);
    OVARO_FIELD(int, absenteeism_with_out_clock_in);
    OVARO_FIELD(int, absenteeism_with_out_clock_out);
};

class OvaroAttendanceGroupSchedule {
public:
    virtual ~OvaroAttendanceGroupSchedule() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_group_id);
    OVARO_FIELD(int, attendance_class_id);
    OVARO_FIELD(std::string, start_time);
    OVARO_FIELD(std::string, end_time);
    OVARO_FIELD(int, enable_no_clock_in);
    OVARO_FIELD(int, enable_no_clock_out);
    OVARO_FIELD(int, enable_holiday_valid);
};

class OvaroAttendanceArchiveTempSchedule {
public:
    virtual ~OvaroAttendanceArchiveTempSchedule() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(int, attendance_time_id);
    OVARO_FIELD(std::string, start_time);
    OVARO_FIELD(std::string, end_time);
    OVARO_FIELD(int, enable_no_clock_in);
    OVARO_FIELD(int, enable_no_clock_out);
    OVARO_FIELD(int, enable_holiday_valid);
};

class OvaroAttendanceHoliday {
public:
    virtual ~OvaroAttendanceHoliday() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, holiday_name);
    OVARO_FIELD(std::string, start_time);
    OVARO_FIELD(std::string, end_time);
};

class OvaroAttendanceMail {
public:
    virtual ~OvaroAttendanceMail() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, mail_strategy_id);
    OVARO_FIELD(int, enable);
    OVARO_FIELD(int, association_type);
    OVARO_FIELD(int, late);
    OVARO_FIELD(int, leave_early);
    OVARO_FIELD(int, no_clock_in);
    OVARO_FIELD(int, no_clock_out);
    OVARO_FIELD(int, normal_clock_in);
    OVARO_FIELD(int, normal_clock_out);
    OVARO_FIELD(int, send_mail_method);
};

class OvaroAttendanceArchive {
public:
    virtual ~OvaroAttendanceArchive() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_group_id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(std::string, name);
};

class OvaroAttendanceClassTimeMap {
public:
    virtual ~OvaroAttendanceClassTimeMap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_class_id);
    OVARO_FIELD(int, attendance_date);
    OVARO_FIELD(int, attendance_time_id);
};

class OvaroAttendanceClockTime {
public:
    virtual ~OvaroAttendanceClockTime() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, register_person_id);
    OVARO_FIELD(std::string, snap_face_url);
    OVARO_FIELD(std::string, clock_time);
};

class OvaroAttendanceDeviceStrategy {
public:
    virtual ~OvaroAttendanceDeviceStrategy() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, enable_strategy);
    OVARO_FIELD(int, attendance_group_id);
    OVARO_FIELD(int, device_clock_type);
};

class OvaroAttendanceMailArchiveGroup {
public:
    virtual ~OvaroAttendanceMailArchiveGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_mail_id);
    OVARO_FIELD(int, group_or_archive_id);
};

class OvaroAttendancePush {
public:
    virtual ~OvaroAttendancePush() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, enable_push);
    OVARO_FIELD(int, association_type);
    OVARO_FIELD(int, late);
    OVARO_FIELD(int, leave_early);
    OVARO_FIELD(int, no_clock_in);
    OVARO_FIELD(int, no_clock_out);
    OVARO_FIELD(int, normal_clock_in);
    OVARO_FIELD(int, normal_clock_out);
};

class OvaroAttendancePushSource {
public:
    virtual ~OvaroAttendancePushSource() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_push_id);
    OVARO_FIELD(int, group_or_archive_id);
};

class OvaroAttendancePushUser {
public:
    virtual ~OvaroAttendancePushUser() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_push_id);
    OVARO_FIELD(int, user_id);
};

class OvaroAttendanceState {
public:
    virtual ~OvaroAttendanceState() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, register_person_id);
    OVARO_FIELD(std::string, clock_date);
    OVARO_FIELD(std::string, clock_in_time);
    OVARO_FIELD(std::string, clock_out_time);
    OVARO_FIELD(int, attendance_state);
    OVARO_FIELD(int, clock_date_start_time);
    OVARO_FIELD(int, clock_date_end_time);
    OVARO_FIELD(int, absenteeism_as_time);
    OVARO_FIELD(int, effective_work_time);

    // Carried for the platform; nothing in the client reads or writes them.
    int m_reserved1 = ovaro::kUnset;
    int m_reserved2 = ovaro::kUnset;
};

class OvaroAttendanceStateSegmentTime {
public:
    virtual ~OvaroAttendanceStateSegmentTime() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, attendance_state_id);
    OVARO_FIELD(int, start_time);
    OVARO_FIELD(int, end_time);
};

// Point to a vector that the caller owns and keeps alive.
class OvaroGetAttendanceDetailResponse : public OvaroDmPage {
public:
    explicit OvaroGetAttendanceDetailResponse(std::vector<ST_AttendanceDetail>& details) : m_pDetails(&details) {}
    std::vector<ST_AttendanceDetail>* m_pDetails;
};

class OvaroGetAttendanceStatisticResponse : public OvaroDmPage {
public:
    explicit OvaroGetAttendanceStatisticResponse(std::vector<ST_AttendanceStatistic>& statistics)
        : m_pStatistics(&statistics)
    {
    }
    std::vector<ST_AttendanceStatistic>* m_pStatistics;
};

struct OvaroGetAttendanceDetailRequest {
    std::vector<int> group_ids;
    std::vector<int> archive_ids;
    std::string start_time;
    std::string end_time;
    int attendance_state = ovaro::kUnset;
    int page = ovaro::kUnset;
    int page_size = ovaro::kUnset;
};

struct OvaroGetAttendanceStatisticRequest {
    std::vector<int> group_ids;
    std::vector<int> archive_ids;
    std::string start_time;
    std::string end_time;
    int attendance_state = ovaro::kUnset;
    int page = ovaro::kUnset;
    int page_size = ovaro::kUnset;
};

struct OvaroGetAttendanceDetailStateStatisticsRequest {
    std::vector<int> group_ids;
    std::vector<int> archive_ids;
    std::string start_time;
    std::string end_time;
    int attendance_state = ovaro::kUnset;
};

namespace ovaro {

// Attendance switches hold 1 for off and 2 for on, never 0.
int attendanceSwitch(bool on);
bool isAttendanceSwitchOn(int value);

// A time of day as minutes since midnight.
int minutesOfDay(int hour, int minute);

// An operator's duration in hours (decimal text such as "1.5") as whole
// minutes, rounded to the nearest minute; unset for empty or unreadable text.
int hoursToMinutes(const std::string& hours);

// A break whose start equals its end is no break: both bounds become unset.
void clearEmptyBreak(OvaroAttendanceTime& rule);

} // namespace ovaro
