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
