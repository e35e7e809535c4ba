// Time, date, time-zone and text conversions of System.
#include "System.h"

#include <Poco/DateTime.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/Exception.h>
#include <Poco/Format.h>
#include <Poco/LocalDateTime.h>
#include <Poco/Logger.h>
#include <Poco/Timespan.h>
#include <Poco/Timestamp.h>
#include <Poco/Timezone.h>

#include <cstdio>

namespace {

constexpr int UNSET = -99999;

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::string standardText(int year, int month, int day, int hour, int minute, int second)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

template <class T>
std::string standardText(const T& t)
{
    return standardText(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second());
}

bool scanTime(const std::string& text, Fields& f)
{
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second) == 6;
}

bool scanDate(const std::string& text, Fields& f)
{
    return std::sscanf(text.c_str(), "%d-%d-%d", &f.year, &f.month, &f.day) == 3;
}

// Ranges only, compared as unsigned numbers so that negatives fail.
bool dateInRange(const Fields& f)
{
    return static_cast<unsigned>(f.year) <= 9999u && static_cast<unsigned>(f.month) - 1u < 12u &&
           static_cast<unsigned>(f.day) - 1u < 31u;
}

bool timeInRange(const Fields& f)
{
    return dateInRange(f) && static_cast<unsigned>(f.hour) <= 23u && static_cast<unsigned>(f.minute) <= 59u &&
           static_cast<unsigned>(f.second) <= 59u;
}

bool realTime(const Fields& f)
{
    return timeInRange(f) && Poco::DateTime::isValid(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

long long utcSeconds(const Fields& f)
{
    return Poco::DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second).timestamp().epochTime();
}

// Seconds of 0000-01-01 00:00:00 and 9999-12-31 23:59:59: what the text form can hold.
constexpr long long FIRST_SECOND = -62167219200LL;
constexpr long long LAST_SECOND = 253402300799LL;

std::string formatSeconds(long long seconds)
{
    if (seconds < FIRST_SECOND || seconds > LAST_SECOND)
        throw Poco::RangeException("seconds outside years 0 to 9999", std::to_string(seconds));
    Poco::DateTime time(Poco::Timestamp(static_cast<Poco::Timestamp::TimeVal>(seconds) * Poco::Timestamp::resolution()));
    return Poco::DateTimeFormatter::format(time, "%Y-%m-%d %H:%M:%S");
}

// UTC now plus the zone offset and the daylight-saving offset now in force.
Poco::LocalDateTime dayLightNow()
{
    Poco::DateTime utc;
    return Poco::LocalDateTime(System::getCurrTimeZoneTzd() + System::getCurrTimeZoneDst(), utc);
}

std::string exceptionText(const std::exception& e)
{
    const auto* pe = dynamic_cast<const Poco::Exception*>(&e);
    return pe ? pe->displayText() : std::string(e.what());
}

} // namespace

std::string System::getCurStringTime()
{
    Poco::LocalDateTime now;
    return standardText(now);
}

template <class L>
std::string System::getCurStringTime(L& out)
{
    out = Poco::LocalDateTime();
    return standardText(out);
}

std::string System::getCurDateStringTime()
{
    Poco::LocalDateTime now;
    return standardText(now.year(), now.month(), now.day(), 0, 0, 0);
}

std::string System::getCurStringTimeCorretToMinute()
{
    Poco::LocalDateTime now;
    return standardText(now.year(), now.month(), now.day(), now.hour(), now.minute(), 59);
}

template <class L>
std::string System::getStringTimeByLocalTime(L& time)
{
    return standardText(time);
}

std::string System::getDayLightCurrentTime() { return standardText(dayLightNow()); }

template <class L>
std::string System::getDayLightCurrentTime(L& out)
{
    out = dayLightNow();
    return standardText(out);
}

std::string System::getDayLightCurrentTime(int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    Poco::LocalDateTime now = dayLightNow();
    year = now.year();
    month = now.month();
    day = now.day();
    hour = now.hour();
    minute = now.minute();
    second = now.second();
    return standardText(now);
}

template <class L>
std::string System::getDayLightTodayStartByCurrentTime(L& out)
{
    Poco::LocalDateTime now = dayLightNow();
    out = Poco::LocalDateTime(now.tzd(), now.year(), now.month(), now.day(), 0, 0, 0, 0, 0);
    return standardText(now.year(), now.month(), now.day(), 0, 0, 0);
}

template <class L>
std::string System::getDayLightTodayEndByCurrentTime(L& out)
{
    Poco::LocalDateTime now = dayLightNow();
    out = Poco::LocalDateTime(now.tzd(), now.year(), now.month(), now.day(), 23, 59, 59, 0, 0);
    return standardText(now.year(), now.month(), now.day(), 23, 59, 59);
}

long long System::getCurrentMicroSecondByLocalTime(int year, int month, int day, int hour, int minute, int second,
                                                   int millisecond, int microsecond)
{
    if (!Poco::DateTime::isValid(year, month, day, hour, minute, second, millisecond, microsecond))
        return -1;
    return Poco::DateTime(year, month, day, hour, minute, second, millisecond, microsecond).timestamp().epochMicroseconds();
}

template <class L>
int System::converStringTimeToLocalDateTime(const std::string& text, L& out)
{
    Fields f;
    if (!scanTime(text, f) || !realTime(f))
        return -1;
    out = Poco::LocalDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
    return 0;
}

template <class D>
int System::converStringTimeToDateTime(const std::string& text, D& out)
{
    Fields f;
    if (!scanTime(text, f) || !realTime(f))
        return -1;
    out = Poco::DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
    return 0;
}

int System::checkStandardTimeYMDHMS(const std::string& text)
{
    Fields f;
    return scanTime(text, f) && timeInRange(f) ? 0 : -30;
}

bool System::isCustomChaDateFormat(const std::string& text)
{
    Fields f;
    return text.size() == 10 && scanDate(text, f) && dateInRange(f);
}

bool System::chackCurrTimeCompare(std::string begin, std::string end, std::string time)
{
    long long b = 0, e = 0, t = 0;
    convertStandardTimeToSeconds(begin, b);
    convertStandardTimeToSeconds(end, e);
    convertStandardTimeToSeconds(time, t);
    return t > b && t < e;
}

int System::convertStandardTimeToSeconds(const std::string& text, long long& seconds)
{
    Fields f;
    if (!scanTime(text, f) || !realTime(f))
        return -21;
    seconds = utcSeconds(f);
    return 0;
}

int System::convertStandardTimeToMilliSeconds(const std::string& text, long long& milliseconds)
{
    long long seconds = 0;
    int result = convertStandardTimeToSeconds(text, seconds);
    if (result == 0)
        milliseconds = seconds * 1000;
    return result;
}

int System::convertSecondsToStandardTime(long long seconds, std::string& text)
{
    try {
        text = formatSeconds(seconds);
        return 0;
    } catch (const std::exception& e) {
        Poco::Logger::get("CMU").error(Poco::format("[%s %d]convert seconds To Time Exception[%s]",
                                                    std::string(__func__), __LINE__, exceptionText(e)));
        return -21;
    }
}

int System::convertStandardYearDateToSeconds(std::string& date, long long& seconds)
{
    Fields f;
    if (!scanDate(date, f) || !dateInRange(f) || !Poco::DateTime::isValid(f.year, f.month, f.day))
        return -21;
    seconds = utcSeconds(f);
    return 0;
}

int System::convertSecondsToStandardYearDate(long long seconds, std::string& date)
{
    try {
        date = formatSeconds(seconds).substr(0, 10);
        return 0;
    } catch (const std::exception& e) {
        Poco::Logger::get("CMU").error(Poco::format("[%s %d]convert seconds To YearDate Exception[%s]",
                                                    std::string(__func__), __LINE__, exceptionText(e)));
        return -21;
    }
}

int System::getCurrTimeZoneTzd() { return Poco::Timezone::utcOffset(); }

int System::getCurrTimeZoneDst() { return Poco::Timezone::dst(); }

int System::getNvrTimeZoneToTzd(int code, int& tzd)
{
    static const struct {
        int offset;
        std::initializer_list<int> codes;
    } table[] = {
        {-43200, {0}},
        {-39600, {1}},
        {-36000, {2}},
        {-32400, {3}},
        {-28800, {4, 5}},
        {-25200, {10, 13, 15}},
        {-21600, {20, 25, 30}},
        {-18000, {35, 40, 45}},
        {-16200, {55}},
        {-14400, {50, 56}},
        {-12600, {60}},
        {-10800, {65, 70, 73}},
        {-7200, {75}},
        {-3600, {80, 83}},
        {0, {85, 90}},
        {3600, {95, 100, 105, 110, 113}},
        {7200, {115, 120, 125, 130, 135, 140}},
        {10800, {150, 155, 157}},
        {12600, {160}},
        {14400, {145, 165, 170}},
        {16200, {175}},
        {18000, {185}},
        {19800, {190, 200}},
        {20700, {193}},
        {21600, {180, 195}},
        {23400, {203}},
        {25200, {205, 207}},
        {28800, {201, 210, 215, 220, 225}},
        {32400, {227, 230, 235, 240}},
        {34200, {245, 250}},
        {36000, {255, 260, 265, 275}},
        {39600, {270, 280}},
        {43200, {285, 290}},
        {46800, {300}},
    };
    tzd = UNSET;
    for (const auto& row : table)
        for (int c : row.codes)
            if (c == code)
                tzd = row.offset;
    return 0;
}

template <class L, class D>
int System::getDateTimeByLocalDateTime(const L& local, D& utc)
{
    Poco::DateTime fields(local.year(), local.month(), local.day(), local.hour(), local.minute(), local.second());
    fields -= Poco::Timespan(local.tzd(), 0);
    utc = fields;
    return 0;
}

int System::getMonthDay(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
        return 31;
    }
}

int System::getDstTimeStartandEndTime(int year, int month, int week, int weekday, int hour, std::string& out)
{
    // Weekday of the month's first day, January and February counted as
    // months 13 and 14 of the year before; 1 Monday to 7 Sunday.
    int m = month, y = year;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    int w = (2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400 + 2) % 7;
    if (w == 0)
        w = 7;
    int day = 7 * week + weekday - w - 7;
    if (weekday < w)
        day += 7;
    const int date = day < getMonthDay(year, month) ? day + 1 : day - 6;
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:00:00", year, month, date, hour);
    out = text;
    return 0;
}

int System::TimeZoneConversion(const int& tzd, const int& dst, const std::string& in, std::string& out, bool reverse)
{
    const int clientTzd = getCurrTimeZoneTzd();
    if (tzd == clientTzd || tzd == UNSET) {
        out = in;
        return 0;
    }
    Poco::LocalDateTime parsed;
    int result = converStringTimeToLocalDateTime(in, parsed);
    if (result != 0)
        return result;
    const int clientDst = getCurrTimeZoneDst();
    const long long shift = reverse ? static_cast<long long>(clientTzd) - tzd + dst - clientDst
                                    : static_cast<long long>(tzd) - clientTzd + dst - clientDst;
    long long seconds = 0;
    convertStandardTimeToSeconds(in, seconds);
    return convertSecondsToStandardTime(seconds - shift, out) == 0 ? 0 : -21;
}

std::string System::UTF8ToUnicode(const std::string& text) { return text; }
std::string System::UnicodeToUTF8(const std::string& text) { return text; }
std::string System::UTF16toUTF8(std::string text) { return text; }
std::string System::UTF8toUTF16(std::string text) { return text; }

template std::string System::getCurStringTime<Poco::LocalDateTime>(Poco::LocalDateTime&);
template std::string System::getStringTimeByLocalTime<Poco::LocalDateTime>(Poco::LocalDateTime&);
template std::string System::getDayLightCurrentTime<Poco::LocalDateTime>(Poco::LocalDateTime&);
template std::string System::getDayLightTodayStartByCurrentTime<Poco::LocalDateTime>(Poco::LocalDateTime&);
template std::string System::getDayLightTodayEndByCurrentTime<Poco::LocalDateTime>(Poco::LocalDateTime&);
template int System::converStringTimeToLocalDateTime<Poco::LocalDateTime>(const std::string&, Poco::LocalDateTime&);
template int System::converStringTimeToDateTime<Poco::DateTime>(const std::string&, Poco::DateTime&);
template int System::getDateTimeByLocalDateTime<Poco::LocalDateTime, Poco::DateTime>(const Poco::LocalDateTime&,
                                                                                      Poco::DateTime&);
