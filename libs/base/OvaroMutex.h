#pragma once

namespace Poco {
class Mutex;
}

// Scope guard that waits a bounded time for a (recursive) Poco::Mutex. When
// the mutex cannot be had in time, the failure is logged on "TQP" and the
// process is aborted: a lock held that long means a deadlock.
class OvaroMutex
{
public:
    OvaroMutex();
    OvaroMutex(Poco::Mutex& mutex, unsigned int seconds);
    virtual ~OvaroMutex();

    OvaroMutex(const OvaroMutex&) = delete;
    OvaroMutex& operator=(const OvaroMutex&) = delete;

private:
    Poco::Mutex* m_mutex = nullptr;
    unsigned int m_seconds = 210;
};
