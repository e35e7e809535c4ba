#pragma once
#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Mutex.h>

#include <string>
#include <vector>

namespace kestrow::test {

// Collects what the named POCO loggers write, at every priority, for as long
// as the object lives; the loggers get their former channel and level back.
class LogCapture {
public:
    explicit LogCapture(std::vector<std::string> loggers);
    ~LogCapture();

    // "LOGGER:PRIORITY:text" for each line, in order.
    std::vector<std::string> lines() const;
    // The texts written to one logger.
    std::vector<std::string> texts(const std::string& logger) const;
    // Whether any line of the logger contains the fragment.
    bool contains(const std::string& logger, const std::string& fragment) const;
    void clear();

private:
    class Sink;
    Poco::AutoPtr<Sink> m_sink;
    struct Saved {
        std::string name;
        Poco::Channel::Ptr channel;
        int level;
    };
    std::vector<Saved> m_saved;
};

} // namespace kestrow::test
