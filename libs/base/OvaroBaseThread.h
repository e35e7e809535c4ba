#pragma once
#include "OvaroNoCopyable.h"

#include <atomic>
#include <memory>
#include <string>

#include <Poco/Runnable.h>

namespace Poco { class Thread; }

// Base of worker threads with a cooperative stop: run() calls work() for as
// long as the thread is meant to run and work() does not return -22. A work
// step must come back within a bounded time, since stopThread() waits for it.
class OvaroBaseThread : public Poco::Runnable, private OvaroNoCopyable
{
public:
    static constexpr int WORK_END = -22;

    OvaroBaseThread();
    ~OvaroBaseThread() override;

    void setThreadName(std::string name);
    // 0, or -8 when the thread cannot be started.
    int startThread();
    // Always 0; waits until the running work step has ended.
    int stopThread();
    bool isRunning() const;

    void run() override;

protected:
    virtual int work() = 0;

private:
    void joinThread();

    std::string m_threadName = "OvaroBaseThread";
    std::unique_ptr<Poco::Thread> m_thread;
    // Shared between the starting thread and the worker.
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_ended{true};
};
