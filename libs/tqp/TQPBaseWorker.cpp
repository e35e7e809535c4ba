#include "TQPBaseWorker.h"

#include "System.h"
#include "TQPLogMacros.h"

#include <chrono>
#include <thread>

void TQPBaseWorker::run()
{
    System::setCurThreadName("TQPBaseWorker");
    m_running.store(true);
    for (;;) {
        if (m_stopRequested.load()) {
            m_stopRequested.store(false);
            m_running.store(false);
            return;
        }
        int ret = work();
        if (ret != 0) {
            TQP_DEBUG(Poco::Logger::get("TQP"), "TQPBaseWorker::run work Error, thread is stoped, nRet = %d\n", ret);
            m_stopRequested.store(false);
            m_running.store(false);
            return;
        }
    }
}

int TQPBaseWorker::stop(bool noWait, int timeoutMs)
{
    m_stopRequested.store(true);
    if (noWait)
        return 0;
    int steps = timeoutMs / 50;
    if (steps < 1)
        steps = 1;
    for (int i = 0; i < steps && m_running.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (m_running.load()) {
        Poco::Logger::get("TQP").debug("TQPConnectionManageThread::stop failed!\n");
        return -9;
    }
    m_running.store(false);
    return 0;
}
