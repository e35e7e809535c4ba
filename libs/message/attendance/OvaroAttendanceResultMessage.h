#pragma once
// The attendance results of persons and groups over a time span, page by
// page: "get_attendance_statistic" (totals per person) and
// "get_attendance_detail" (day by day). Both requests carry the same keys.

#include "OvaroMessage.h"

#include <string>
#include <vector>

// The criteria in "Data", the page in "PageInfo".
class OvaroGetAttendanceStatisticRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetAttendanceStatisticRequestMessage();
    ~OvaroGetAttendanceStatisticRequestMessage() override;

    std::string m_strBeginTime;
    std::string m_strEndTime;
    int m_nUserID = -99999;
    std::vector<int> m_vecGroupId;
    std::vector<int> m_vecPersonId;

    OVARO_MESSAGE_BODY(OvaroGetAttendanceStatisticRequestMessage);
};

class OvaroGetAttendanceStatisticResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetAttendanceStatisticResponseMessage();
    ~OvaroGetAttendanceStatisticResponseMessage() override;
};

class OvaroGetAttendanceDetailRequestMessage : public OvaroGetAttendanceStatisticRequestMessage {
public:
    OvaroGetAttendanceDetailRequestMessage();
    ~OvaroGetAttendanceDetailRequestMessage() override;
};

class OvaroGetAttendanceDetailResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetAttendanceDetailResponseMessage();
    ~OvaroGetAttendanceDetailResponseMessage() override;
};
