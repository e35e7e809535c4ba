#include "ActiveTimer.h"

#include <atomic>
#include <chrono>

int64_t GetSysRunMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
std::atomic<int>& timerIdCounter()
{
    static std::atomic<int> counter{0};
    return counter;
}
} // namespace

CActiveTimer::~CActiveTimer() { Release(); }

int CActiveTimer::CreateTimer(TIMER_STYLE style, ITimer* handler, int intervalMs, long userValue)
{
    sTimer timer;
    timer.id = ++timerIdCounter();
    timer.style = style;
    timer.handler = handler;
    timer.handlerId = timer.id;
    timer.userValue = userValue;
    timer.intervalMs = intervalMs;
    int64_t now = GetSysRunMilliseconds();
    // Style 2 is due at once: its last firing lies one interval back, which
    // unlike a time of 0 holds however long the machine has been up.
    timer.lastFiredMs = style == TIMER_STYLE_REPEAT_AT_ONCE ? now - intervalMs : now;
    m_timers[timer.id] = timer;
    return timer.id;
}

void CActiveTimer::KillTimer(int id)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second.killed = true;
}

void CActiveTimer::OnCheckTimer()
{
    int64_t now = GetSysRunMilliseconds();
    // The first check always runs, whatever the clock reads.
    if (m_checked && now - m_lastCheckMs < 301)
        return;
    m_checked = true;
    m_lastCheckMs = now;

    for (auto it = m_timers.begin(); it != m_timers.end();) {
        sTimer& timer = it->second;
        if (timer.killed) {
            it = m_timers.erase(it);
            continue;
        }
        if (now - timer.lastFiredMs >= timer.intervalMs) {
            timer.lastFiredMs = now;
            if (timer.style == TIMER_STYLE_ONCE)
                timer.killed = true;
            if (timer.handler)
                timer.handler->OnTimer(timer.handlerId, timer.userValue);
        }
        ++it;
    }
}

void CActiveTimer::Release() { m_timers.clear(); }
