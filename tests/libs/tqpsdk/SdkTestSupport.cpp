#include "SdkTestSupport.h"

#include "OvaroMessage.h"
#include "OvaroUserLoginMessage.h"

#include <Poco/JSON/Parser.h>

#include <chrono>
#include <thread>

namespace sdktest {

namespace {

int onConnectionState(TQPSocketEventType event, long handle)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().connectionStates.emplace_back(static_cast<int>(event), handle);
    return 0;
}

int onDefaultNotice(long, OvaroMessage* message, void*)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().defaultNotices.push_back(message->getClassName());
    if (auto* logout = dynamic_cast<OvaroUserLogoutNotifyMessage*>(message))
        seen().logoutReasons.push_back(logout->m_nReason);
    return 0;
}

int onBlockEvent(void*)
{
    ++seen().blockEvents;
    return 0;
}

} // namespace

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string fixtures(const std::string& replies)
{
    return std::string(R"({"users": [{"name": "admin", "password": "Adm1n-pass", "id": 1},)"
                       R"( {"name": "operator", "password": "op pass", "id": 42}],)"
                       R"( "server_uid": "CMU_000000000001", "replies": {)") +
           replies + "}}";
}

Seen& seen()
{
    static Seen instance;
    return instance;
}

SdkTest::SdkTest(const std::string& fixtureJson, std::vector<std::string> extraArgs, bool withRedirectPort)
    : m_platform(fixtureJson, std::move(extraArgs), withRedirectPort)
{
}

void SdkTest::SetUp()
{
    m_dir.useAsDataDirectory();
    ASSERT_TRUE(m_platform.ready());
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        seen().connectionStates.clear();
        seen().defaultNotices.clear();
        seen().logoutReasons.clear();
        seen().alarms.clear();
        seen().searches.clear();
        seen().subscribed.clear();
        seen().replies.clear();
        seen().blockEvents = 0;
    }
    char uid[17];
    ASSERT_EQ(0, TQP_GenerateUID(uid, sizeof uid));
    ASSERT_EQ(0, TQP_SDKInit(uid, &onBlockEvent, nullptr));
    // Set once per process: later calls answer -11 and keep the first.
    TQP_StartConnectionStateCallBack(&onConnectionState);
    ASSERT_EQ(0, TQP_SetDefaultNotifyCallbackFun(&onDefaultNotice, nullptr));
}

void SdkTest::TearDown()
{
    TQP_SDKUnInit();
    m_log.reset();
}

kestrow::test::LogCapture& SdkTest::capture()
{
    if (!m_log)
        m_log = std::make_unique<kestrow::test::LogCapture>(std::vector<std::string>{"TQP", "SDK"});
    m_log->clear();
    return *m_log;
}

int SdkTest::login(long& handle, int port, const char* password, int authenticationType)
{
    long userId = 0;
    std::string serverUid;
    std::string address = "127.0.0.1";
    std::string user = kUser;
    std::string pwd = password;
    return TQP_Login(&address[0], port ? port : m_platform.port(), &user[0], &pwd[0], handle, userId, serverUid,
                     authenticationType);
}

std::string SdkTest::control(const std::string& json)
{
    std::string reply = m_platform.command(json);
    EXPECT_TRUE(kestrow::test::PlatformProcess::ok(reply)) << json << " -> " << reply;
    return reply;
}

std::vector<Poco::JSON::Object::Ptr> SdkTest::logEntries(const std::string& event, const std::string& cmd)
{
    std::vector<Poco::JSON::Object::Ptr> out;
    std::string reply = m_platform.command(R"({"cmd": "log"})");
    try {
        Poco::JSON::Parser parser;
        auto root = parser.parse(reply).extract<Poco::JSON::Object::Ptr>();
        auto entries = root->getArray("entries");
        for (size_t i = 0; entries && i < entries->size(); ++i) {
            auto entry = entries->getObject(static_cast<unsigned>(i));
            if (!entry || entry->getValue<std::string>("event") != event)
                continue;
            if (!cmd.empty() && (!entry->has("cmd") || entry->isNull("cmd") || entry->getValue<std::string>("cmd") != cmd))
                continue;
            out.push_back(entry);
        }
    } catch (...) {
    }
    return out;
}

} // namespace sdktest
