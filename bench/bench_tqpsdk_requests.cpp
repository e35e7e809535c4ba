// Request round trips of the SDK against the local test platform (small
// replies): synchronous and asynchronous requests per second, the latency
// distribution of a synchronous request, and beside them the raw loopback
// round trip of the transport alone (the same request and reply, taken from
// the receive queue by a busy look instead of the SDK's sleeping poll).
#include "ITQPClientTransaction.h"
#include "ITQPConnectionManager.h"
#include "OvaroMessage.h"
#include "TQPClientAPI.h"
#include "TQPConnectionManageInterface.h"

#include <Poco/File.h>
#include <Poco/Path.h>
#include <Poco/Process.h>
#include <Poco/TemporaryFile.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The platform and one logged-in connection for every benchmark of the run.
class Environment
{
public:
    static Environment& get()
    {
        static Environment env;
        return env;
    }
    bool ready() const { return m_handle > 0; }
    long handle() const { return m_handle; }

    ~Environment()
    {
        if (m_handle > 0) {
            std::string user = "admin";
            TQP_Logout(&user[0], m_handle);
        }
        if (m_process) {
            try {
                Poco::Process::requestTermination(m_process->id());
                m_process->wait();
            } catch (...) {
            }
        }
        try {
            Poco::File(m_dir).remove(true);
        } catch (...) {
        }
    }

private:
    Environment()
    {
        m_dir = Poco::Path::temp() + "bench_tqpsdk_" + std::to_string(::getpid()) + "/";
        Poco::File(m_dir).createDirectories();
        ::setenv("KESTROW_DATA_DIR", m_dir.c_str(), 1);
        std::ofstream(m_dir + "fixtures.json")
            << R"({"users": [{"name": "admin", "password": "Adm1n-pass", "id": 1}],)"
               R"( "replies": {"add_user_log": {"reply": {"Code": 0}}}})";
        const std::string source = Poco::Path(__FILE__).parent().parent().toString();
        std::vector<std::string> args{source + "tests/support/platform/tqp_platform.py", "--port", "0", "--port-file",
                                      m_dir + "port", "--control-port-file", m_dir + "control", "--fixtures",
                                      m_dir + "fixtures.json"};
        m_process = std::make_unique<Poco::ProcessHandle>(Poco::Process::launch("python3", args));
        int port = 0;
        for (int i = 0; i < 1500 && port == 0; ++i) {
            std::ifstream in(m_dir + "port");
            if (!(in >> port))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (port == 0)
            return;
        char uid[17];
        TQP_GenerateUID(uid, sizeof uid);
        if (TQP_SDKInit(uid, nullptr, nullptr) != 0)
            return;
        std::string address = "127.0.0.1";
        std::string user = "admin";
        std::string password = "Adm1n-pass";
        long userId = 0;
        std::string serverUid;
        long handle = 0;
        if (TQP_Login(&address[0], port, &user[0], &password[0], handle, userId, serverUid, 0) == 0)
            m_handle = handle;
    }

    std::string m_dir;
    std::unique_ptr<Poco::ProcessHandle> m_process;
    long m_handle = 0;
};

OvaroRequestMessage logRequest()
{
    OvaroRequestMessage request;
    request.m_strCmd = "add_user_log";
    return request;
}

void BM_SyncRequest(benchmark::State& state)
{
    Environment& env = Environment::get();
    if (!env.ready()) {
        state.SkipWithError("the test platform did not start");
        return;
    }
    OvaroRequestMessage request = logRequest();
    std::vector<double> micros;
    micros.reserve(4096);
    for (auto _ : state) {
        OvaroResponseMessage response;
        response.m_strCmd = "add_user_log";
        const auto start = std::chrono::steady_clock::now();
        if (TQP_SendReqAndRecvResp(env.handle(), request, response) != 0) {
            state.SkipWithError("request failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p90_us"] = at(0.90);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["min_us"] = micros.front();
}
BENCHMARK(BM_SyncRequest)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::atomic<int> g_replies{0};

int onReply(long, int, OvaroResponseMessage* reply, void*)
{
    delete reply;
    ++g_replies;
    return 0;
}

// `batch` requests sent at once, then waited for.
void BM_AsyncRequests(benchmark::State& state)
{
    Environment& env = Environment::get();
    if (!env.ready()) {
        state.SkipWithError("the test platform did not start");
        return;
    }
    const int batch = static_cast<int>(state.range(0));
    OvaroRequestMessage request = logRequest();
    for (auto _ : state) {
        g_replies = 0;
        for (int sent = 0; sent < batch;) {
            long handle = 0;
            int ret = TQP_AsyncMessageReq(env.handle(), request, &onReply, handle, nullptr, 10);
            if (ret == 0)
                ++sent;
            else
                std::this_thread::yield();  // the socket's write queue is full for a moment
        }
        while (g_replies.load() < batch)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AsyncRequests)->Arg(1)->Arg(100)->Arg(900)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawTransportRoundTrip(benchmark::State& state)
{
    Environment& env = Environment::get();
    if (!env.ready()) {
        state.SkipWithError("the test platform did not start");
        return;
    }
    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    const std::string text = R"({"Version":"1.0","Cmd":"add_user_log"})";
    ITQPClientTransaction transaction;
    for (auto _ : state) {
        if (transaction.sendJsonReq(env.handle(), 0, text) != 0) {
            state.SkipWithError("send failed");
            break;
        }
        TQPMessage reply;
        while (table->recvMessage(env.handle(), 0, TQPMessageType_Response, transaction.getCSeq(), reply) == -3)
            std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawTransportRoundTrip)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
