#include "LogCapture.h"

#include <Poco/Logger.h>
#include <Poco/Message.h>

namespace kestrow::test {

class LogCapture::Sink : public Poco::Channel {
public:
    void log(const Poco::Message& msg) override
    {
        Poco::FastMutex::ScopedLock lock(mutex);
        if (!closed)
            entries.push_back({msg.getSource(), static_cast<int>(msg.getPriority()), msg.getText()});
    }
    struct Entry {
        std::string logger;
        int priority;
        std::string text;
    };
    mutable Poco::FastMutex mutex;
    std::vector<Entry> entries;
    bool closed = false;
};

namespace {

// A logger hands its channel to a thread without holding it, so a thread of
// the code under test can still be inside a sink whose capture has ended.
// Ended sinks are therefore kept (empty) for the life of the process.
void keepForever(Poco::AutoPtr<Poco::Channel> sink)
{
    static Poco::FastMutex lock;
    static std::vector<Poco::AutoPtr<Poco::Channel>> kept;
    Poco::FastMutex::ScopedLock guard(lock);
    kept.push_back(std::move(sink));
}

} // namespace

LogCapture::LogCapture(std::vector<std::string> loggers) : m_sink(new Sink)
{
    for (const std::string& name : loggers) {
        Poco::Logger& logger = Poco::Logger::get(name);
        m_saved.push_back({name, logger.getChannel(), logger.getLevel()});
        logger.setChannel(m_sink);
        logger.setLevel(Poco::Message::PRIO_TRACE);
    }
}

LogCapture::~LogCapture()
{
    for (const Saved& s : m_saved) {
        Poco::Logger& logger = Poco::Logger::get(s.name);
        logger.setChannel(s.channel);
        logger.setLevel(s.level);
    }
    {
        Poco::FastMutex::ScopedLock lock(m_sink->mutex);
        m_sink->closed = true;
        m_sink->entries.clear();
    }
    keepForever(Poco::AutoPtr<Poco::Channel>(m_sink.get(), true));
}

std::vector<std::string> LogCapture::lines() const
{
    Poco::FastMutex::ScopedLock lock(m_sink->mutex);
    std::vector<std::string> out;
    for (const auto& e : m_sink->entries)
        out.push_back(e.logger + ":" + std::to_string(e.priority) + ":" + e.text);
    return out;
}

std::vector<std::string> LogCapture::texts(const std::string& logger) const
{
    Poco::FastMutex::ScopedLock lock(m_sink->mutex);
    std::vector<std::string> out;
    for (const auto& e : m_sink->entries)
        if (e.logger == logger)
            out.push_back(e.text);
    return out;
}

bool LogCapture::contains(const std::string& logger, const std::string& fragment) const
{
    for (const std::string& t : texts(logger))
        if (t.find(fragment) != std::string::npos)
            return true;
    return false;
}

void LogCapture::clear()
{
    Poco::FastMutex::ScopedLock lock(m_sink->mutex);
    m_sink->entries.clear();
}

} // namespace kestrow::test
