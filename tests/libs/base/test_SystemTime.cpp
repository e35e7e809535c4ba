#include "System.h"

#include "LogCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/DateTime.h>
#include <Poco/LocalDateTime.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <sstream>

namespace {

// Pins the process's time zone for the life of the object.
class PinnedZone
{
public:
    explicit PinnedZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~PinnedZone()
    {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Runs a short Python program (standard library only) and returns its output.
std::string python(const std::string& program)
{
    kestrow::test::TempDir dir;
    std::string script = dir.write("p.py", program);
    std::string output;
    FILE* pipe = ::popen(("python3 '" + script + "'").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

TEST(SystemTime, TextAndSecondsAreExactInversesInEveryZone)
{
    const std::string expected = python(
        "import calendar\n"
        "for t in ['2020-01-01 00:00:00','1970-01-01 00:00:00','1969-12-31 23:59:59','2000-02-29 12:34:56',"
        "'2038-01-19 03:14:08','9999-12-31 23:59:59','0001-01-01 00:00:00']:\n"
        "    y,mo,d = map(int, t[:10].split('-')); h,mi,s = map(int, t[11:].split(':'))\n"
        "    print(t + '=' + str(calendar.timegm((y,mo,d,h,mi,s,0,0,0))))\n");
    ASSERT_FALSE(expected.empty());
    for (const char* zone : {"UTC", "Asia/Kolkata", "America/New_York", "Australia/Lord_Howe"}) {
        PinnedZone pin(zone);
        std::istringstream lines(expected);
        std::string line;
        while (std::getline(lines, line)) {
            const std::string text = line.substr(0, 19);
            const long long want = std::stoll(line.substr(20));
            long long seconds = 0;
            ASSERT_EQ(System::convertStandardTimeToSeconds(text, seconds), 0) << zone << " " << text;
            EXPECT_EQ(seconds, want) << zone << " " << text;
            std::string back;
            ASSERT_EQ(System::convertSecondsToStandardTime(want, back), 0);
            EXPECT_EQ(back, text) << zone;
            long long ms = 0;
            ASSERT_EQ(System::convertStandardTimeToMilliSeconds(text, ms), 0);
            EXPECT_EQ(ms, want * 1000);
        }
    }
}

TEST(SystemTime, ParsingAndRangeChecks)
{
    struct Row {
        const char* text;
        int check;      // checkStandardTimeYMDHMS
        int seconds;    // convertStandardTimeToSeconds
        int local;      // converStringTimeToLocalDateTime
    } table[] = {
        {"2024-03-10 02:00:00", 0, 0, 0},
        {"2024-3-5 7:8:9", 0, 0, 0},            // unpadded fields are accepted
        {"2024-2-30 10:00:00", 0, -21, -1},     // in range, but no such day
        {"2023-02-29 00:00:00", 0, -21, -1},
        {"2024-13-01 00:00:00", -30, -21, -1},
        {"2024-01-01 24:00:00", -30, -21, -1},
        {"2024-01-01 00:60:00", -30, -21, -1},
        {"-1-01-01 00:00:00", -30, -21, -1},
        {"2024-01-01", -30, -21, -1},
        {"", -30, -21, -1},
        {"garbage", -30, -21, -1},
    };
    for (const auto& row : table) {
        EXPECT_EQ(System::checkStandardTimeYMDHMS(row.text), row.check) << row.text;
        long long seconds = 42;
        EXPECT_EQ(System::convertStandardTimeToSeconds(row.text, seconds), row.seconds) << row.text;
        if (row.seconds != 0) {
            EXPECT_EQ(seconds, 42) << "output touched for " << row.text;
        }
        Poco::LocalDateTime local(2001, 2, 3, 4, 5, 6);
        EXPECT_EQ(System::converStringTimeToLocalDateTime(row.text, local), row.local) << row.text;
        if (row.local != 0) {
            EXPECT_EQ(local.year(), 2001) << "output touched for " << row.text;
        }
        Poco::DateTime utc(2001, 2, 3);
        EXPECT_EQ(System::converStringTimeToDateTime(row.text, utc), row.local) << row.text;
    }
    std::string text;
    long long seconds = 0;
    ASSERT_EQ(System::convertStandardTimeToSeconds("2024-3-5 7:8:9", seconds), 0);
    ASSERT_EQ(System::convertSecondsToStandardTime(seconds, text), 0);
    EXPECT_EQ(text, "2024-03-05 07:08:09");

    Poco::LocalDateTime local(2001, 2, 3);
    ASSERT_EQ(System::converStringTimeToLocalDateTime("2024-3-5 7:8:9", local), 0);
    EXPECT_EQ(System::getStringTimeByLocalTime(local), "2024-03-05 07:08:09");
    EXPECT_EQ(local.millisecond(), 0);
}

TEST(SystemTime, DatesAndComparisons)
{
    EXPECT_FALSE(System::isCustomChaDateFormat("2024-1-5"));
    EXPECT_TRUE(System::isCustomChaDateFormat("2024-01-05"));
    EXPECT_FALSE(System::isCustomChaDateFormat("2024-13-05"));
    EXPECT_FALSE(System::isCustomChaDateFormat("2024-01-05 "));

    std::string date = "2020-01-01";
    long long seconds = 0;
    ASSERT_EQ(System::convertStandardYearDateToSeconds(date, seconds), 0);
    EXPECT_EQ(seconds, 1577836800);
    std::string bad = "2020-02-30";
    EXPECT_EQ(System::convertStandardYearDateToSeconds(bad, seconds), -21);
    bad = "2020-00-10";
    EXPECT_EQ(System::convertStandardYearDateToSeconds(bad, seconds), -21);
    std::string back;
    ASSERT_EQ(System::convertSecondsToStandardYearDate(1577836800 + 86399, back), 0);
    EXPECT_EQ(back, "2020-01-01");

    EXPECT_TRUE(System::chackCurrTimeCompare("2024-01-01 00:00:00", "2024-01-02 00:00:00", "2024-01-01 12:00:00"));
    EXPECT_FALSE(System::chackCurrTimeCompare("2024-01-01 00:00:00", "2024-01-02 00:00:00", "2024-01-01 00:00:00"));
    EXPECT_FALSE(System::chackCurrTimeCompare("2024-01-01 00:00:00", "2024-01-02 00:00:00", "2024-01-02 00:00:00"));
    // a text that fails counts as 0 seconds
    EXPECT_TRUE(System::chackCurrTimeCompare("bad", "2024-01-02 00:00:00", "1970-01-01 00:00:01"));
}

TEST(SystemTime, FormattingOutOfRangeLogsAndKeepsTheOutput)
{
    kestrow::test::LogCapture log({"CMU"});
    std::string text = "kept";
    EXPECT_EQ(System::convertSecondsToStandardTime(253402300800LL, text), -21);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(log.contains("CMU", "convert seconds To Time Exception["));
    std::string date = "kept";
    EXPECT_EQ(System::convertSecondsToStandardYearDate(-62167219201LL, date), -21);
    EXPECT_EQ(date, "kept");
    EXPECT_TRUE(log.contains("CMU", "convert seconds To YearDate Exception["));
}

TEST(SystemTime, MonthLengths)
{
    struct { int year, month, days; } table[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2024, 4, 30}, {2024, 6, 30},
        {2024, 9, 30}, {2024, 11, 30}, {2024, 1, 31}, {2024, 12, 31}, {2024, 13, 31},
    };
    for (const auto& row : table)
        EXPECT_EQ(System::getMonthDay(row.year, row.month), row.days) << row.year << "-" << row.month;
}

TEST(SystemTime, DaylightSavingRuleDayFromTheExamples)
{
    std::string out;
    System::getDstTimeStartandEndTime(2024, 3, 2, 0, 2, out);
    EXPECT_EQ(out, "2024-03-10 02:00:00");
    System::getDstTimeStartandEndTime(2024, 10, 5, 0, 3, out);
    EXPECT_EQ(out, "2024-10-27 03:00:00");
    System::getDstTimeStartandEndTime(2024, 3, 5, 7, 2, out);
    EXPECT_EQ(out, "2024-03-31 02:00:00");
}

// The rule day computed here must be the day on which the zone database
// really changes the offset.
TEST(SystemTime, DaylightSavingRuleDayMatchesTheZoneDatabase)
{
    struct Rule { const char* zone; int month; int week; int hour; };
    const Rule rules[] = {
        {"America/New_York", 3, 2, 2},   // second Sunday of March
        {"America/New_York", 11, 1, 2},  // first Sunday of November
        {"Europe/Berlin", 3, 5, 2},      // last Sunday of March
        {"Europe/Berlin", 10, 5, 3},     // last Sunday of October
        {"Australia/Sydney", 10, 1, 2},  // first Sunday of October
        {"Australia/Sydney", 4, 1, 3},   // first Sunday of April
    };
    std::string program =
        "import datetime, zoneinfo\n"
        "def change(zone, year, month):\n"
        "    z = zoneinfo.ZoneInfo(zone)\n"
        "    d = datetime.date(year, month, 1)\n"
        "    while d.month == month:\n"
        "        a = datetime.datetime(d.year, d.month, d.day, 0, 30, tzinfo=z).utcoffset()\n"
        "        n = d + datetime.timedelta(days=1)\n"
        "        b = datetime.datetime(n.year, n.month, n.day, 0, 30, tzinfo=z).utcoffset()\n"
        "        if a != b: return d.isoformat()\n"
        "        d = n\n"
        "    return 'none'\n";
    for (const auto& r : rules)
        for (int year = 2019; year <= 2031; ++year)
            program += "print(change('" + std::string(r.zone) + "', " + std::to_string(year) + ", " +
                       std::to_string(r.month) + "))\n";
    std::istringstream lines(python(program));
    for (const auto& r : rules) {
        for (int year = 2019; year <= 2031; ++year) {
            std::string want;
            ASSERT_TRUE(static_cast<bool>(std::getline(lines, want))) << "python gave too few lines";
            for (int sunday : {0, 7}) {
                std::string out;
                ASSERT_EQ(System::getDstTimeStartandEndTime(year, r.month, r.week, sunday, r.hour, out), 0);
                char hour[8];
                std::snprintf(hour, sizeof(hour), " %02d", r.hour);
                EXPECT_EQ(out, want + hour + ":00:00") << r.zone << " " << year << "/" << r.month;
            }
        }
    }
}

TEST(SystemTime, OtherWeekdaysFollowTheCalendar)
{
    // Every (week, weekday) of a few months, checked against Python's calendar.
    std::string program =
        "import calendar\n"
        "for y, m in [(2024, 2), (2023, 1), (2000, 2), (2031, 12), (1999, 8)]:\n"
        "    for wd in range(1, 8):\n"
        "        days = [d for d in range(1, calendar.monthrange(y, m)[1] + 1) if calendar.weekday(y, m, d) == wd - 1]\n"
        "        for week in range(1, 6):\n"
        "            d = days[week - 1] if week <= len(days) else days[-1]\n"
        "            print('%04d-%02d-%02d' % (y, m, d))\n";
    std::istringstream lines(python(program));
    for (auto [y, m] : {std::pair{2024, 2}, {2023, 1}, {2000, 2}, {2031, 12}, {1999, 8}}) {
        for (int wd = 1; wd <= 7; ++wd) {
            for (int week = 1; week <= 5; ++week) {
                std::string want;
                ASSERT_TRUE(static_cast<bool>(std::getline(lines, want)));
                std::string out;
                System::getDstTimeStartandEndTime(y, m, week, wd, 0, out);
                EXPECT_EQ(out.substr(0, 10), want) << y << "-" << m << " week " << week << " weekday " << wd;
            }
        }
    }
}

TEST(SystemTime, RecorderZoneCodes)
{
    struct { int code; int tzd; } table[] = {
        {0, -43200}, {5, -28800}, {55, -16200}, {85, 0}, {90, 0}, {113, 3600}, {145, 14400},
        {160, 12600}, {193, 20700}, {201, 28800}, {227, 32400}, {300, 46800}, {6, -99999}, {-1, -99999}, {301, -99999},
    };
    for (const auto& row : table) {
        int tzd = 12345;
        EXPECT_EQ(System::getNvrTimeZoneToTzd(row.code, tzd), 0);
        EXPECT_EQ(tzd, row.tzd) << row.code;
    }
}

TEST(SystemTime, MachineZoneOffsetsFollowThePinnedZone)
{
    for (const char* zone : {"Asia/Kolkata", "Europe/Berlin", "America/New_York", "Australia/Sydney", "UTC"}) {
        PinnedZone pin(zone);
        const std::string want = python(
            "import datetime, zoneinfo\n"
            "z = zoneinfo.ZoneInfo('" + std::string(zone) + "')\n"
            "now = datetime.datetime.now(z)\n"
            "print(int((now.utcoffset() - now.dst()).total_seconds()), int(now.dst().total_seconds()))\n");
        std::istringstream in(want);
        int tzd = 0, dst = 0;
        ASSERT_TRUE(static_cast<bool>(in >> tzd >> dst)) << want;
        EXPECT_EQ(System::getCurrTimeZoneTzd(), tzd) << zone;
        EXPECT_EQ(System::getCurrTimeZoneDst(), dst) << zone;
    }
}

TEST(SystemTime, ZoneShiftBetweenDeviceAndClient)
{
    PinnedZone pin("Asia/Shanghai");  // 28800, no daylight saving
    std::string out = "untouched";
    // device at UTC+1: its 10:00 is the client's 17:00
    EXPECT_EQ(System::TimeZoneConversion(3600, 0, "2024-05-01 10:00:00", out, false), 0);
    EXPECT_EQ(out, "2024-05-01 17:00:00");
    // the flag swaps the zone offsets only
    EXPECT_EQ(System::TimeZoneConversion(3600, 0, "2024-05-01 10:00:00", out, true), 0);
    EXPECT_EQ(out, "2024-05-01 03:00:00");
    // the device's daylight saving moves it one hour less forward, across midnight too
    EXPECT_EQ(System::TimeZoneConversion(3600, 3600, "2024-05-01 23:30:00", out, false), 0);
    EXPECT_EQ(out, "2024-05-02 05:30:00");
    // same zone or unset: copied, whatever the daylight-saving offsets
    EXPECT_EQ(System::TimeZoneConversion(28800, 3600, "2024-05-01 10:00:00", out, false), 0);
    EXPECT_EQ(out, "2024-05-01 10:00:00");
    EXPECT_EQ(System::TimeZoneConversion(-99999, 3600, "anything", out, false), 0);
    EXPECT_EQ(out, "anything");
    out = "untouched";
    EXPECT_EQ(System::TimeZoneConversion(3600, 0, "2024-02-30 10:00:00", out, false), -1);
    EXPECT_EQ(out, "untouched");
}

TEST(SystemTime, LocalToUtcAndMicroseconds)
{
    Poco::LocalDateTime local(19800, 2024, 1, 1, 5, 30, 0, 123, 456);
    Poco::DateTime utc;
    EXPECT_EQ(System::getDateTimeByLocalDateTime(local, utc), 0);
    EXPECT_EQ(utc.year(), 2024);
    EXPECT_EQ(utc.day(), 1);
    EXPECT_EQ(utc.hour(), 0);
    EXPECT_EQ(utc.minute(), 0);
    EXPECT_EQ(utc.millisecond(), 0);

    EXPECT_EQ(System::getCurrentMicroSecondByLocalTime(1970, 1, 1, 0, 0, 1, 2, 3), 1002003);
    EXPECT_EQ(System::getCurrentMicroSecondByLocalTime(2020, 1, 1, 0, 0, 0, 0, 0), 1577836800000000LL);
    EXPECT_EQ(System::getCurrentMicroSecondByLocalTime(2020, 2, 30, 0, 0, 0, 0, 0), -1);
}

TEST(SystemTime, CurrentTimeTexts)
{
    PinnedZone pin("Europe/Berlin");
    const std::regex standard(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    const long long localNow = static_cast<long long>(std::time(nullptr)) + System::getCurrTimeZoneTzd() +
                               System::getCurrTimeZoneDst();
    auto near = [&](const std::string& text) {
        long long seconds = 0;
        return System::convertStandardTimeToSeconds(text, seconds) == 0 && std::llabs(seconds - localNow) < 120;
    };
    std::string now = System::getCurStringTime();
    EXPECT_TRUE(std::regex_match(now, standard)) << now;
    EXPECT_TRUE(near(now)) << now;
    Poco::LocalDateTime out;
    EXPECT_TRUE(near(System::getCurStringTime(out)));
    EXPECT_TRUE(near(System::getDayLightCurrentTime()));
    EXPECT_TRUE(near(System::getDayLightCurrentTime(out)));
    int y, mo, d, h, mi, s;
    std::string fields = System::getDayLightCurrentTime(y, mo, d, h, mi, s);
    char expect[32];
    std::snprintf(expect, sizeof(expect), "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    EXPECT_EQ(fields, expect);

    std::string day = System::getCurDateStringTime();
    EXPECT_EQ(day.substr(10), " 00:00:00");
    EXPECT_EQ(System::getCurStringTimeCorretToMinute().substr(16), ":59");
    Poco::LocalDateTime start, end;
    std::string startText = System::getDayLightTodayStartByCurrentTime(start);
    std::string endText = System::getDayLightTodayEndByCurrentTime(end);
    EXPECT_EQ(startText.substr(10), " 00:00:00");
    EXPECT_EQ(endText.substr(10), " 23:59:59");
    EXPECT_EQ(startText.substr(0, 10), endText.substr(0, 10));
    EXPECT_EQ(end.hour(), 23);
    EXPECT_EQ(end.millisecond(), 0);
    EXPECT_EQ(start.hour(), 0);
}

TEST(SystemTime, TextConversionsReturnTheirArgument)
{
    const std::string text = "Gr\xc3\xbc\xc3\x9f Gott";
    EXPECT_EQ(System::UTF8ToUnicode(text), text);
    EXPECT_EQ(System::UnicodeToUTF8(text), text);
    EXPECT_EQ(System::UTF16toUTF8(text), text);
    EXPECT_EQ(System::UTF8toUTF16(text), text);
}

} // namespace
