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
    static void setCurThreadName(const std::string& name);

    // ---- Time, date, time-zone and text conversions ----
    // ---- end of conversions ----

    System(const System&) = delete;
    System& operator=(const System&) = delete;

private:
    System();
    ~System();
};
