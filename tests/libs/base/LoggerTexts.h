#pragma once
#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>
#include <Poco/Mutex.h>

#include <string>
#include <vector>

namespace kestrow::test {

// Collects the texts written to one named logger while it lives, and puts
// the logger's channel and level back afterwards.
class LoggerTexts {
public:
    explicit LoggerTexts(const std::string& loggerName, int level = Poco::Message::PRIO_TRACE)
        : m_logger(Poco::Logger::get(loggerName)), m_oldChannel(m_logger.getChannel()),
          m_oldLevel(m_logger.getLevel()), m_channel(new Collector)
    {
        m_logger.setChannel(m_channel);
        m_logger.setLevel(level);
    }
    ~LoggerTexts()
    {
        m_logger.setChannel(m_oldChannel);
        m_logger.setLevel(m_oldLevel);
    }
    LoggerTexts(const LoggerTexts&) = delete;
    LoggerTexts& operator=(const LoggerTexts&) = delete;

    std::vector<std::string> texts() const { return m_channel->texts(); }
    std::vector<int> priorities() const { return m_channel->priorities(); }

private:
    class Collector : public Poco::Channel {
    public:
        void log(const Poco::Message& msg) override
        {
            Poco::FastMutex::ScopedLock lock(m_mutex);
            m_texts.push_back(msg.getText());
            m_priorities.push_back(msg.getPriority());
        }
        std::vector<std::string> texts() const
        {
            Poco::FastMutex::ScopedLock lock(m_mutex);
            return m_texts;
        }
        std::vector<int> priorities() const
        {
            Poco::FastMutex::ScopedLock lock(m_mutex);
            return m_priorities;
        }

    private:
        mutable Poco::FastMutex m_mutex;
        std::vector<std::string> m_texts;
        std::vector<int> m_priorities;
    };

    Poco::Logger& m_logger;
    Poco::Channel::Ptr m_oldChannel;
    int m_oldLevel;
    Poco::AutoPtr<Collector> m_channel;
};

} // namespace kestrow::test
