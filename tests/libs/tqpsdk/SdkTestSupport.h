#pragma once
// The SDK against the Python test platform over loopback: one platform
// process and one SDK start per test, with the callbacks the tests watch.
#include "LogCapture.h"
#include "PlatformProcess.h"
#include "TQPClientAPI.h"
#include "TestSupport.h"

#include <Poco/JSON/Object.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdktest {

constexpr const char* kUser = "admin";
constexpr const char* kPassword = "Adm1n-pass";
constexpr int kUserId = 1;
constexpr const char* kServerUid = "CMU_000000000001";

// Polls until pred holds; the bound only keeps a broken test from hanging.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 20000);

// The fixture file: the users and the given reply table entries
// ("command": {...entry...}, separated by commas).
std::string fixtures(const std::string& replies = "");

// What the callbacks of the SDK saw.
struct Seen {
    std::mutex lock;
    std::vector<std::pair<int, long>> connectionStates;  // (socket event, handle)
    std::vector<std::string> defaultNotices;             // class names
    std::vector<int> logoutReasons;
    std::vector<std::string> alarms;                     // alarm JSON texts
    std::vector<std::vector<std::string>> searches;      // device names per push
    std::vector<std::string> subscribed;                 // notice data texts
    struct Reply {
        long handle;
        int result;
        std::string cmd;
        bool hasReply;
    };
    std::vector<Reply> replies;
    std::atomic<int> blockEvents{0};

    size_t count(const std::function<size_t()>& fn)
    {
        std::lock_guard<std::mutex> guard(lock);
        return fn();
    }
};

Seen& seen();

// The SDK started with a fresh UID, the platform, and a data folder of its
// own (so the cipher key is the default one that the platform also uses).
class SdkTest : public ::testing::Test
{
protected:
    explicit SdkTest(const std::string& fixtureJson = fixtures(), std::vector<std::string> extraArgs = {},
                     bool withRedirectPort = false);
    void SetUp() override;
    void TearDown() override;

    // Logs in as the test user; 0 or the code.
    int login(long& handle, int port = 0, const char* password = kPassword, int authenticationType = 0);
    // One platform control command; asserts "ok".
    std::string control(const std::string& json);
    // Captures "TQP" and "SDK" from now on until the SDK has stopped: the
    // capture must outlive every SDK thread that may be writing to it.
    kestrow::test::LogCapture& capture();
    // The platform's receive log entries with the given event (and command).
    std::vector<Poco::JSON::Object::Ptr> logEntries(const std::string& event, const std::string& cmd = "");

    kestrow::test::TempDir m_dir;
    kestrow::test::PlatformProcess m_platform;
    std::unique_ptr<kestrow::test::LogCapture> m_log;
};

} // namespace sdktest
