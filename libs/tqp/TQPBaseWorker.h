#pragma once
#include <Poco/Runnable.h>

#include <atomic>

// Base of every protocol worker: run() calls work() again and again until a
// stop is requested or work() returns non-zero. Handed to a thread pool to
// start; ready to be started again once it has ended.
class TQPBaseWorker : public Poco::Runnable
{
public:
    TQPBaseWorker() = default;
    ~TQPBaseWorker() override = default;

    void run() override;
    virtual int work() = 0;

    bool isRunning() const { return m_running.load(); }
    // Requests the stop; unless noWait, waits in 50 ms steps for at most
    // timeoutMs. 0, or -9 when the worker still runs.
    int stop(bool noWait, int timeoutMs);

private:
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_running{false};
};
