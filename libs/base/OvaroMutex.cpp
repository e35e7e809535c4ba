#include "OvaroMutex.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>
#include <Poco/Mutex.h>

#include <cstdlib>
#include <exception>

OvaroMutex::OvaroMutex() = default;

OvaroMutex::OvaroMutex(Poco::Mutex& mutex, unsigned int seconds)
    : m_mutex(&mutex), m_seconds(seconds)
{
    Poco::Logger& logger = Poco::Logger::get("TQP");
    bool locked = false;
    try {
        locked = mutex.tryLock(static_cast<long>(seconds) * 1000);
    } catch (const std::exception&) {
        logger.error("OvaroMutex tryLock throw an exception!");
        m_mutex = nullptr;
        logger.error("OvaroMutex tryLock throw an exception! ABORT!!!");
        std::abort();
    }
    if (locked)
        return;
    logger.error(Poco::format("OvaroMutex tryLock is failed for %?d second!", m_seconds));
    m_mutex = nullptr;
    logger.error(Poco::format("OvaroMutex tryLock is failed for %?d second! ABORT!!!", m_seconds));
    std::abort();
}

OvaroMutex::~OvaroMutex()
{
    if (m_mutex)
        m_mutex->unlock();
}
