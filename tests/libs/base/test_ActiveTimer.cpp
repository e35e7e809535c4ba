#include "ActiveTimer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct RecordingHandler : ITimer {
    std::vector<std::pair<int, int64_t>> calls;
    void OnTimer(int id, int64_t userValue) override { calls.emplace_back(id, userValue); }
};

// The table skips checks closer than 301 ms to the previous one.
void waitPastCheckGap() { std::this_thread::sleep_for(std::chrono::milliseconds(320)); }

TEST(ActiveTimer, IdsRiseByOneAcrossTables)
{
    CActiveTimer a, b;
    RecordingHandler h;
    int first = a.CreateTimer(TIMER_STYLE_ONCE, &h, 1000, 0);
    int second = b.CreateTimer(TIMER_STYLE_ONCE, &h, 1000, 0);
    EXPECT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
}

TEST(ActiveTimer, OnceWithZeroIntervalFiresAtTheNextCheckOnly)
{
    CActiveTimer table;
    RecordingHandler h;
    int id = table.CreateTimer(TIMER_STYLE_ONCE, &h, 0, 77);
    table.OnCheckTimer();
    ASSERT_EQ(h.calls.size(), 1u);
    EXPECT_EQ(h.calls[0].first, id);
    EXPECT_EQ(h.calls[0].second, 77);
    waitPastCheckGap();
    table.OnCheckTimer();  // drops the spent timer
    EXPECT_EQ(h.calls.size(), 1u);
    EXPECT_EQ(table.timerCount(), 0u);
}

TEST(ActiveTimer, SecondCheckWithin300MsFiresNothing)
{
    CActiveTimer table;
    RecordingHandler h;
    table.CreateTimer(TIMER_STYLE_REPEAT, &h, 0, 1);
    auto start = GetSysRunMilliseconds();
    table.OnCheckTimer();
    table.OnCheckTimer();
    if (GetSysRunMilliseconds() - start > 300)
        GTEST_SKIP() << "machine too busy to place two checks within 300 ms";
    EXPECT_EQ(h.calls.size(), 1u);
}

TEST(ActiveTimer, StylesDifferInTheirFirstFiring)
{
    CActiveTimer table;
    RecordingHandler h;
    const int hour = 3600 * 1000;
    table.CreateTimer(TIMER_STYLE_ONCE, &h, hour, 0);
    table.CreateTimer(TIMER_STYLE_REPEAT, &h, hour, 1);
    int atOnce = table.CreateTimer(TIMER_STYLE_REPEAT_AT_ONCE, &h, hour, 2);
    table.OnCheckTimer();
    ASSERT_EQ(h.calls.size(), 1u);
    EXPECT_EQ(h.calls[0].first, atOnce);
}

TEST(ActiveTimer, RepeatingTimerFiresAgainAndStopsWhenKilled)
{
    CActiveTimer table;
    RecordingHandler h;
    int id = table.CreateTimer(TIMER_STYLE_REPEAT, &h, 0, 5);
    table.OnCheckTimer();
    waitPastCheckGap();
    table.OnCheckTimer();
    EXPECT_EQ(h.calls.size(), 2u);
    table.KillTimer(id);
    table.KillTimer(987654);  // unknown: ignored
    waitPastCheckGap();
    table.OnCheckTimer();
    EXPECT_EQ(h.calls.size(), 2u);
    EXPECT_EQ(table.timerCount(), 0u);
}

TEST(ActiveTimer, ReleaseDropsEveryTimer)
{
    CActiveTimer table;
    RecordingHandler h;
    table.CreateTimer(TIMER_STYLE_REPEAT, &h, 0, 0);
    table.CreateTimer(TIMER_STYLE_REPEAT, &h, 0, 0);
    table.Release();
    table.OnCheckTimer();
    EXPECT_TRUE(h.calls.empty());
}

TEST(ActiveTimer, MonotonicMillisecondsDoNotGoBack)
{
    int64_t a = GetSysRunMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int64_t b = GetSysRunMilliseconds();
    EXPECT_GE(b - a, 20);
}

} // namespace
