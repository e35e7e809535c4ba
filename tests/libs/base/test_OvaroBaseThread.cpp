#include "BaseEvent.h"
#include "OvaroBaseThread.h"
#include "PerformanceTest.h"
#include "UpgradeTool.h"

#include <gtest/gtest.h>

#include <Poco/AutoPtr.h>
#include <Poco/Thread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <pthread.h>
#include <thread>

namespace {

class CountingThread : public OvaroBaseThread
{
public:
    explicit CountingThread(int endAfter = -1) : m_endAfter(endAfter) {}
    ~CountingThread() override { stopThread(); }
    std::atomic<int> steps{0};
    std::atomic<bool> sawName{false};

protected:
    int work() override
    {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        if (std::string(name) == "Counter")
            sawName = true;
        int n = ++steps;
        if (m_endAfter > 0 && n >= m_endAfter)
            return WORK_END;
        Poco::Thread::sleep(1);
        return 0;
    }

private:
    int m_endAfter;
};

bool waitFor(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(OvaroBaseThread, StopOnANeverStartedThreadReturnsAtOnce)
{
    CountingThread thread;
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.stopThread(), 0);
}

TEST(OvaroBaseThread, RunsWorkUnderItsNameUntilStopped)
{
    CountingThread thread;
    thread.setThreadName("Counter");
    ASSERT_EQ(thread.startThread(), 0);
    EXPECT_TRUE(thread.isRunning());
    ASSERT_TRUE(waitFor([&] { return thread.steps >= 3; }));
    EXPECT_EQ(thread.stopThread(), 0);
    EXPECT_FALSE(thread.isRunning());
    int after = thread.steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(thread.steps, after);
    EXPECT_TRUE(thread.sawName);
}

TEST(OvaroBaseThread, WorkReturningMinus22EndsTheThread)
{
    CountingThread thread(5);
    ASSERT_EQ(thread.startThread(), 0);
    ASSERT_TRUE(waitFor([&] { return !thread.isRunning(); }));
    EXPECT_EQ(thread.steps, 5);
    EXPECT_EQ(thread.stopThread(), 0);
}

TEST(BaseEvent, CarriesAndCopiesItsType)
{
    Poco::AutoPtr<BaseEvent> event(new BaseEvent);
    EXPECT_EQ(event->getEventType(), 0);
    event->setEventType(2012);
    Poco::AutoPtr<BaseEvent> copy(new BaseEvent(*event));
    EXPECT_EQ(copy->getEventType(), 2012);
    EXPECT_EQ(copy->referenceCount(), 1);
}

TEST(PerformanceTest, MeasuresTheSpanInMicroseconds)
{
    PerformanceTest watch;
    EXPECT_EQ(watch.getWasteTime(), 0);
    watch.begin();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    watch.end();
    EXPECT_GE(watch.getWasteTime(), 15000);
}

TEST(UpgradeTool, CopyIsANoOp)
{
    EXPECT_EQ(CopyUpgradeToolDir("/nonexistent"), 0);
}

} // namespace
