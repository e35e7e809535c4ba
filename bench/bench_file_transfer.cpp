// Upload and download of a 100 MB file through the SDK against the server
// program (kestrow_tqp_test_server, built beside this benchmark) over
// loopback, in MB/s (counter "MB", a rate), beside the bound that the sender's pacing sets: one
// 20480-byte chunk and then a pause of 3 ms for files above 1 MiB.
#include "TQPClientAPI.h"
#include "TQPFileTransfer.h"

#include <Poco/File.h>
#include <Poco/Path.h>
#include <Poco/Pipe.h>
#include <Poco/PipeStream.h>
#include <Poco/Process.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr long long kFileBytes = 100LL * 1000 * 1000;
constexpr const char* kUser = "admin";
constexpr const char* kPassword = "bench pass";
// The sender's pace for large files: a chunk, then this pause.
constexpr double kPauseSeconds = 0.003;

double pacingBoundMBps()
{
    return TQPFileTransfer::CHUNK_SIZE / kPauseSeconds / 1e6;
}

std::string serverProgram()
{
    if (const char* path = std::getenv("KESTROW_TQP_TEST_SERVER"))
        return path;
    char self[4096] = {};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "kestrow_tqp_test_server";
    // <build>/bench/bench_file_transfer -> <build>/bin/kestrow_tqp_test_server
    return Poco::Path(std::string(self, static_cast<size_t>(n))).parent().parent().toString() +
           "bin/kestrow_tqp_test_server";
}

// The server program with its file store and one logged-in connection for
// the whole run.
class Environment
{
public:
    static Environment& get()
    {
        static Environment* env = new Environment;
        return *env;
    }
    bool ready() const { return m_login > 0; }
    long login() const { return m_login; }
    const std::string& dir() const { return m_dir; }

    // Called at the end of main, while the outcomes still live.
    void shutdown()
    {
        TQP_SDKUnInit();
        if (m_process) {
            m_stdin.close();  // the program ends at the end of its input
            try {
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
        m_dir = Poco::Path::temp() + "bench_file_transfer_" + std::to_string(::getpid()) + "/";
        Poco::File(m_dir + "store").createDirectories();
        // Both processes take the cipher key from this folder.
        ::setenv("KESTROW_DATA_DIR", m_dir.c_str(), 1);
        {
            std::vector<char> block(1 << 20);
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = static_cast<char>((i * 2654435761u) >> 13);
            std::ofstream up(m_dir + "up.bin", std::ios::binary);
            std::ofstream down(m_dir + "store/down.bin", std::ios::binary);
            for (long long done = 0; done < kFileBytes; done += static_cast<long long>(block.size())) {
                auto n = static_cast<std::streamsize>(std::min<long long>(block.size(), kFileBytes - done));
                up.write(block.data(), n);
                down.write(block.data(), n);
            }
        }
        std::vector<std::string> args{"--port", "0", "--user", std::string(kUser) + ":" + kPassword, "--files",
                                      m_dir + "store/"};
        try {
            m_process = std::make_unique<Poco::ProcessHandle>(
                Poco::Process::launch(serverProgram(), args, &m_stdin, &m_stdout, nullptr));
        } catch (const std::exception&) {
            return;
        }
        Poco::PipeInputStream out(m_stdout);
        std::string line;
        int port = 0;
        while (port == 0 && std::getline(out, line))
            if (line.compare(0, 6, "READY ") == 0)
                port = std::stoi(line.substr(6));
        if (port == 0)
            return;
        char uid[17];
        TQP_GenerateUID(uid, sizeof uid);
        if (TQP_SDKInit(uid, nullptr, nullptr) != 0)
            return;
        std::string address = "127.0.0.1";
        std::string user = kUser;
        std::string password = kPassword;
        long userId = 0;
        std::string serverUid;
        long handle = 0;
        if (TQP_Login(&address[0], port, &user[0], &password[0], handle, userId, serverUid, 0) == 0)
            m_login = handle;
    }

    std::string m_dir;
    Poco::Pipe m_stdin;
    Poco::Pipe m_stdout;
    std::unique_ptr<Poco::ProcessHandle> m_process;
    long m_login = 0;
};

struct Outcome {
    std::mutex lock;
    std::condition_variable changed;
    int state = TQPFileTransferState_NotStarted;
    long long bytes = 0;

    static int record(long, long, TQPFileTransferState state, long long bytes, void* user)
    {
        auto* self = static_cast<Outcome*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        if (self->state < TQPFileTransferState_Finished) {
            self->state = state;
            self->bytes = bytes;
        }
        self->changed.notify_all();
        return 0;
    }
    // The final state, or 0 when none came within the bound.
    int waitEnd()
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait_for(guard, std::chrono::minutes(5), [&] { return state >= TQPFileTransferState_Finished; });
        return state >= TQPFileTransferState_Finished ? state : 0;
    }
};

// Outcomes outlive their transfers: a finished transfer still in the SDK's
// table reports "stopped" once more when the SDK stops.
std::vector<std::unique_ptr<Outcome>>& outcomes()
{
    static std::vector<std::unique_ptr<Outcome>> all;
    return all;
}

template <typename Open>
void runTransfer(benchmark::State& state, Open open)
{
    Environment& env = Environment::get();
    if (!env.ready()) {
        state.SkipWithError("the server program did not start or the login failed");
        return;
    }
    for (auto _ : state) {
        outcomes().push_back(std::make_unique<Outcome>());
        Outcome& outcome = *outcomes().back();
        int ret = open(env, outcome);
        if (ret != 0) {
            state.SkipWithError(("the open failed: " + std::to_string(ret)).c_str());
            return;
        }
        if (outcome.waitEnd() != TQPFileTransferState_Finished || outcome.bytes != kFileBytes) {
            state.SkipWithError("the transfer did not finish");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
    state.counters["MB"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFileBytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["pacing_bound_MB/s"] = pacingBoundMBps();
}

void BM_Upload100MB(benchmark::State& state)
{
    runTransfer(state, [](Environment& env, Outcome& outcome) {
        long handle = 0;
        return TQP_uploadFileOpen(env.login(), env.dir() + "up.bin", "uploaded.bin", &Outcome::record, &outcome,
                                  handle);
    });
}
BENCHMARK(BM_Upload100MB)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Download100MB(benchmark::State& state)
{
    runTransfer(state, [](Environment& env, Outcome& outcome) {
        long handle = 0;
        long long size = 0;
        return TQP_downloadFileOpen(env.login(), env.dir() + "downloaded.bin", "down.bin", &Outcome::record, &outcome,
                                    handle, size);
    });
}
BENCHMARK(BM_Download100MB)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Environment::get().shutdown();
    benchmark::Shutdown();
    return 0;
}
