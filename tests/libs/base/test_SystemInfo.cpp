#include "System.h"
#include "SystemInfo.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/File.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using kestrow::test::TempDir;

namespace {

const char* const kFullFigures =
    "CPU usage: 5.12% user, 3.40% sys, 91.46% idle\n"
    "PhysMem: 8118M used (0M wired), 74M unused.\n"
    "Volume      466Gi  300Gi  150Gi  65%  /\n"
    "0.0\n"
    "12.5\n"
    "123M\n"
    "1.0\n"
    "7.3\n"
    "45M+\n";

// The two server processes are not running.
const char* const kNoProcesses =
    "CPU usage: 20.00% user, 10.00% sys, 70.00% idle\n"
    "PhysMem: 1000M used (0M wired), 3000M unused.\n"
    "Volume      100Gi  40Gi  60Gi  40%  /\n"
    "\n\n\n\n\n\n";

class MacInfoTest : public ::testing::Test {
protected:
    void SetUp() override { dir.useAsDataDirectory(); }
    void figures(const std::string& text) { dir.write("MacInfo", text); }

    std::vector<unsigned> read(unsigned count, System::INFO_TYPE info, System::SERVICE_TYPE service, unsigned fill = 0)
    {
        std::vector<unsigned> slots(count, fill);
        System::getSystemInfoByType(slots.data(), count, info, service);
        return slots;
    }

    TempDir dir;
};

using Slots = std::vector<unsigned>;

} // namespace

TEST_F(MacInfoTest, ReadsTheKeptTokensOfEachLine)
{
    figures(kFullFigures);
    struct Case {
        System::INFO_TYPE info;
        System::SERVICE_TYPE service;
        Slots expected;
    };
    const Case cases[] = {
        {System::INFO_CPU, System::SERVICE_MACHINE, {5, 3, 91}},
        {System::INFO_CPU, System::SERVICE_CMU, {5, 3, 12}},
        {System::INFO_CPU, System::SERVICE_DOZ, {5, 3, 7}},
        {System::INFO_MEMORY, System::SERVICE_MACHINE, {8118, 74, 0}},
        {System::INFO_MEMORY, System::SERVICE_CMU, {8118, 74, 123}},
        {System::INFO_MEMORY, System::SERVICE_DOZ, {8118, 74, 45}},
        {System::INFO_DISK, System::SERVICE_MACHINE, {466, 300, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(3, c.info, c.service), c.expected) << c.info << "/" << c.service;

    // Fewer slots than kept tokens: only those are filled, and the process
    // figure lands in the last one.
    EXPECT_EQ(read(2, System::INFO_CPU, System::SERVICE_MACHINE, 99), (Slots{5, 3}));
    EXPECT_EQ(read(2, System::INFO_MEMORY, System::SERVICE_CMU, 99), (Slots{8118, 123}));
    EXPECT_EQ(read(4, System::INFO_CPU, System::SERVICE_MACHINE, 99), (Slots{5, 3, 91, 99}));
}

TEST_F(MacInfoTest, MissingProcessGivesZero)
{
    figures(kNoProcesses);
    EXPECT_EQ(read(3, System::INFO_CPU, System::SERVICE_CMU, 99), (Slots{20, 10, 0}));
    EXPECT_EQ(read(3, System::INFO_MEMORY, System::SERVICE_DOZ, 99), (Slots{1000, 3000, 0}));
    EXPECT_EQ(read(3, System::INFO_DISK, System::SERVICE_DOZ, 99), (Slots{100, 40, 0}));
}

TEST_F(MacInfoTest, MissingOrShortFileLeavesSlots)
{
    EXPECT_EQ(read(3, System::INFO_CPU, System::SERVICE_MACHINE, 7), (Slots{7, 7, 7}));
    figures("CPU usage: 1.00% user, 2.00% sys, 97.00% idle\n");
    EXPECT_EQ(read(3, System::INFO_MEMORY, System::SERVICE_MACHINE, 7), (Slots{7, 7, 7}));
    EXPECT_EQ(read(3, System::INFO_DISK, System::SERVICE_MACHINE, 7), (Slots{7, 7, 7}));
    // The process lines are missing: their figure is 0.
    EXPECT_EQ(read(3, System::INFO_CPU, System::SERVICE_CMU, 7), (Slots{1, 2, 0}));
}

TEST_F(MacInfoTest, CpuAndMemoryFigures)
{
    figures(kFullFigures);
    unsigned used = 0, service = 0;
    System::getSystemCpuInfo(used, service, System::SERVICE_MACHINE);
    EXPECT_EQ(used, 8u);
    EXPECT_EQ(service, 91u);
    System::getSystemCpuInfo(used, service, System::SERVICE_CMU);
    EXPECT_EQ(used, 8u);
    EXPECT_EQ(service, 12u);

    unsigned total = 0;
    EXPECT_EQ(System::getSystemMemoryInfo(total, used, service, System::SERVICE_DOZ), 0);
    EXPECT_EQ(total, 8192u);
    EXPECT_EQ(used, 8118u);
    EXPECT_EQ(service, 45u);

    // Without a readable file the CPU falls back to the last good figure and
    // memory to the zeroed slots.
    Poco::File(dir.path() + "MacInfo").remove();
    System::getSystemCpuInfo(used, service, System::SERVICE_MACHINE);
    EXPECT_EQ(used, 8u);
    EXPECT_EQ(service, 1u);
    EXPECT_EQ(System::getSystemMemoryInfo(total, used, service, System::SERVICE_MACHINE), 0);
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(service, 0u);
}

TEST_F(MacInfoTest, DiskStubsLeaveOutputs)
{
    unsigned a = 5, b = 6;
    EXPECT_EQ(System::getSystemDiskInfo(a, b, System::SERVICE_MACHINE), 0);
    EXPECT_EQ(System::getCurrentDiskInfo(a, b), 0);
    EXPECT_EQ(System::getCurrentDiskInfoByPartition("/", a, b), 0);
    EXPECT_EQ(a, 5u);
    EXPECT_EQ(b, 6u);
}

namespace {

unsigned long long memTotalMb()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long long kb = 0;
    meminfo >> key >> kb;
    return kb / 1024;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

} // namespace

TEST_F(MacInfoTest, WriterOutputRoundTripsThroughReader)
{
    // A stand-in for the management server process, named "CMU".
    std::string cmu = dir.path() + "bin/CMU";
    Poco::File(dir.path() + "bin").createDirectories();
    Poco::File("/bin/sleep").copyTo(cmu);
    ::chmod(cmu.c_str(), 0755);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(cmu.c_str()), const_cast<char*>("60"), nullptr};
    ASSERT_EQ(::posix_spawn(&pid, cmu.c_str(), nullptr, nullptr, argv, environ), 0);
    auto stop = [pid] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    };
    for (int i = 0; i < 200; ++i) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "CMU")
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::string path = kestrow::systeminfo::macInfoPath();
    EXPECT_EQ(path, dir.path() + "MacInfo");
    ASSERT_EQ(kestrow::systeminfo::writeMacInfo(path, 200), 0);
    stop();

    auto text = lines(dir.read("MacInfo"));
    ASSERT_EQ(text.size(), 9u);
    EXPECT_TRUE(std::regex_match(text[0], std::regex(R"(CPU usage: \d+\.\d\d% user, \d+\.\d\d% sys, \d+\.\d\d% idle)"))) << text[0];
    EXPECT_TRUE(std::regex_match(text[1], std::regex(R"(PhysMem: \d+M used \(0M wired\), \d+M unused\.)"))) << text[1];
    EXPECT_TRUE(std::regex_match(text[5], std::regex(R"(\d+M)"))) << text[5];
    EXPECT_TRUE(std::regex_match(text[4], std::regex(R"(\d+\.\d)"))) << text[4];
    // "DOZ" lines: blank when no such process runs; other tests of the run
    // start stand-ins named "DOZ", and then the lines carry its figures.
    if (!text[8].empty()) {
        EXPECT_TRUE(std::regex_match(text[6], std::regex(R"(\d+\.\d)"))) << text[6];
        EXPECT_TRUE(std::regex_match(text[7], std::regex(R"(\d+\.\d)"))) << text[7];
        EXPECT_TRUE(std::regex_match(text[8], std::regex(R"(\d+M)"))) << text[8];
    } else {
        EXPECT_EQ(text[6], "");
        EXPECT_EQ(text[7], "");
    }

    auto cpu = read(3, System::INFO_CPU, System::SERVICE_MACHINE);
    // Three percentages truncated to integers add up to just under 100.
    EXPECT_GE(cpu[0] + cpu[1] + cpu[2], 97u);
    EXPECT_LE(cpu[0] + cpu[1] + cpu[2], 100u);

    auto memory = read(3, System::INFO_MEMORY, System::SERVICE_MACHINE);
    EXPECT_NEAR(static_cast<double>(memory[0] + memory[1]), static_cast<double>(memTotalMb()), 2.0);

    struct statvfs fs {};
    ASSERT_EQ(::statvfs(dir.path().c_str(), &fs), 0);
    auto disk = read(3, System::INFO_DISK, System::SERVICE_MACHINE, 12345);
    EXPECT_EQ(disk[0], fs.f_blocks * fs.f_frsize / (1024ull * 1024 * 1024));
    EXPECT_NE(disk[1], 12345u);
    EXPECT_NE(disk[2], 12345u);
    EXPECT_LE(disk[1], disk[0]);

    // A sleeping process uses no CPU.
    EXPECT_EQ(read(3, System::INFO_CPU, System::SERVICE_CMU)[2], 0u);

    // Nothing but the file is left in the folder.
    std::vector<std::string> names;
    Poco::File(dir.path()).list(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MacInfo", "bin"}));
}

TEST(MacInfoWriter, StopsWhenAskedDuringTheInterval)
{
    TempDir dir;
    std::atomic<bool> running{false};
    EXPECT_EQ(kestrow::systeminfo::writeMacInfo(dir.path() + "MacInfo", 5000, &running), -1);
    EXPECT_FALSE(Poco::File(dir.path() + "MacInfo").exists());
}
