#include "System.h"
#include "SystemInfo.h"

#include "DataDirectory.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace kestrow::systeminfo {
namespace {

struct CpuSample {
    unsigned long long user = 0;
    unsigned long long system = 0;
    unsigned long long idle = 0;
    unsigned long long total = 0;
};

CpuSample readCpuSample()
{
    CpuSample sample;
    std::ifstream stat("/proc/stat");
    std::string label;
    unsigned long long v[8] = {};
    if (!(stat >> label) || label != "cpu")
        return sample;
    for (auto& field : v)
        stat >> field;
    // user nice system idle iowait irq softirq steal: every tick falls in one
    // of the three figures, so that they add up to 100 as the summary's do
    // (a virtual machine's stolen time is time the system did not get).
    sample.user = v[0] + v[1];
    sample.system = v[2] + v[5] + v[6] + v[7];
    sample.idle = v[3] + v[4];
    for (auto field : v)
        sample.total += field;
    return sample;
}

// CPU ticks (user + system) of a process, 0 when it is gone.
unsigned long long readProcessTicks(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The name in brackets may hold blanks; the fields after it are plain.
    auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields 3 to 15 of stat(5): state ... utime stime.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::strtoull(field.c_str(), nullptr, 10);
        else if (i == 15)
            stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return utime + stime;
}

unsigned long long readProcessRssKb(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

long findProcess(const std::string& name)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return -1;
    long found = -1;
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (!end || *end != '\0' || pid <= 0)
            continue;
        std::ifstream comm(std::string("/proc/") + entry->d_name + "/comm");
        std::string processName;
        if (comm && std::getline(comm, processName) && processName == name && (found < 0 || pid < found))
            found = pid;
    }
    ::closedir(proc);
    return found;
}

bool waitInterval(int intervalMs, const std::atomic<bool>* running)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(intervalMs);
    while (std::chrono::steady_clock::now() < until) {
        if (running && !running->load())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !running || running->load();
}

double percent(unsigned long long part, unsigned long long whole)
{
    return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof(buffer), pattern, args);
    va_end(args);
    return buffer;
}

std::string memoryLine()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long long value = 0, totalKb = 0, availableKb = 0;
    std::string unit;
    while (meminfo >> key >> value) {
        std::getline(meminfo, unit);
        if (key == "MemTotal:")
            totalKb = value;
        else if (key == "MemAvailable:")
            availableKb = value;
    }
    unsigned long long usedMb = (totalKb > availableKb ? totalKb - availableKb : 0) / 1024;
    return format("PhysMem: %lluM used (0M wired), %lluM unused.", usedMb, availableKb / 1024);
}

std::string diskLine()
{
    struct statvfs fs {};
    std::string dir = kestrow::dataDirectory();
    if (::statvfs(dir.empty() ? "/" : dir.c_str(), &fs) != 0)
        return std::string();
    const unsigned long long gib = 1024ull * 1024ull * 1024ull;
    unsigned long long total = fs.f_blocks * fs.f_frsize;
    unsigned long long used = (fs.f_blocks - fs.f_bfree) * fs.f_frsize;
    unsigned long long avail = fs.f_bavail * fs.f_frsize;
    unsigned capacity = total ? static_cast<unsigned>(100 * used / total) : 0;
    // The reader splits at "G", "i" and blanks and takes tokens 6, 10 and 14:
    // six separators before the size, four between the figures.
    return format("Volume      %lluGi  %lluGi  %lluGi  %u%%  /", total / gib, used / gib, avail / gib, capacity);
}

} // namespace

std::string macInfoPath()
{
    return kestrow::dataPath("MacInfo");
}

std::string collectMacInfo(int intervalMs, const std::atomic<bool>* running)
{
    static const char* const names[2] = {"CMU", "DOZ"};
    long pids[2] = {findProcess(names[0]), findProcess(names[1])};
    unsigned long long ticksBefore[2] = {};
    for (int i = 0; i < 2; ++i)
        ticksBefore[i] = pids[i] > 0 ? readProcessTicks(pids[i]) : 0;
    CpuSample before = readCpuSample();
    auto start = std::chrono::steady_clock::now();
    if (!waitInterval(intervalMs, running))
        return std::string();
    CpuSample after = readCpuSample();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    unsigned long long total = after.total - before.total;
    std::string text;
    text += format("CPU usage: %.2f%% user, %.2f%% sys, %.2f%% idle\n",
                   percent(after.user - before.user, total),
                   percent(after.system - before.system, total),
                   percent(after.idle - before.idle, total));
    text += memoryLine() + "\n";
    text += diskLine() + "\n";

    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    for (int i = 0; i < 2; ++i) {
        if (pids[i] <= 0) {
            text += "\n\n\n";
            continue;
        }
        unsigned long long ticks = readProcessTicks(pids[i]);
        double cpu = 0.0;
        if (ticksPerSecond > 0 && seconds > 0 && ticks >= ticksBefore[i])
            cpu = 100.0 * static_cast<double>(ticks - ticksBefore[i]) / static_cast<double>(ticksPerSecond) / seconds;
        std::string cpuLine = format("%.1f\n", cpu);
        // Two samples, as the reader skips the first one.
        text += cpuLine + cpuLine;
        text += format("%lluM\n", readProcessRssKb(pids[i]) / 1024);
    }
    return text;
}

int writeMacInfo(const std::string& path, int intervalMs, const std::atomic<bool>* running)
{
    std::string text = collectMacInfo(intervalMs, running);
    if (text.empty())
        return -1;
    auto slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string temp = dir + ".MacInfo.XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return -1;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(name.data(), path.c_str()) != 0) {
        std::remove(name.data());
        return -1;
    }
    return 0;
}

} // namespace kestrow::systeminfo

// ---- System: information thread and readers ----

namespace {

std::atomic<unsigned> g_lastCpuFigure{0};

// Splits at any of the separators, trims blanks and line ends from each
// token and keeps empty tokens.
std::vector<std::string> splitTokens(const std::string& line, const char* separators)
{
    std::vector<std::string> tokens;
    std::string current;
    auto flush = [&]() {
        size_t b = current.find_first_not_of(" \t\r\n");
        size_t e = current.find_last_not_of(" \t\r\n");
        tokens.push_back(b == std::string::npos ? std::string() : current.substr(b, e - b + 1));
        current.clear();
    };
    for (char c : line) {
        if (std::strchr(separators, c) && c != '\0')
            flush();
        else
            current.push_back(c);
    }
    flush();
    return tokens;
}

bool isBlank(const std::string& line)
{
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

void System::informationLoop()
{
    while (m_informationRunning.load()) {
        int now = m_secondCount.load(std::memory_order_relaxed);
        if (static_cast<unsigned>(now - 5) > static_cast<unsigned>(m_lastInformationSecond.load())) {
            m_lastInformationSecond.store(now);
            kestrow::systeminfo::writeMacInfo(kestrow::systeminfo::macInfoPath(), 500, &m_informationRunning);
        }
        for (int i = 0; i < 50 && m_informationRunning.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_informationEnded.store(true);
}

void System::getSystemInfoByType(unsigned* slots, unsigned count, INFO_TYPE info, SERVICE_TYPE service)
{
    if (!slots || count == 0)
        return;
    FILE* file = std::fopen(kestrow::systeminfo::macInfoPath().c_str(), "r");
    if (!file)
        return;
    std::string lines[9];
    char buffer[256];
    for (int i = 0; i < 9 && std::fgets(buffer, sizeof(buffer), file); ++i)
        lines[i] = buffer;
    std::fclose(file);

    std::vector<std::string> tokens;
    std::vector<size_t> kept;
    switch (info) {
    case INFO_CPU:
        tokens = splitTokens(lines[0], ":,%");
        kept = {1, 3, 5};
        break;
    case INFO_MEMORY:
        tokens = splitTokens(lines[1], "M ");
        kept = {2, 8};
        break;
    case INFO_DISK:
        tokens = splitTokens(lines[2], "Gi ");
        kept = {6, 10, 14};
        break;
    default:
        break;
    }
    for (size_t i = 0; i < kept.size() && i < count && kept[i] < tokens.size(); ++i)
        slots[i] = static_cast<unsigned>(std::atoi(tokens[kept[i]].c_str()));

    int cpuLine = 0, memoryLine = 0;
    if (service == SERVICE_CMU) {
        cpuLine = 4;
        memoryLine = 5;
    } else if (service == SERVICE_DOZ) {
        cpuLine = 7;
        memoryLine = 8;
    } else {
        return;
    }
    if (isBlank(lines[memoryLine])) {
        slots[count - 1] = 0;
        return;
    }
    if (info == INFO_MEMORY) {
        std::string memory;
        for (char c : lines[memoryLine])
            if (c != '+' && c != 'M')
                memory.push_back(c);
        slots[count - 1] = static_cast<unsigned>(std::atoi(memory.c_str()));
    } else if (info == INFO_CPU) {
        slots[count - 1] = static_cast<unsigned>(std::atoi(lines[cpuLine].c_str()));
    }
}

void System::getSystemCpuInfo(unsigned& used, unsigned& service, SERVICE_TYPE type)
{
    used = 1;
    service = 1;
    unsigned slots[3] = {0, 0, 0};
    getSystemInfoByType(slots, 3, INFO_CPU, type);
    if (slots[0] != 0 || slots[1] != 0) {
        used = slots[0] + slots[1];
        service = slots[2];
        g_lastCpuFigure.store(used);
    } else {
        used = g_lastCpuFigure.load();
    }
}

int System::getSystemMemoryInfo(unsigned& total, unsigned& used, unsigned& service, SERVICE_TYPE type)
{
    total = used = service = 1;
    unsigned slots[3] = {0, 0, 0};
    getSystemInfoByType(slots, 3, INFO_MEMORY, type);
    total = slots[0] + slots[1];
    used = slots[0];
    service = slots[2];
    return 0;
}

int System::getSystemDiskInfo(unsigned&, unsigned&, SERVICE_TYPE)
{
    return 0;
}

int System::getCurrentDiskInfo(unsigned&, unsigned&)
{
    return 0;
}

int System::getCurrentDiskInfoByPartition(std::string, unsigned&, unsigned&)
{
    return 0;
}
