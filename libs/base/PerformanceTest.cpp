#include "PerformanceTest.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>
#include <Poco/Timestamp.h>

void PerformanceTest::begin() { m_begin = Poco::Timestamp().epochMicroseconds(); }

void PerformanceTest::end() { m_end = Poco::Timestamp().epochMicroseconds(); }

int64_t PerformanceTest::getWasteTime() const { return m_end - m_begin; }

void PerformanceTest::printWasteTime() const
{
    Poco::Logger::get("CMU").information(Poco::format("waste time is %Ld us\n", static_cast<Poco::Int64>(getWasteTime())));
}
