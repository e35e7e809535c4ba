#include "Watchdog.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/File.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using kestrow::test::TempDir;

// Fake units: each notes its process id in starts.log of its working folder
// and runs until its program file disappears (the bundle was removed) or a
// file stop.<pid> appears.
const char* const kFakeUnit =
    "#!/bin/sh\n"
    "echo $$ >> starts.log\n"
    "while [ -e \"$0\" ] && [ ! -e stop.$$ ]; do sleep 0.2; done\n";

std::vector<std::string> fileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool waitUntil(const std::function<bool()>& condition, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

pid_t spawn(const std::vector<std::string>& args, const std::string& folder, const std::string& outputFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int runQuietly(const std::vector<std::string>& args)
{
    pid_t pid = spawn(args, "/", "/dev/null");
    if (pid < 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private PID namespace keeps other processes (and the other watchdog
// tests running at the same time) out of the process list.
bool privateNamespaceAvailable()
{
    static const bool available = runQuietly({"unshare", "-rpf", "--mount-proc", "true"}) == 0;
    return available;
}

class Brevold : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Poco::File(BREVOLD_PROGRAM).copyTo(bundle.path() + "Brevold");
        makeProgram("DOZ", kFakeUnit);
        if (!privateNamespaceAvailable()) {
            // Without isolation, watchdog tests must not see each other's units.
            m_lock = ::open("/tmp/kestrow-watchdog-tests.lock", O_CREAT | O_RDWR, 0666);
            ASSERT_GE(m_lock, 0);
            ASSERT_EQ(::flock(m_lock, LOCK_EX), 0);
            ASSERT_LT(brevold::findProcessByExactName("DOZ"), 0) << "a DOZ process runs on this machine";
        }
    }

    void TearDown() override
    {
        if (m_watchdog > 0) {
            ::kill(m_watchdog, SIGKILL);
            ::waitpid(m_watchdog, nullptr, 0);
        }
        // Units outside a namespace end by themselves once the bundle is gone.
        if (!privateNamespaceAvailable())
            for (const auto& id : starts())
                ::kill(std::stoi(id), SIGKILL);
        if (m_lock >= 0)
            ::close(m_lock);
    }

    void makeProgram(const std::string& name, const std::string& script)
    {
        std::string path = bundle.write(name, script);
        ::chmod(path.c_str(), 0755);
    }

    // Runs Brevold from the bundle, after the given shell lines when there are any.
    void startWatchdog(const std::string& before = std::string())
    {
        std::vector<std::string> args;
        if (privateNamespaceAvailable())
            args = {"unshare", "-rpf", "--mount-proc", "--kill-child"};
        if (before.empty()) {
            args.push_back(bundle.path() + "Brevold");
        } else {
            args.insert(args.end(), {"/bin/sh", "-c", before + "\nexec ./Brevold"});
        }
        m_watchdog = spawn(args, bundle.path(), bundle.path() + "out.log");
        ASSERT_GT(m_watchdog, 0);
    }

    std::vector<std::string> starts() const { return fileLines(bundle.path() + "starts.log"); }
    std::string output() const { return fileText(bundle.path() + "out.log"); }
    std::string progressLine(const std::string& pid) const
    {
        return "check " + bundle.path() + "DOZ.txt is runing, pid = " + pid + "\n \n";
    }
    void stopUnit(const std::string& pid) { bundle.write("stop." + pid, ""); }

    TempDir bundle;
    pid_t m_watchdog = -1;
    int m_lock = -1;
    // The watchdog looks every 5 s; these deadlines leave room for a busy machine.
    static constexpr int kWithinAPeriod = 15;
};

TEST_F(Brevold, StartsTheUnitWhenNoneRunsAndThenOnlyWatches)
{
    startWatchdog();
    ASSERT_TRUE(waitUntil([&] { return starts().size() >= 1; }, kWithinAPeriod)) << output();
    const std::string pid = starts()[0];
    // The next passes find it: progress lines, no second start.
    ASSERT_TRUE(waitUntil([&] { return output().find(progressLine(pid)) != std::string::npos; }, kWithinAPeriod))
        << output();
    EXPECT_EQ(starts().size(), 1u);
    EXPECT_EQ(fileText(bundle.path() + "DOZ.txt"), pid + "\n");
}

TEST_F(Brevold, RunningUnitGivesOnlyTheProgressLine)
{
    startWatchdog("./DOZ &\nwhile [ ! -s starts.log ]; do sleep 0.1; done");
    ASSERT_TRUE(waitUntil([&] { return starts().size() >= 1; }, kWithinAPeriod));
    const std::string pid = starts()[0];
    // Two passes, five seconds apart.
    const std::string line = progressLine(pid);
    ASSERT_TRUE(waitUntil(
        [&] {
            std::string out = output();
            size_t first = out.find(line);
            return first != std::string::npos && out.find(line, first + line.size()) != std::string::npos;
        },
        2 * kWithinAPeriod))
        << output();
    EXPECT_EQ(starts().size(), 1u);
    std::string out = output();
    // nothing but progress lines
    size_t at = 0;
    while (at < out.size()) {
        ASSERT_EQ(out.compare(at, line.size(), line), 0) << out;
        at += line.size();
    }
}

TEST_F(Brevold, UnitThatDiesIsStartedAgain)
{
    startWatchdog();
    ASSERT_TRUE(waitUntil([&] { return starts().size() >= 1; }, kWithinAPeriod)) << output();
    const std::string first = starts()[0];
    stopUnit(first);
    ASSERT_TRUE(waitUntil([&] { return starts().size() >= 2; }, 2 * kWithinAPeriod)) << output();
    const std::string second = starts()[1];
    EXPECT_NE(second, first);
    ASSERT_TRUE(waitUntil([&] { return output().find(progressLine(second)) != std::string::npos; }, kWithinAPeriod))
        << output();
    EXPECT_EQ(starts().size(), 2u);
}

TEST_F(Brevold, OnlyTheExactNameCounts)
{
    // Its name holds "DOZ" and so would its process-list line; it is not the unit.
    makeProgram("notDOZ", kFakeUnit);
    startWatchdog("./notDOZ &\nwhile [ ! -s starts.log ]; do sleep 0.1; done");
    ASSERT_TRUE(waitUntil([&] { return starts().size() >= 2; }, kWithinAPeriod)) << output();
    EXPECT_EQ(starts().size(), 2u);
}

TEST(BrevoldParts, ParserFileKeepsTheLastPiece)
{
    TempDir dir;
    char out[50];
    std::strcpy(out, "untouched");
    brevold::parserFile((dir.path() + "missing.txt").c_str(), out);
    EXPECT_STREQ(out, "untouched");

    brevold::parserFile(dir.write("empty.txt", "").c_str(), out);
    EXPECT_STREQ(out, "untouched");

    std::memset(out, 0, sizeof(out));
    brevold::parserFile(dir.write("pid.txt", "1234\n").c_str(), out);
    EXPECT_STREQ(out, "1234\n");

    std::memset(out, 0, sizeof(out));
    brevold::parserFile(dir.write("long.txt", std::string(49, 'a') + "bbbbbbbbbbb\n").c_str(), out);
    EXPECT_STREQ(out, "bbbbbbbbbbb\n");

    std::memset(out, 0, sizeof(out));
    brevold::parserFile(dir.write("two.txt", "first\nsecond").c_str(), out);
    EXPECT_STREQ(out, "second");
}

TEST(BrevoldParts, FindsProcessesByTheirExactNameOnly)
{
    TempDir dir;
    // A name unique to this test run, within the 15 bytes a process name keeps.
    const std::string name = "kwd" + std::to_string(::getpid() % 1000000);
    std::string path = dir.write(name, "#!/bin/sh\nwhile [ -e \"$0\" ]; do sleep 0.2; done\n");
    ::chmod(path.c_str(), 0755);
    EXPECT_LT(brevold::findProcessByExactName(name), 0);
    pid_t child = brevold::startDetached(dir.path(), name);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(waitUntil([&] { return brevold::findProcessByExactName(name) == child; }, 10));
    EXPECT_LT(brevold::findProcessByExactName(name.substr(0, name.size() - 1)), 0);
    EXPECT_LT(brevold::findProcessByExactName("x" + name), 0);
    ::kill(child, SIGKILL);
    // Dead but not yet reaped: no longer counts.
    EXPECT_TRUE(waitUntil([&] { return brevold::findProcessByExactName(name) < 0; }, 10));
    ::waitpid(child, nullptr, 0);
}

TEST(BrevoldParts, StartRunsTheProgramInItsOwnFolderAndSession)
{
    TempDir dir;
    std::string path = dir.write("probe", "#!/bin/sh\npwd > where.txt\nps -o sid= -p $$ > session.txt\n");
    ::chmod(path.c_str(), 0755);
    pid_t child = brevold::startDetached(dir.path(), "probe");
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string where = fileText(dir.path() + "where.txt");
    EXPECT_EQ(where, dir.path().substr(0, dir.path().size() - 1) + "\n");
    std::string session = fileText(dir.path() + "session.txt");
    EXPECT_EQ(std::stoi(session), child);  // leads a session of its own

    EXPECT_EQ(brevold::startDetached(dir.path(), "absent"), -1);
}

} // namespace
