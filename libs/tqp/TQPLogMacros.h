#pragma once
#include <Poco/Format.h>
#include <Poco/Logger.h>

// Builds the text of a log line only when the logger's level lets it through.
#define TQP_LOGF(logger, prio, ...)                                                                \
    do {                                                                                           \
        Poco::Logger& tqpLogger_ = (logger);                                                       \
        if (tqpLogger_.is(prio))                                                                   \
            tqpLogger_.log(Poco::Message(tqpLogger_.name(), Poco::format(__VA_ARGS__), prio));     \
    } while (0)

#define TQP_ERROR(logger, ...) TQP_LOGF(logger, Poco::Message::PRIO_ERROR, __VA_ARGS__)
#define TQP_DEBUG(logger, ...) TQP_LOGF(logger, Poco::Message::PRIO_DEBUG, __VA_ARGS__)
#define TQP_INFO(logger, ...) TQP_LOGF(logger, Poco::Message::PRIO_INFORMATION, __VA_ARGS__)
#define TQP_FATAL(logger, ...) TQP_LOGF(logger, Poco::Message::PRIO_FATAL, __VA_ARGS__)
#define TQP_CRITICAL(logger, ...) TQP_LOGF(logger, Poco::Message::PRIO_CRITICAL, __VA_ARGS__)
