#include "OvaroBaseThread.h"

#include "System.h"

#include <Poco/Exception.h>
#include <Poco/Logger.h>
#include <Poco/Thread.h>

OvaroBaseThread::OvaroBaseThread() = default;

OvaroBaseThread::~OvaroBaseThread()
{
    // A derived class should stop its thread itself; this only makes sure no
    // thread outlives the object's storage.
    m_running = false;
    joinThread();
}

void OvaroBaseThread::joinThread()
{
    // Also a thread that ended by itself is joined: it may still be leaving
    // its entry function when the owner goes on to destroy it.
    if (m_thread) {
        m_thread->join();
        m_thread.reset();
    }
}

void OvaroBaseThread::setThreadName(std::string name) { m_threadName = std::move(name); }

int OvaroBaseThread::startThread()
{
    if (m_running)
        return -8;
    joinThread();
    m_running = true;
    m_ended = false;
    try {
        m_thread = std::make_unique<Poco::Thread>(m_threadName);
        m_thread->start(*this);
    } catch (const std::exception& e) {
        Poco::Logger::get("CMU").error("OvaroBaseThread " + m_threadName + " start failed: " + e.what());
        m_thread.reset();
        m_running = false;
        m_ended = true;
        return -8;
    }
    return 0;
}

int OvaroBaseThread::stopThread()
{
    if (m_running) {
        m_running = false;
        while (!m_ended)
            Poco::Thread::sleep(10);
    }
    joinThread();
    return 0;
}

bool OvaroBaseThread::isRunning() const { return m_running; }

void OvaroBaseThread::run()
{
    System::setCurThreadName(m_threadName);
    while (m_running) {
        if (work() == WORK_END)
            break;
    }
    m_running = false;
    m_ended = true;
}
