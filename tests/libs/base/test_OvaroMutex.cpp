#include "OvaroMutex.h"

#include <gtest/gtest.h>

#include <Poco/AutoPtr.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/Mutex.h>
#include <Poco/PatternFormatter.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Whether another thread could take the mutex right now.
bool freeForOthers(Poco::Mutex& mutex)
{
    bool taken = false;
    std::thread other([&] {
        taken = mutex.tryLock();
        if (taken)
            mutex.unlock();
    });
    other.join();
    return taken;
}

// Holds the mutex on its own thread until release() or destruction.
class Holder {
public:
    explicit Holder(Poco::Mutex& mutex) : m_mutex(mutex)
    {
        m_thread = std::thread([this] {
            m_mutex.lock();
            m_locked = true;
            while (!m_release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_mutex.unlock();
        });
        while (!m_locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Holder()
    {
        release();
        m_thread.join();
    }
    void release() { m_release = true; }

private:
    Poco::Mutex& m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_locked{false};
    std::atomic<bool> m_release{false};
};

} // namespace

TEST(OvaroMutexTest, FreeMutexIsTakenAndReleased)
{
    Poco::Mutex mutex;
    {
        OvaroMutex guard(mutex, 210);
        EXPECT_FALSE(freeForOthers(mutex));
    }
    EXPECT_TRUE(freeForOthers(mutex));
}

TEST(OvaroMutexTest, NestedGuardsOnOneThread)
{
    Poco::Mutex mutex;
    {
        OvaroMutex outer(mutex, 210);
        {
            OvaroMutex inner(mutex, 1);
            EXPECT_FALSE(freeForOthers(mutex));
        }
        EXPECT_FALSE(freeForOthers(mutex));
    }
    EXPECT_TRUE(freeForOthers(mutex));
}

TEST(OvaroMutexTest, WaitsForAnotherHolder)
{
    Poco::Mutex mutex;
    Holder holder(mutex);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.release();
    });
    {
        OvaroMutex guard(mutex, 60);
        EXPECT_FALSE(freeForOthers(mutex));
    }
    releaser.join();
    EXPECT_TRUE(freeForOthers(mutex));
}

TEST(OvaroMutexTest, DefaultGuardReleasesNothing)
{
    Poco::Mutex mutex;
    Holder holder(mutex);
    {
        OvaroMutex guard;
    }
    EXPECT_FALSE(freeForOthers(mutex));
}

TEST(OvaroMutexDeathTest, GivesUpLogsAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Poco::Mutex mutex;
    EXPECT_DEATH(
        {
            Poco::AutoPtr<Poco::PatternFormatter> formatter(new Poco::PatternFormatter("%s:%q:%t"));
            Poco::Logger& tqp = Poco::Logger::get("TQP");
            tqp.setChannel(new Poco::FormattingChannel(formatter, new Poco::ConsoleChannel));
            tqp.setLevel(Poco::Message::PRIO_ERROR);
            Holder holder(mutex);
            OvaroMutex guard(mutex, 1);
        },
        "TQP:E:OvaroMutex tryLock is failed for 1 second!\n"
        "TQP:E:OvaroMutex tryLock is failed for 1 second! ABORT!!!");
}
