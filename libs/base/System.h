#pragma once
#include <atomic>
#include <set>
#include <string>
#include <thread>

// Process-wide helper: the coarse process clock read by every layer, the
// machine and server-process figures, paths, shell helpers and small string
// and bit utilities.
class System
{
public:
    enum INFO_TYPE { INFO_CPU = 0, INFO_MEMORY = 1, INFO_DISK = 2 };
    enum SERVICE_TYPE { SERVICE_MACHINE = 0, SERVICE_CMU = 1, SERVICE_DOZ = 2 };
    enum MACHINE_CRYPT_TYPE { MACHINE_CRYPT_DEFAULT = 0 };

    // ---- Clock and object ----
    static System& getInstance();
    static int getSecondCount();
    static int getBaseCount();
    int getSecondCountPrivate() const;
    int getBaseCountPrivate() const;
    static int init();
    static void unInit();
    // Linux keeps at most 15 bytes of a thread name: longer names lose a
    // trailing "Thread" first and are then cut to 15 bytes.
    static void setCurThreadName(const std::string& name);

    // Test seam only, not for production code: moves the clock forward by
    // the given number of clock seconds at once (and the base count by six
    // ticks per second), so that time-out tests need not sleep.
    static void advanceClockForTesting(int seconds);

    // ---- Paths and files ----
    // The data directory with its trailing "/".
    static std::string getApplicationPath();
    static std::string getConfigFilePath(const std::string& name);
    // name inside the "log" folder of the data directory (created when missing).
    static std::string getLogFilePath(const std::string& name);
    // 0 when path exists or was made with its missing parents, -1 otherwise.
    static int creatParentDirectories(std::string path);
    // True only for an existing, readable, non-empty file; false answers are
    // logged on "TQP".
    static bool isFileExist(std::string path);

    // ---- Machine and process figures (file "MacInfo" in the data directory) ----
    static void getSystemInfoByType(unsigned* slots, unsigned count, INFO_TYPE info, SERVICE_TYPE service);
    static void getSystemCpuInfo(unsigned& used, unsigned& service, SERVICE_TYPE type);
    static int getSystemMemoryInfo(unsigned& total, unsigned& used, unsigned& service, SERVICE_TYPE type);
    static int getSystemDiskInfo(unsigned& total, unsigned& used, SERVICE_TYPE type);
    static int getCurrentDiskInfo(unsigned& total, unsigned& used);
    static int getCurrentDiskInfoByPartition(std::string partition, unsigned& total, unsigned& used);

    // ---- Shell and process helpers ----
    // Runs a fixed command through the shell; buffer must hold length + 1 bytes.
    static bool ExecDosCmd(const char* command, char* buffer, int& length);
    // Ends (SIGKILL) every other process whose /proc/<pid>/comm equals name
    // exactly; the number ended, negative on error.
    static int findAndKillProcessByName(const std::string& name);
    static int RunProcess(const std::string& path, const std::string& args, bool wait, int timeout);
    static int findProcessByName(const std::string& name);
    static int FireWallAddApp(const std::string& path, const std::string& name);
    static int GetMachineUnique(MACHINE_CRYPT_TYPE type, std::string& unique);
    static bool EnableShutdownPrivilege();
    static int getSystemDefaultLCID();

    // ---- Capability bits and strings ----
    static bool isHaveTheAIdetectType(int mask, int bit);
    static bool isHaveTheSpecificScencedetectType(int mask, int bit);
    static bool isHaveTheMultipleTargetType(int mask, int bit1, int bit2);
    static int getBitTrueListByValueNum(int value, int highestBit, std::set<int>& bits);
    static int getValueNumByBitTrueList(const std::set<int>& bits);
    static std::string ReplaceString(std::string& text, const std::string& from, const std::string& to);
    static bool IsEqualCompareIgnoreCapitalAndSmall(const std::string& a, const std::string& b);

    // ---- Time, date, time-zone and text conversions ----
    // Standard time text is "YYYY-MM-DD hh:mm:ss" (read as "%d-%d-%d
    // %d:%d:%d"); seconds count from 1970-01-01 00:00:00 with the text's
    // fields taken as UTC, so text to seconds and back are exact inverses on
    // every machine. tzd: seconds east of UTC without daylight saving; dst:
    // the seconds added while daylight saving is in force; -99999 is unset.
    // The forms with POCO date-time objects are templates only so that this
    // header needs no POCO include: they exist for Poco::LocalDateTime (L) and
    // Poco::DateTime (D), instantiated in SystemTime.cpp.
    static std::string getCurStringTime();
    template <class L> static std::string getCurStringTime(L& out);
    static std::string getCurDateStringTime();
    static std::string getCurStringTimeCorretToMinute();
    template <class L> static std::string getStringTimeByLocalTime(L& time);
    static std::string getDayLightCurrentTime();
    template <class L> static std::string getDayLightCurrentTime(L& out);
    static std::string getDayLightCurrentTime(int& year, int& month, int& day, int& hour, int& minute, int& second);
    template <class L> static std::string getDayLightTodayStartByCurrentTime(L& out);
    template <class L> static std::string getDayLightTodayEndByCurrentTime(L& out);
    // -1 when the fields name no real date and time.
    static long long getCurrentMicroSecondByLocalTime(int year, int month, int day, int hour, int minute, int second,
                                                      int millisecond, int microsecond);
    // 0, or -1 (out untouched) for text that names no real date and time.
    template <class L> static int converStringTimeToLocalDateTime(const std::string& text, L& out);
    template <class D> static int converStringTimeToDateTime(const std::string& text, D& out);
    // 0 when all six fields are there and in range, else -30.
    static int checkStandardTimeYMDHMS(const std::string& text);
    static bool isCustomChaDateFormat(const std::string& text);
    static bool chackCurrTimeCompare(std::string begin, std::string end, std::string time);
    // 0, or -21 (output untouched) for an invalid or unreal time or date.
    static int convertStandardTimeToSeconds(const std::string& text, long long& seconds);
    static int convertStandardTimeToMilliSeconds(const std::string& text, long long& milliseconds);
    static int convertSecondsToStandardTime(long long seconds, std::string& text);
    static int convertStandardYearDateToSeconds(std::string& date, long long& seconds);
    static int convertSecondsToStandardYearDate(long long seconds, std::string& date);
    static int getCurrTimeZoneTzd();
    static int getCurrTimeZoneDst();
    static int getNvrTimeZoneToTzd(int code, int& tzd);
    template <class L, class D> static int getDateTimeByLocalDateTime(const L& local, D& utc);
    static int getMonthDay(int year, int month);
    // The day of a rule "week-th weekday of month" (week 5: the last),
    // weekday 1 Monday to 6 Saturday, Sunday 0 or 7.
    static int getDstTimeStartandEndTime(int year, int month, int week, int weekday, int hour, std::string& out);
    // Shifts a time between a device's zone (tzd, dst) and the client's zone.
    static int TimeZoneConversion(const int& tzd, const int& dst, const std::string& in, std::string& out,
                                  bool reverse);
    static std::string UTF8ToUnicode(const std::string& text);
    static std::string UnicodeToUTF8(const std::string& text);
    static std::string UTF16toUTF8(std::string text);
    static std::string UTF8toUTF16(std::string text);
    // ---- end of conversions ----

    System(const System&) = delete;
    System& operator=(const System&) = delete;

private:
    System();
    ~System();
    void tickerLoop();
    void informationLoop();

    std::thread m_tickerThread;
    std::thread m_informationThread;
    // Read on every time-out check of the protocol layers: plain relaxed
    // loads, no lock and no system call.
    std::atomic<int> m_secondCount{1000};
    std::atomic<int> m_lastInformationSecond{0};
    std::atomic<int> m_baseCount{10000};
    int m_tickInSecond = 0;
    std::atomic<bool> m_tickerRunning{true};
    std::atomic<bool> m_tickerEnded{false};
    std::atomic<bool> m_informationRunning{true};
    std::atomic<bool> m_informationEnded{false};
};
