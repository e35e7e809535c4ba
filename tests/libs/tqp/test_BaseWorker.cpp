#include "TQPBaseWorker.h"

#include <Poco/Thread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CountingWorker : public TQPBaseWorker
{
public:
    explicit CountingWorker(int failAt = -1, bool hang = false) : m_failAt(failAt), m_hang(hang) {}
    int work() override
    {
        int n = ++rounds;
        while (m_hang && !released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return n == m_failAt ? -5 : 0;
    }
    std::atomic<int> rounds{0};
    std::atomic<bool> released{false};

private:
    int m_failAt;
    bool m_hang;
};

} // namespace

TEST(TQPBaseWorker, RunsUntilStoppedAndCanBeStartedAgain)
{
    CountingWorker worker;
    for (int start = 0; start < 2; ++start) {
        Poco::Thread thread;
        int before = worker.rounds.load();
        thread.start(worker);
        while (worker.rounds.load() < before + 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(worker.isRunning());
        EXPECT_EQ(worker.stop(false, 5000), 0);
        EXPECT_FALSE(worker.isRunning());
        thread.join();
    }
}

TEST(TQPBaseWorker, NonZeroWorkResultEndsTheLoop)
{
    CountingWorker worker(3);
    Poco::Thread thread;
    thread.start(worker);
    thread.join();
    EXPECT_EQ(worker.rounds.load(), 3);
    EXPECT_FALSE(worker.isRunning());
}

TEST(TQPBaseWorker, StopGivesUpOnAWorkerThatDoesNotReturn)
{
    CountingWorker worker(-1, true);
    Poco::Thread thread;
    thread.start(worker);
    while (!worker.isRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(worker.stop(false, 120), -9);
    EXPECT_EQ(worker.stop(true, 10000), 0);
    worker.released = true;
    thread.join();
    EXPECT_FALSE(worker.isRunning());
}
