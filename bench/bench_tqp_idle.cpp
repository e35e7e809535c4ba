// CPU time of an idle protocol connection: a client and a server connection
// over loopback in this process, with the socket loop and the command
// manager's worker running and nothing but heartbeats on the wire, measured
// over a minute (KESTROW_IDLE_SECONDS changes the span). Reports the
// process's CPU and that of the socket loop thread, both scaled to a minute.
#include "ITQPConnectionEventListener.h"
#include "TQPCommandManager.h"
#include "TQPSocketManager.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

class QuietListener : public ITQPConnectionEventListener
{
public:
    int hanldeEvent(long, long, const TQPMessageType&, TQPConnectionEventType, unsigned long) override { return 0; }
    int handleMedia(long, long, const TQPMessage&, int) override { return 0; }
    int handlePost(long, long, const TQPMessage&) override { return 0; }
};

QuietListener g_listener;
TQPCommandManager* g_manager = nullptr;
std::atomic<int> g_adopted{0};
std::atomic<int> g_listenPort{0};

int onSocketEvent(TQPSocketEventType type, TQPSocketData* data)
{
    if (type == TQPSocketEvent_Listening) {
        g_listenPort = data->socket->getNetWorkInfo().localPort;
        return 0;
    }
    if (type == TQPSocketEvent_Connected) {
        long handle = 0;
        if (g_manager->addTQPConnection(data->socket, 65536, 262144, handle) == 0)
            ++g_adopted;
        return 0;
    }
    return g_manager->handleSocketEvent(type, data);
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// utime + stime of the thread named "TQPSocketManage" (the loop), in seconds.
double loopThreadCpuSeconds()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    double seconds = -1;
    while (dirent* entry = readdir(tasks)) {
        std::string tid = entry->d_name;
        if (tid == "." || tid == "..")
            continue;
        std::ifstream comm("/proc/self/task/" + tid + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("TQPSocketManage", 0) != 0)
            continue;
        std::ifstream stat("/proc/self/task/" + tid + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                utime = std::stoull(field);
            if (i == 15)
                stime = std::stoull(field);
        }
        seconds = static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
    }
    closedir(tasks);
    return seconds;
}

void BM_IdleConnectionCpu(benchmark::State& state)
{
    int span = 60;
    if (const char* env = std::getenv("KESTROW_IDLE_SECONDS"))
        span = std::max(1, std::atoi(env));

    TQPCommandManager manager;
    manager.setEventListener(&g_listener);
    manager.setLocalUID("CU_0123456789AB");
    g_manager = &manager;
    TQPSocketManageHelper::startTQPSocketManage(&onSocketEvent);
    TQPSocketManageHelper::createTcpServerSocket("127.0.0.1", 0, "benchServer", false, 0, 0);
    while (g_listenPort.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    TQPSocketManageHelper::createTcpClientSocket("127.0.0.1", g_listenPort.load(), "benchClient", false, 0, 0);
    while (g_adopted.load() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    manager.init();

    for (auto _ : state) {
        double processBefore = processCpuSeconds();
        double loopBefore = loopThreadCpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(span));
        double scale = 60.0 / span;
        state.counters["process_cpu_ms_per_min"] = (processCpuSeconds() - processBefore) * 1000 * scale;
        state.counters["loop_thread_cpu_ms_per_min"] = (loopThreadCpuSeconds() - loopBefore) * 1000 * scale;
        state.counters["connections"] = 2;
    }
    manager.unInit();
}

} // namespace

BENCHMARK(BM_IdleConnectionCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
