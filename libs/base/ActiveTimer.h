#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

// Milliseconds of the system's monotonic clock.
int64_t GetSysRunMilliseconds();

enum TIMER_STYLE {
    TIMER_STYLE_ONCE = 0,            // fires once, one interval after creation
    TIMER_STYLE_REPEAT = 1,          // fires every interval, the first time one interval after creation
    TIMER_STYLE_REPEAT_AT_ONCE = 2,  // fires every interval, the first time at the first check
};

// Handler of a timer of CActiveTimer.
class ITimer
{
public:
    virtual ~ITimer() = default;
    virtual void OnTimer(int id, int64_t userValue) = 0;
};

// A polled timer table. Creating, killing and checking belong to the one
// thread that owns the table: there is no lock.
class CActiveTimer
{
public:
    struct sTimer {
        int id = 0;
        TIMER_STYLE style = TIMER_STYLE_ONCE;
        ITimer* handler = nullptr;
        int handlerId = 0;
        int64_t userValue = 0;
        int intervalMs = 0;
        int64_t lastFiredMs = 0;
        bool killed = false;
    };

    CActiveTimer() = default;
    virtual ~CActiveTimer();
    CActiveTimer(const CActiveTimer&) = delete;
    CActiveTimer& operator=(const CActiveTimer&) = delete;

    // The new timer's id; ids are unique in the process, the first is 1.
    int CreateTimer(TIMER_STYLE style, ITimer* handler, int intervalMs, long userValue);
    // Marks the timer killed; it is dropped at the next check. Unknown ids are ignored.
    void KillTimer(int id);
    // Fires due timers; checks closer than 301 ms to the last one do nothing.
    void OnCheckTimer();
    void Release();

    size_t timerCount() const { return m_timers.size(); }

private:
    std::map<int, sTimer> m_timers;
    int64_t m_lastCheckMs = 0;
    bool m_checked = false;
};
