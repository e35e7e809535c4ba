#pragma once
// The attendance rules: "get_attendance_strategy" reads them,
// "set_attendance_strategy" stores them (clock-in and clock-out times with
// their windows, working days, absence rules).

#include "OvaroAttendance.h"
#include "OvaroMessage.h"

class OvaroGetAttendanceStrategyRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetAttendanceStrategyRequestMessage();
    ~OvaroGetAttendanceStrategyRequestMessage() override;
};

class OvaroGetAttendanceStrategyResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetAttendanceStrategyResponseMessage();
    ~OvaroGetAttendanceStrategyResponseMessage() override;
};

// The rules in "AttendanceStrategy".
class OvaroSetAttendanceStrategyRequestMessage : public OvaroRequestMessage {
public:
    OvaroSetAttendanceStrategyRequestMessage();
    ~OvaroSetAttendanceStrategyRequestMessage() override;

    void setStrategy(const OvaroAttendanceStrategy& strategy) { m_strategy = strategy; }
    OvaroAttendanceStrategy getStrategy() const { return m_strategy; }

    OvaroAttendanceStrategy m_strategy;

    OVARO_MESSAGE_BODY(OvaroSetAttendanceStrategyRequestMessage);
};

class OvaroSetAttendanceStrategyResponseMessage : public OvaroResponseMessage {
public:
    OvaroSetAttendanceStrategyResponseMessage();
    ~OvaroSetAttendanceStrategyResponseMessage() override;
};
