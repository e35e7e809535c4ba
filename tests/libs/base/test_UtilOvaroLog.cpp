// The set-up is a process-wide singleton: every test that calls IV_InitLog
// relies on running in a process of its own, as CTest starts each test.
#include "UtilOvaroLog.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/File.h>
#include <Poco/Logger.h>
#include <Poco/Timespan.h>
#include <Poco/Timestamp.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <thread>
#include <unistd.h>

using kestrow::test::TempDir;

namespace {

const char* const kShipped = "[Log]\nLogFileName=cu.log\nLevel=CU:3,TQP:3\nType=3\nSize=10\nDays=7\n";

template <typename Pred>
bool waitFor(Pred pred, std::chrono::seconds deadline = std::chrono::seconds(20))
{
    auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
}

bool contains(const std::string& text, const std::string& fragment)
{
    return text.find(fragment) != std::string::npos;
}

size_t occurrences(const std::string& text, const std::string& fragment)
{
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

class LogSetUp : public ::testing::Test {
protected:
    void SetUp() override { dir.useAsDataDirectory(); }

    int initIni(int outputBits = LOG_OUTPUT_FILE)
    {
        return IV_InitLog("config.ini", outputBits, LOG_CONFIG_INI, dir.path() + "log/", dir.path());
    }
    std::string log(const std::string& name = "cu.log") const { return dir.read("log/" + name); }

    // Writes the configuration and moves its modification time well away
    // from the previous one, so the watch sees the change whatever the
    // file system's time resolution.
    void rewriteConfig(const std::string& content)
    {
        dir.write("config.ini", content);
        Poco::File file(dir.path() + "config.ini");
        m_shift += 10;
        file.setLastModified(Poco::Timestamp() + Poco::Timespan(m_shift, 0));
    }

    // The file output does not flush each line; a marker followed by filler
    // lines pushes everything logged before it onto the disk.
    bool drained(const std::string& name = "cu.log")
    {
        std::string marker = "drain " + std::to_string(++m_markers);
        Poco::Logger::get("TQP").error(marker);
        const std::string filler(200, '.');
        return waitFor([&] {
            if (contains(log(name), marker))
                return true;
            for (int i = 0; i < 20; ++i)
                Poco::Logger::get("TQP").error(filler);
            return false;
        });
    }
    void drain() { ASSERT_TRUE(drained()); }

    // The watch thread records the file's time when it starts, a moment
    // after IV_WatchLogLevelChanged returns; a change saved before that is
    // not a change to it. So the first change is saved again until it shows.
    template <typename Pred>
    bool applyFirstChange(const std::string& content, Pred applied)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            rewriteConfig(content);
            if (waitFor(applied, std::chrono::seconds(3)))
                return true;
        }
        return false;
    }

    TempDir dir;
    int m_shift = 0;
    int m_markers = 0;
};

} // namespace

TEST(LogLevelList, ParsingTable)
{
    struct Case {
        const char* list;
        std::map<std::string, int> expected;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"CU:3,TQP:3", {{"CU", 3}, {"TQP", 3}}, {}},
        {" CU : 3 , TQP :7 , ", {{"CU", 3}, {"TQP", 7}}, {"[]"}},
        {"CU:3,CU:6", {{"CU", 6}}, {}},
        {"CU3,TQP:x,MSG:5", {{"MSG", 5}}, {"[CU3]", "[TQP:x]"}},
        {"CU:3:4,SDK:", {}, {"[CU:3:4]", "[SDK:]"}},
        {"CU:3,,TQP:2", {{"CU", 3}, {"TQP", 2}}, {"[]"}},
        {":3,MSG:0", {{"MSG", 0}}, {"[:3]"}},
        {"CU:8", {{"CU", 8}}, {}},
    };
    for (const Case& c : cases) {
        std::map<std::string, int> modules{{"OLD", 1}};
        testing::internal::CaptureStdout();
        UtilOvaroLog::analyseLogModules(c.list, modules);
        std::string out = testing::internal::GetCapturedStdout();
        auto expected = c.expected;
        expected["OLD"] = 1;
        EXPECT_EQ(modules, expected) << c.list;

        EXPECT_EQ(occurrences(out, "is invalidate"), c.reported.size()) << c.list << "\n" << out;
        for (const std::string& item : c.reported)
            EXPECT_TRUE(contains(out, "!!!!!!!!!!!!!!UtilOvaroLog::createLogModule() failed" + item + " is invalidate!!!"))
                << c.list << "\n" << out;
    }
}

TEST_F(LogSetUp, ShippedLevelsAndExactLineFormat)
{
    // A zone off UTC by a half hour shows that lines carry local time.
    ::setenv("TZ", "KST-5:30", 1);
    ::tzset();
    dir.write("config.ini", kShipped);
    ASSERT_EQ(initIni(), 0);

    Poco::Logger::get("CU").error("cu error");
    Poco::Logger::get("CU").warning("cu warning");
    Poco::Logger::get("TQP").critical("tqp critical");
    Poco::Logger::get("TQP").information("tqp information");
    Poco::Logger::get("MSG").fatal("msg fatal");
    std::time_t now = std::time(nullptr);
    drain();

    std::string text = log();
    EXPECT_TRUE(contains(text, "cu error"));
    EXPECT_TRUE(contains(text, "tqp critical"));
    EXPECT_FALSE(contains(text, "cu warning"));
    EXPECT_FALSE(contains(text, "tqp information"));
    EXPECT_FALSE(contains(text, "msg fatal"));

    std::smatch m;
    const std::string pid = std::to_string(::getpid());
    ASSERT_TRUE(std::regex_search(text, m,
        std::regex(R"((\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.\d{3} \[)" + pid + R"(:CU\]:E:cu error\n)")))
        << text;
    ASSERT_TRUE(std::regex_search(text, std::regex(R"(\.\d{3} \[)" + pid + R"(:TQP\]:C:tqp critical\n)")));

    std::tm local {};
    ::localtime_r(&now, &local);
    std::tm parsed {};
    parsed.tm_year = std::stoi(m[1]) - 1900;
    parsed.tm_mon = std::stoi(m[2]) - 1;
    parsed.tm_mday = std::stoi(m[3]);
    parsed.tm_hour = std::stoi(m[4]);
    parsed.tm_min = std::stoi(m[5]);
    parsed.tm_sec = std::stoi(m[6]);
    parsed.tm_isdst = -1;
    EXPECT_LE(std::abs(std::difftime(std::mktime(&parsed), now)), 120.0) << m[0];
}

TEST_F(LogSetUp, ConsoleCopyGoesToStandardError)
{
    dir.write("config.ini", kShipped);
    testing::internal::CaptureStderr();
    ASSERT_EQ(initIni(LOG_OUTPUT_CONSOLE | LOG_OUTPUT_FILE), 0);
    Poco::Logger::get("CU").error("to both outputs");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_search(err, std::regex(R"(\.\d{3} \[\d+:CU\]:E:to both outputs)"))) << err;
    ASSERT_TRUE(drained());
    EXPECT_TRUE(contains(log(), "to both outputs"));
}

TEST_F(LogSetUp, WatchAppliesLevelChanges)
{
    dir.write("config.ini", kShipped);
    ASSERT_EQ(initIni(), 0);
    ASSERT_EQ(IV_WatchLogLevelChanged(), 0);
    Poco::Logger& cu = Poco::Logger::get("CU");
    Poco::Logger& msg = Poco::Logger::get("MSG");

    // Raise CU to debug; MSG was not configured at start and stays silent.
    ASSERT_TRUE(applyFirstChange("[Log]\nLogFileName=cu.log\nLevel=CU:7,TQP:3,MSG:7\n",
                                 [&] { return cu.getLevel() == 7; }));
    cu.debug("debug passes now");
    msg.error("msg still silent");
    drain();
    std::string text = log();
    EXPECT_TRUE(contains(text, "[" + std::to_string(::getpid()) + ":CU]:E:UtilOvaroLog::run logLevle change to 7\n")) << text;
    EXPECT_TRUE(contains(text, ":TQP]:E:UtilOvaroLog::run logLevle change to 3\n")) << text;
    EXPECT_TRUE(contains(text, "debug passes now"));
    EXPECT_FALSE(contains(text, "msg still silent"));

    // Lower CU to 2: the change line still passes (old level 7), errors no longer do.
    rewriteConfig("[Log]\nLogFileName=cu.log\nLevel=CU:2,TQP:3\n");
    ASSERT_TRUE(waitFor([&] { return cu.getLevel() == 2; }));
    cu.error("error filtered at level 2");
    cu.critical("critical passes at level 2");
    drain();
    text = log();
    EXPECT_TRUE(contains(text, ":CU]:E:UtilOvaroLog::run logLevle change to 2\n"));
    EXPECT_FALSE(contains(text, "error filtered at level 2"));
    EXPECT_TRUE(contains(text, "critical passes at level 2"));

    // Raise CU from 2 to 6: no change line (old level 2), the level applies.
    rewriteConfig("[Log]\nLogFileName=cu.log\nLevel=CU:6,TQP:3\n");
    ASSERT_TRUE(waitFor([&] { return cu.getLevel() == 6; }));
    cu.information("information passes at level 6");
    drain();
    text = log();
    EXPECT_FALSE(contains(text, "CU]:E:UtilOvaroLog::run logLevle change to 6"));
    EXPECT_TRUE(contains(text, "information passes at level 6"));
}

TEST_F(LogSetUp, LevelZeroSilencesTheModule)
{
    dir.write("config.ini", kShipped);
    ASSERT_EQ(initIni(), 0);
    ASSERT_EQ(IV_WatchLogLevelChanged(), 0);
    Poco::Logger& cu = Poco::Logger::get("CU");

    ASSERT_TRUE(applyFirstChange("[Log]\nLogFileName=cu.log\nLevel=CU:0,TQP:3\n",
                                 [&] { return cu.getLevel() == 0; }));
    cu.fatal("fatal after level 0");
    drain();
    std::string text = log();
    EXPECT_TRUE(contains(text, ":CU]:E:UtilOvaroLog:: Program Crash, Module[CU] Should Write All Cache Log!\n")) << text;
    EXPECT_FALSE(contains(text, "fatal after level 0"));
}

TEST_F(LogSetUp, MissingConfigurationFallsBackToDefaults)
{
    testing::internal::CaptureStderr();
    ASSERT_EQ(initIni(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(err, "config file not found")) << err;
    EXPECT_TRUE(contains(err, "LogFileName=cu.log Level=CU:3,TQP:3")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    Poco::Logger::get("CU").error("logged with defaults");
    Poco::Logger::get("CU").warning("warning filtered");
    drain();
    EXPECT_TRUE(contains(log(), "logged with defaults"));
    EXPECT_FALSE(contains(log(), "warning filtered"));
    EXPECT_EQ(Poco::Logger::get("TQP").getLevel(), 3);
}

TEST_F(LogSetUp, EmptyLevelListFallsBackButKeepsTheFileName)
{
    dir.write("config.ini", "[Log]\nLogFileName=other.log\n");
    testing::internal::CaptureStderr();
    ASSERT_EQ(initIni(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(err, "Level=CU:3,TQP:3")) << err;
    EXPECT_FALSE(contains(err, "LogFileName=")) << err;

    Poco::Logger::get("TQP").error("into the configured file");
    ASSERT_TRUE(drained("other.log"));
    EXPECT_TRUE(contains(log("other.log"), "into the configured file"));
}

TEST_F(LogSetUp, IllegalTypeIsReportedAndDefaultsApply)
{
    dir.write("config.ini", kShipped);
    testing::internal::CaptureStdout();
    ASSERT_EQ(IV_InitLog("config.ini", LOG_OUTPUT_FILE, 5, dir.path() + "log/", dir.path()), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(contains(out, "!!!!!!!!!!!!!!UtilOvaroLog::init() failed Illegal FileType[5]!!!!!!!!!!!!!!!!!!!!!! \n")) << out;
    Poco::Logger::get("CU").error("type five");
    ASSERT_TRUE(drained());
    EXPECT_TRUE(contains(log(), "type five"));
}

TEST_F(LogSetUp, XmlConfiguration)
{
    dir.write("config.xml",
              "<config><Log><LogFileName value=\"xml.log\"/><Level value=\"CU:6, TQP:3\"/></Log></config>\n");
    ASSERT_EQ(IV_InitLog("config.xml", LOG_OUTPUT_FILE, LOG_CONFIG_XML, dir.path() + "log/", dir.path()), 0);
    ASSERT_EQ(IV_WatchLogLevelChanged(), 0);
    Poco::Logger::get("CU").information("xml information");
    ASSERT_TRUE(drained("xml.log"));
    EXPECT_TRUE(contains(log("xml.log"), "xml information"));

    int shift = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Poco::Logger::get("CU").getLevel() != 2 && std::chrono::steady_clock::now() < until) {
        dir.write("config.xml", "<config><Log><LogFileName value=\"xml.log\"/><Level value=\"CU:2\"/></Log></config>\n");
        Poco::File(dir.path() + "config.xml").setLastModified(Poco::Timestamp() + Poco::Timespan(shift += 10, 0));
        waitFor([&] { return Poco::Logger::get("CU").getLevel() == 2; }, std::chrono::seconds(3));
    }
    EXPECT_EQ(Poco::Logger::get("CU").getLevel(), 2);
}

TEST_F(LogSetUp, UnmakeableDirectoryIsRefused)
{
    dir.write("blocker", "x");
    EXPECT_EQ(IV_InitLog("config.ini", LOG_OUTPUT_FILE, LOG_CONFIG_INI, dir.path() + "blocker/log/", dir.path()), -1);
    EXPECT_EQ(IV_InitLog("config.ini", LOG_OUTPUT_FILE, LOG_CONFIG_INI, dir.path() + "log/", dir.path() + "blocker/cfg/"), -1);
    // No set-up was made: a later good call still configures the loggers.
    dir.write("config.ini", "[Log]\nLogFileName=cu.log\nLevel=CU:5\n");
    ASSERT_EQ(initIni(), 0);
    EXPECT_EQ(Poco::Logger::get("CU").getLevel(), 5);
    // The first set-up stays.
    ASSERT_EQ(IV_InitLog("other.ini", LOG_OUTPUT_FILE, LOG_CONFIG_INI, dir.path() + "log2/", dir.path()), 0);
    EXPECT_EQ(Poco::Logger::get("CU").getLevel(), 5);
}
