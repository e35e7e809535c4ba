#include "System.h"

#include "LoggerTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/File.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <pthread.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using kestrow::test::LoggerTexts;
using kestrow::test::TempDir;

namespace {

template <typename Pred>
bool waitFor(Pred pred, std::chrono::milliseconds deadline = std::chrono::seconds(10))
{
    auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pred();
}

// Reads both counters so that no tick falls between them.
void readClock(int& seconds, int& base)
{
    for (;;) {
        int before = System::getBaseCount();
        seconds = System::getSecondCount();
        base = System::getBaseCount();
        if (before == base)
            return;
    }
}

} // namespace

// ---- Clock ----

TEST(SystemClock, StartsAtThousandAndCountsSixTicksPerSecond)
{
    int seconds = 0, base = 0;
    readClock(seconds, base);
    EXPECT_GE(seconds, 1000);
    EXPECT_GE(base, 10000);
    // The second count advances once every six ticks of the base count.
    EXPECT_EQ(seconds - 1000, (base - 10000) / 6);

    ASSERT_TRUE(waitFor([] { return System::getSecondCount() >= 1002; }));
    readClock(seconds, base);
    EXPECT_EQ(seconds - 1000, (base - 10000) / 6);
    EXPECT_EQ(&System::getInstance(), &System::getInstance());
    EXPECT_EQ(System::getInstance().getSecondCountPrivate(), System::getSecondCount());
}

TEST(SystemClock, TestSeamAdvancesBothCounters)
{
    int seconds = 0, base = 0;
    readClock(seconds, base);
    System::advanceClockForTesting(300);
    int seconds2 = 0, base2 = 0;
    readClock(seconds2, base2);
    EXPECT_GE(seconds2 - seconds, 300);
    EXPECT_LT(seconds2 - seconds, 310);
    EXPECT_GE(base2 - base, 1800);
    EXPECT_EQ(System::init(), 0);
    System::unInit();
}

TEST(SystemClock, ThreadNamesAreShortenedToFifteenBytes)
{
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"System", "System"},
        {"ExactlyFifteen1", "ExactlyFifteen1"},
        {"RingBufferThread", "RingBuffer"},
        {"UtilOvaroLogWatchThread", "UtilOvaroLogWat"},
        {"AVeryLongNameWithoutSuffix", "AVeryLongNameWi"},
        {"Thread", "Thread"},
        {"ShortThread", "ShortThread"},
    };
    for (const Case& c : cases) {
        std::string got;
        std::thread t([&] {
            System::setCurThreadName(c.given);
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
            got = buffer;
        });
        t.join();
        EXPECT_EQ(got, c.expected) << c.given;
    }
}

// ---- Paths and files ----

TEST(SystemPaths, FollowTheDataDirectory)
{
    TempDir dir;
    dir.useAsDataDirectory();
    EXPECT_EQ(System::getApplicationPath(), dir.path());
    EXPECT_EQ(System::getConfigFilePath("config.ini"), dir.path() + "config.ini");

    EXPECT_FALSE(Poco::File(dir.path() + "log").exists());
    EXPECT_EQ(System::getLogFilePath("cu.log"), dir.path() + "log/cu.log");
    EXPECT_TRUE(Poco::File(dir.path() + "log").isDirectory());
    // An existing folder is no error.
    EXPECT_EQ(System::getLogFilePath("cu.log"), dir.path() + "log/cu.log");
}

TEST(SystemPaths, CreatParentDirectories)
{
    TempDir dir;
    EXPECT_EQ(System::creatParentDirectories(dir.path() + "a/b/c"), 0);
    EXPECT_TRUE(Poco::File(dir.path() + "a/b/c").isDirectory());
    EXPECT_EQ(System::creatParentDirectories(dir.path() + "a/b"), 0);
    dir.write("file", "x");
    EXPECT_EQ(System::creatParentDirectories(dir.path() + "file/below"), -1);
}

TEST(SystemPaths, IsFileExistLogsEveryRefusal)
{
    TempDir dir;
    std::string full = dir.write("full.txt", "content");
    std::string empty = dir.write("empty.txt", "");
    std::string missing = dir.path() + "missing.txt";

    LoggerTexts capture("TQP");
    EXPECT_TRUE(System::isFileExist(full));
    EXPECT_FALSE(System::isFileExist(missing));
    EXPECT_FALSE(System::isFileExist(empty));

    auto texts = capture.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("File=[" + missing + "] is not exist fail"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[0].rfind("[isFileExist ", 0), 0u) << texts[0];
    EXPECT_NE(texts[1].find("File=[" + empty + "] get size less than zerro "), std::string::npos) << texts[1];
    for (int p : capture.priorities())
        EXPECT_EQ(p, Poco::Message::PRIO_ERROR);
}

// ---- Shell and process helpers ----

TEST(SystemShell, ExecDosCmdReadsAtMostLength)
{
    char buffer[64];
    int length = 63;
    ASSERT_TRUE(System::ExecDosCmd("printf hello", buffer, length));
    EXPECT_EQ(length, 5);
    EXPECT_STREQ(buffer, "hello");

    length = 4;
    ASSERT_TRUE(System::ExecDosCmd("printf 0123456789", buffer, length));
    EXPECT_EQ(length, 4);
    EXPECT_STREQ(buffer, "0123");

    length = 63;
    ASSERT_TRUE(System::ExecDosCmd("true", buffer, length));
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(buffer, "");
}

namespace {

std::string processName(pid_t pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Starts a copy of sleep under the given file name.
pid_t startSleeper(const TempDir& dir, const std::string& name)
{
    std::string path = dir.path() + name;
    Poco::File("/bin/sleep").copyTo(path);
    ::chmod(path.c_str(), 0755);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("60"), nullptr};
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

} // namespace

TEST(SystemShell, FindAndKillEndsOnlyExactNameMatches)
{
    TempDir dir;
    const std::string shortName = "ks" + std::to_string(::getpid() % 100000) + "sl";
    const std::string longName = "ks" + std::to_string(::getpid() % 100000) + "longsleepername";
    ASSERT_GT(longName.size(), 15u);
    const std::string longComm = longName.substr(0, 15);

    pid_t a = startSleeper(dir, shortName);
    pid_t b = startSleeper(dir, longName);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_TRUE(waitFor([&] { return processName(a) == shortName && processName(b) == longComm; }));

    // A prefix or an over-long name matches nothing.
    EXPECT_EQ(System::findAndKillProcessByName(shortName.substr(0, shortName.size() - 1)), 0);
    EXPECT_EQ(System::findAndKillProcessByName(longName), 0);
    EXPECT_EQ(::kill(b, 0), 0);

    EXPECT_EQ(System::findAndKillProcessByName(shortName), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(a, &status, 0), a);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(System::findAndKillProcessByName(shortName), 0);

    EXPECT_EQ(System::findAndKillProcessByName(longComm), 1);
    ASSERT_EQ(::waitpid(b, &status, 0), b);
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(SystemShell, FindAndKillSparesTheCallingProcess)
{
    const std::string name = "kself" + std::to_string(::getpid() % 100000);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_NAME, name.c_str());
        int ended = System::findAndKillProcessByName(name);
        ::_exit(ended == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SystemShell, PlatformStubs)
{
    std::string unique = "kept";
    EXPECT_EQ(System::RunProcess("/bin/true", "", true, 1), 0);
    EXPECT_EQ(System::findProcessByName("x"), 0);
    EXPECT_EQ(System::FireWallAddApp("a", "b"), 0);
    EXPECT_EQ(System::GetMachineUnique(System::MACHINE_CRYPT_DEFAULT, unique), 0);
    EXPECT_EQ(unique, "kept");
    EXPECT_TRUE(System::EnableShutdownPrivilege());
    EXPECT_EQ(System::getSystemDefaultLCID(), 1033);
}

// ---- Capability bits and strings ----

TEST(SystemBits, SingleBitTests)
{
    struct Case {
        int mask;
        int bit;
        bool expected;
    };
    const Case cases[] = {
        {0, 0, false},   {0, 5, false},  {-1, 0, false}, {-5, 2, false}, {5, 2, true},
        {5, 1, false},   {5, 0, true},   {2, 33, true},  {2, 32, false}, {5, -1, false},
        {0x40000000, 30, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(System::isHaveTheAIdetectType(c.mask, c.bit), c.expected) << c.mask << " bit " << c.bit;
        EXPECT_EQ(System::isHaveTheSpecificScencedetectType(c.mask, c.bit), c.expected) << c.mask << " bit " << c.bit;
    }
}

TEST(SystemBits, TwoBitTest)
{
    EXPECT_TRUE(System::isHaveTheMultipleTargetType(5, 0, 2));
    EXPECT_FALSE(System::isHaveTheMultipleTargetType(5, 0, 1));
    EXPECT_TRUE(System::isHaveTheMultipleTargetType(5, 32, 34));
    EXPECT_FALSE(System::isHaveTheMultipleTargetType(0, 0, 0));
    EXPECT_FALSE(System::isHaveTheMultipleTargetType(-1, 0, 1));
    EXPECT_FALSE(System::isHaveTheMultipleTargetType(5, -1, 2));
    EXPECT_FALSE(System::isHaveTheMultipleTargetType(5, 0, -2));
}

TEST(SystemBits, BitListRoundTrip)
{
    std::set<int> bits{7};
    EXPECT_EQ(System::getBitTrueListByValueNum(11, 3, bits), 0);
    EXPECT_EQ(bits, (std::set<int>{0, 1, 3, 7}));

    std::set<int> upTo1;
    System::getBitTrueListByValueNum(11, 1, upTo1);
    EXPECT_EQ(upTo1, (std::set<int>{0, 1}));

    std::set<int> none;
    System::getBitTrueListByValueNum(11, -1, none);
    EXPECT_TRUE(none.empty());

    // Bit numbers above 31 wrap round.
    std::set<int> wrapped;
    System::getBitTrueListByValueNum(2, 33, wrapped);
    EXPECT_EQ(wrapped, (std::set<int>{1, 33}));

    EXPECT_EQ(System::getValueNumByBitTrueList({0, 1, 3}), 11);
    EXPECT_EQ(System::getValueNumByBitTrueList({}), 0);
    EXPECT_EQ(System::getValueNumByBitTrueList({33}), 2);
    EXPECT_EQ(System::getValueNumByBitTrueList({31}), static_cast<int>(0x80000000u));
}

TEST(SystemStrings, ReplaceString)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a.b.c", ".", "", "abc"},
        {"hello", "", "x", "hello"},
        {"hello", "z", "x", "hello"},
        {"abab", "ab", "ba", "baba"},
        {"", "a", "b", ""},
        {"xxx", "xx", "y", "yx"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(System::ReplaceString(text, c.from, c.to), c.expected) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(SystemStrings, CaseBlindComparison)
{
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {"Admin", "aDMIN", true}, {"", "", true},        {"abc", "abd", false},
        {"abc", "abcd", false},   {"A1-z", "a1-Z", true}, {"[", "{", false},
        {"\xC3\x84", "\xC3\xA4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::IsEqualCompareIgnoreCapitalAndSmall(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}
