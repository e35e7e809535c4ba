#include "UtilOvaroLog.h"

#include "System.h"

#include <Poco/AsyncChannel.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/Exception.h>
#include <Poco/FileChannel.h>
#include <Poco/Format.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/PatternFormatter.h>
#include <Poco/SplitterChannel.h>
#include <Poco/Util/IniFileConfiguration.h>
#include <Poco/Util/XMLConfiguration.h>
#include <Poco/SAX/SAXException.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

UtilOvaroLog* curLog = nullptr;

const char* const kConfigNotFound =
    "!!!!!!!!!!!!!!UtilOvaroLog::init() failed config file not find!!!!!!!!!!!!!!!!!!!!!! \n";

// A level is a decimal integer, optionally signed.
bool parseLevel(const std::string& text, int& level)
{
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || value < INT_MIN || value > INT_MAX)
        return false;
    level = static_cast<int>(value);
    return true;
}

std::string readIniLevel(const std::string& path)
{
    Poco::AutoPtr<Poco::Util::IniFileConfiguration> config(new Poco::Util::IniFileConfiguration(path));
    return config->getString("Log.Level", "");
}

// Splits at every separator and keeps empty parts ("a," gives "a" and "").
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

int IV_InitLog(const char* configFileName, int outputBits, int configType, const std::string& logDir,
               const std::string& configDir)
{
    if (!logDir.empty() && System::creatParentDirectories(logDir) != 0)
        return -1;
    if (!configDir.empty() && System::creatParentDirectories(configDir) != 0)
        return -1;
    curLog = UtilOvaroLog::instance(configFileName ? configFileName : "", outputBits, configType, logDir, configDir);
    return 0;
}

int IV_WatchLogLevelChanged()
{
    if (curLog)
        curLog->startWatch();
    return 0;
}

UtilOvaroLog* UtilOvaroLog::instance(const std::string& configFileName, int outputBits, int configType,
                                     const std::string& logDir, const std::string& configDir)
{
    // Lives for the whole process: loggers keep pointing at its channels.
    static UtilOvaroLog* log = new UtilOvaroLog(configFileName, outputBits, configType, logDir, configDir);
    return log;
}

UtilOvaroLog::UtilOvaroLog(const std::string& configFileName, int outputBits, int configType,
                           const std::string& logDir, const std::string& configDir)
    : m_configFileName(configFileName), m_logDir(logDir), m_configDir(configDir), m_outputBits(outputBits),
      m_configType(configType), m_watchThread("UtilOvaroLogWatch")
{
    init();
}

UtilOvaroLog::~UtilOvaroLog() = default;

void UtilOvaroLog::readKeys(std::string& fileName, std::string& list)
{
    const std::string path = m_configFile->path();
    try {
        if (m_configType == LOG_CONFIG_INI) {
            Poco::AutoPtr<Poco::Util::IniFileConfiguration> config(new Poco::Util::IniFileConfiguration(path));
            fileName = config->getString("Log.LogFileName", "");
            list = config->getString("Log.Level", "");
        } else if (m_configType == LOG_CONFIG_XML) {
            Poco::AutoPtr<Poco::Util::XMLConfiguration> config(new Poco::Util::XMLConfiguration(path));
            fileName = config->getString("Log.LogFileName[@value]", "");
            list = config->getString("Log.Level[@value]", "");
        } else {
            std::printf("!!!!!!!!!!!!!!UtilOvaroLog::init() failed Illegal FileType[%d]!!!!!!!!!!!!!!!!!!!!!! \n",
                        m_configType);
            std::fflush(stdout);
        }
    } catch (const Poco::Exception& e) {
        std::fprintf(stderr, "UtilOvaroLog::init() cannot read [%s]: %s\n", path.c_str(), e.displayText().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "UtilOvaroLog::init() cannot read [%s]: %s\n", path.c_str(), e.what());
    }
}

void UtilOvaroLog::init()
{
    m_splitter = new Poco::SplitterChannel;
    std::string configPath =
        m_configDir.empty() ? System::getConfigFilePath(m_configFileName) : m_configDir + m_configFileName;
    m_configFile.reset(new Poco::File(configPath));

    std::string fileName;
    std::string list;
    bool exists = false;
    try {
        exists = m_configFile->exists() && m_configFile->isFile();
    } catch (const Poco::Exception&) {
    }
    if (exists)
        readKeys(fileName, list);

    // Without usable settings the process would log nothing at all for the
    // whole run; the shipped defaults keep errors visible.
    std::string defaulted;
    if (fileName.empty()) {
        fileName = DEFAULT_LOG_FILE_NAME;
        defaulted += std::string(" LogFileName=") + DEFAULT_LOG_FILE_NAME;
    }
    if (list.empty()) {
        list = DEFAULT_LEVEL_LIST;
        defaulted += std::string(" Level=") + DEFAULT_LEVEL_LIST;
    }
    if (!defaulted.empty()) {
        std::fprintf(stderr, "UtilOvaroLog::init() %s [%s], using the defaults%s\n",
                     exists ? "no log settings in" : "config file not found", configPath.c_str(), defaulted.c_str());
        std::fflush(stderr);
    }

    std::string logPath = m_logDir.empty() ? System::getLogFilePath(fileName) : m_logDir + fileName;
    createLogChannel(logPath);
    createLogModule(list);
}

void UtilOvaroLog::createLogChannel(const std::string& logPath)
{
    Poco::AutoPtr<Poco::PatternFormatter> formatter(
        new Poco::PatternFormatter("%Y-%m-%d %H:%M:%S.%i [%P:%s]:%q:%t"));
    formatter->setProperty("times", "local");

    Poco::AutoPtr<Poco::FormattingChannel> console(
        new Poco::FormattingChannel(formatter, new Poco::ConsoleChannel));

    m_fileChannel = new Poco::FileChannel(logPath);
    m_fileChannel->setProperty("flush", "false");
    m_fileChannel->setProperty("rotation", "10 M");
    m_fileChannel->setProperty("archive", "timestamp");
    m_fileChannel->setProperty("purgeAge", "7 days");
    Poco::AutoPtr<Poco::FormattingChannel> file(new Poco::FormattingChannel(formatter, m_fileChannel));

    if (m_outputBits & LOG_OUTPUT_FILE) {
        m_asyncChannel = new Poco::AsyncChannel(file);
        m_splitter->addChannel(m_asyncChannel);
    }
    if (m_outputBits & LOG_OUTPUT_CONSOLE)
        m_splitter->addChannel(console);
}

void UtilOvaroLog::analyseLogModules(const std::string& list, std::map<std::string, int>& modules)
{
    std::string compact;
    for (char c : list)
        if (c != ' ')
            compact.push_back(c);

    std::vector<std::string> all = split(compact, ',');
    for (const std::string& item : all) {
        std::vector<std::string> parts = split(item, ':');
        int level = 0;
        // An empty module name would configure the root logger, from which
        // every logger made later inherits: it is refused as invalid.
        if (parts.size() != 2 || parts[0].empty() || !parseLevel(parts[1], level)) {
            std::printf("!!!!!!!!!!!!!!UtilOvaroLog::createLogModule() failed[%s] is invalidate!!!!!!!!!!!!!!!!!!!!!! \n",
                        item.c_str());
            std::fflush(stdout);
            continue;
        }
        modules[parts[0]] = level;
    }
}

void UtilOvaroLog::createLogModule(const std::string& list)
{
    std::map<std::string, int> modules;
    analyseLogModules(list, modules);
    for (const auto& module : modules)
        format(module.first, module.second);
}

void UtilOvaroLog::format(const std::string& module, int level)
{
    Poco::Logger& logger = Poco::Logger::get(module);
    logger.setLevel(level);
    logger.setChannel(m_splitter);
    m_modules[module] = &logger;
}

void UtilOvaroLog::startWatch()
{
    try {
        if (!m_watchThread.isRunning()) {
            static const bool hooked = std::atexit(&UtilOvaroLog::stopWatchAtExit) == 0;
            (void)hooked;
            m_watchThread.start(*this);
        }
    } catch (const Poco::Exception& e) {
        std::fprintf(stderr, "UtilOvaroLog::startWatch() %s\n", e.displayText().c_str());
    }
}

void UtilOvaroLog::stopWatchAtExit()
{
    if (!curLog)
        return;
    curLog->m_quitWatch.set();
    curLog->m_watchThread.tryJoin(5000);
}

void UtilOvaroLog::run()
{
    System::setCurThreadName("UtilOvaroLogWatchThread");
    Poco::Timestamp modified;
    try {
        if (!m_configFile->exists())
            return;
        modified = m_configFile->getLastModified();
    } catch (const Poco::Exception&) {
        return;
    }
    for (;;) {
        if (m_quitWatch.tryWait(1000))
            return;
        std::string list;
        try {
            if (!m_configFile->exists() || m_configFile->getLastModified() == modified)
                continue;
            modified = m_configFile->getLastModified();
            if (m_configType == LOG_CONFIG_INI) {
                list = readIniLevel(m_configFile->path());
            } else if (m_configType == LOG_CONFIG_XML) {
                if (getXMLogLevel(list) != 0)
                    continue;
            } else {
                std::printf("!!!!!!!!!!!!!!UtilOvaroLog::init() failed Illegal FileType[%d]!!!!!!!!!!!!!!!!!!!!!! \n",
                            m_configType);
                std::fflush(stdout);
                continue;
            }
        } catch (const Poco::Exception&) {
            // Half-written or vanished file: try again on the next turn.
            continue;
        } catch (const std::exception&) {
            continue;
        }
        if (list.empty())
            continue;
        std::map<std::string, int> modules;
        analyseLogModules(list, modules);
        for (const auto& module : modules) {
            auto known = m_modules.find(module.first);
            if (known != m_modules.end())
                setLogLevel(*known->second, module.second);
        }
    }
}

int UtilOvaroLog::getXMLogLevel(std::string& list)
{
    const std::string path = m_configFile->path();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Poco::AutoPtr<Poco::Util::XMLConfiguration> config(new Poco::Util::XMLConfiguration(path));
            list = config->getString("Log.Level[@value]");
            return 0;
        } catch (const Poco::XML::SAXParseException& e) {
            if (attempt == 0) {
                std::printf("[%s %d] ========>Parse Exception[%s]!\n", "getXMLogLevel", 439, e.name());
                std::fflush(stdout);
                continue;
            }
            std::printf("[%s %d] ========>Log.Level[@value] Get Exception!\n", "getXMLogLevel", 448);
        } catch (const Poco::FileNotFoundException&) {
            std::printf("[%s %d] ========>Log.Level[@value] Not Found Exception!\n", "getXMLogLevel", 454);
        } catch (const Poco::NotFoundException&) {
            std::printf("[%s %d] ========>Log.Level[@value] Not Found Exception!\n", "getXMLogLevel", 454);
        } catch (const std::exception&) {
            std::printf("[%s %d] ========>Log.Level[@value] Get Exception!\n", "getXMLogLevel", 448);
        }
        std::fflush(stdout);
        return -1;
    }
    return -1;
}

void UtilOvaroLog::setLogLevel(Poco::Logger& logger, int level)
{
    if (m_asyncChannel && m_fileChannel) {
        m_fileChannel->setProperty("flush", "true");
        if (level != 0) {
            logger.error(Poco::format("UtilOvaroLog::run logLevle change to %?d", level));
            m_fileChannel->setProperty("flush", "false");
        } else {
            // Keep flushing every line: the process is expected to die soon.
            logger.error(Poco::format("UtilOvaroLog:: Program Crash, Module[%s] Should Write All Cache Log!", logger.name()));
        }
    }
    logger.setLevel(level);
}
