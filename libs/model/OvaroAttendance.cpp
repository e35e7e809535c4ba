#include "OvaroAttendance.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace ovaro {

int attendanceSwitch(bool on)
{
    return on ? 2 : 1;
}

bool isAttendanceSwitchOn(int value)
{
    return value == 2;
}

int minutesOfDay(int hour, int minute)
{
    return hour * 60 + minute;
}

int hoursToMinutes(const std::string& hours)
{
    // The text is read in the C locale so that "1.5" means the same whatever
    // the user's number format.
    std::istringstream in(hours);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail())
        return kUnset;
    in >> std::ws;
    if (!in.eof() || !std::isfinite(value))
        return kUnset;
    // Rounded rather than cut: 2.05 h is 123 minutes although 2.05 * 60 is a
    // hair below 123 in binary.
    const double minutes = std::round(value * 60.0);
    if (minutes > std::numeric_limits<int>::max() || minutes < std::numeric_limits<int>::min() + 1)
        return kUnset;
    return static_cast<int>(minutes);
}

void clearEmptyBreak(OvaroAttendanceTime& rule)
{
    if (rule.get_break_time_start() == rule.get_break_time_end()) {
        rule.set_break_time_start(kUnset);
        rule.set_break_time_end(kUnset);
    }
}

} // namespace ovaro
