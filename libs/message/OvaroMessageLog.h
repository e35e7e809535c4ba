#pragma once
// Log helpers of the message layer: the lines are formatted only when the
// logger passes errors.
#include <Poco/Format.h>
#include <Poco/Logger.h>

namespace ovaro::msg {

template <class... Args>
void logError(const char* logger, const std::string& format, Args&&... args)
{
    Poco::Logger& log = Poco::Logger::get(logger);
    if (log.error())
        log.error(Poco::format(format, std::forward<Args>(args)...));
}

// The text with the values of credential keys ("Pwd", "Password", "Token",
// "Key", "Value" and the like) replaced by "***", cut to at most maxLength
// bytes; usable on text that is not valid JSON.
std::string maskCredentials(const std::string& text, std::size_t maxLength = 512);

// The value of "Cmd" as far as it can be found in text that may be broken.
std::string guessCommand(const std::string& text);

} // namespace ovaro::msg
