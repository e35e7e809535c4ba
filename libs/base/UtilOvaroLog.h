#pragma once
#include <Poco/AutoPtr.h>
#include <Poco/Event.h>
#include <Poco/File.h>
#include <Poco/Runnable.h>
#include <Poco/Thread.h>

#include <map>
#include <memory>
#include <string>

namespace Poco {
class AsyncChannel;
class FileChannel;
class Logger;
class SplitterChannel;
} // namespace Poco

// Output bits of IV_InitLog.
enum { LOG_OUTPUT_CONSOLE = 1, LOG_OUTPUT_FILE = 2 };
// Configuration types of IV_InitLog.
enum { LOG_CONFIG_XML = 1, LOG_CONFIG_INI = 2 };

// Sets up the process's logging from the "Log" section of the configuration
// file: one output chain (log file through an asynchronous queue, console
// copy on standard error) and one named logger per module of the level list.
// Creates logDir and configDir (with parents) when given; -1 when one of them
// cannot be made. Later calls keep the first set-up and return 0.
int IV_InitLog(const char* configFileName, int outputBits, int configType, const std::string& logDir,
               const std::string& configDir);
// Starts the thread that applies level changes saved to the configuration file.
int IV_WatchLogLevelChanged();

class UtilOvaroLog : public Poco::Runnable
{
public:
    static constexpr const char* DEFAULT_LOG_FILE_NAME = "cu.log";
    static constexpr const char* DEFAULT_LEVEL_LIST = "CU:3,TQP:3";

    static UtilOvaroLog* instance(const std::string& configFileName, int outputBits, int configType,
                                  const std::string& logDir, const std::string& configDir);
    ~UtilOvaroLog() override;

    void run() override;
    void startWatch();

    // "CU:3, TQP:7" -> {CU:3, TQP:7}; invalid items are reported on standard
    // output and skipped, a module listed twice takes its later level.
    static void analyseLogModules(const std::string& list, std::map<std::string, int>& modules);

    UtilOvaroLog(const UtilOvaroLog&) = delete;
    UtilOvaroLog& operator=(const UtilOvaroLog&) = delete;

private:
    UtilOvaroLog(const std::string& configFileName, int outputBits, int configType, const std::string& logDir,
                 const std::string& configDir);
    void init();
    void createLogChannel(const std::string& logPath);
    void createLogModule(const std::string& list);
    void format(const std::string& module, int level);
    int getXMLogLevel(std::string& list);
    void setLogLevel(Poco::Logger& logger, int level);
    void readKeys(std::string& fileName, std::string& list);
    static void stopWatchAtExit();

    Poco::AutoPtr<Poco::SplitterChannel> m_splitter;
    Poco::AutoPtr<Poco::AsyncChannel> m_asyncChannel;
    Poco::AutoPtr<Poco::FileChannel> m_fileChannel;
    std::string m_configFileName;
    std::string m_logDir;
    std::string m_configDir;
    int m_outputBits;
    int m_configType;
    Poco::Thread m_watchThread;
    // Set at process exit: the watcher must not read files and parse XML
    // while the libraries' statics are being destroyed.
    Poco::Event m_quitWatch;
    std::unique_ptr<Poco::File> m_configFile;
    std::map<std::string, Poco::Logger*> m_modules;
};
