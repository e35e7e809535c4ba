#include "System.h"

#include "DataDirectory.h"

#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/Format.h>
#include <Poco/Logger.h>
#include <Poco/Path.h>

#include <chrono>
#include <pthread.h>

// ---- Clock and object ----

System::System()
{
    m_tickerThread = std::thread(&System::tickerLoop, this);
    setCurThreadName("System");
    m_informationThread = std::thread(&System::informationLoop, this);
}

System::~System()
{
    // Give each loop up to 200 ms to notice; a loop that does not leave in
    // time is let go rather than blocking the process exit.
    auto stop = [](std::atomic<bool>& running, std::atomic<bool>& ended, std::thread& thread) {
        running.store(false);
        for (int i = 0; i < 20 && !ended.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!thread.joinable())
            return;
        if (ended.load())
            thread.join();
        else
            thread.detach();
    };
    stop(m_tickerRunning, m_tickerEnded, m_tickerThread);
    stop(m_informationRunning, m_informationEnded, m_informationThread);
}

System& System::getInstance()
{
    static System instance;
    return instance;
}

int System::getSecondCount()
{
    return getInstance().getSecondCountPrivate();
}

int System::getBaseCount()
{
    return getInstance().getBaseCountPrivate();
}

int System::getSecondCountPrivate() const
{
    return m_secondCount.load(std::memory_order_relaxed);
}

int System::getBaseCountPrivate() const
{
    return m_baseCount.load(std::memory_order_relaxed);
}

int System::init()
{
    return 0;
}

void System::unInit()
{
}

void System::advanceClockForTesting(int seconds)
{
    System& system = getInstance();
    system.m_secondCount.fetch_add(seconds, std::memory_order_relaxed);
    system.m_baseCount.fetch_add(seconds * 6, std::memory_order_relaxed);
}

void System::tickerLoop()
{
    // A clock "second" is six 100 ms ticks; the protocol layers' intervals
    // are calibrated to that.
    while (m_tickerRunning.load(std::memory_order_relaxed)) {
        ++m_tickInSecond;
        m_baseCount.fetch_add(1, std::memory_order_relaxed);
        if (m_tickInSecond >= 6) {
            m_tickInSecond = 0;
            m_secondCount.fetch_add(1, std::memory_order_relaxed);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    m_tickerEnded.store(true);
}

void System::setCurThreadName(const std::string& name)
{
    static const std::string suffix = "Thread";
    const size_t limit = 15;
    std::string shortName = name;
    if (shortName.size() > limit && shortName.size() > suffix.size()
        && shortName.compare(shortName.size() - suffix.size(), suffix.size(), suffix) == 0)
        shortName.erase(shortName.size() - suffix.size());
    if (shortName.size() > limit)
        shortName.resize(limit);
    pthread_setname_np(pthread_self(), shortName.c_str());
}

// ---- Paths and files ----

std::string System::getApplicationPath()
{
    return kestrow::dataDirectory();
}

std::string System::getConfigFilePath(const std::string& name)
{
    return getApplicationPath() + name;
}

std::string System::getLogFilePath(const std::string& name)
{
    std::string app = getApplicationPath();
    if (app.empty())
        return name;
    Poco::Path dir(app + "log");
    try {
        Poco::File(dir).createDirectory();
    } catch (const Poco::Exception&) {
        // An unusable log folder shows up when the log file is opened.
    }
    return dir.toString() + "/" + name;
}

int System::creatParentDirectories(std::string path)
{
    try {
        Poco::File file(path);
        if (!file.exists())
            file.createDirectories();
        return 0;
    } catch (const Poco::Exception&) {
        return -1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool System::isFileExist(std::string path)
{
    Poco::Logger& logger = Poco::Logger::get("TQP");
    try {
        Poco::File file(path);
        if (!file.exists()) {
            logger.error(Poco::format("[%s %?d] File=[%s] is not exist fail", std::string(__FUNCTION__), __LINE__, path));
            return false;
        }
        if (!file.canRead()) {
            logger.error(Poco::format("[%s %?d] File=[%s] can not read fail", std::string(__FUNCTION__), __LINE__, path));
            return false;
        }
        if (file.getSize() <= 0) {
            logger.error(Poco::format("[%s %?d] File=[%s] get size less than zerro ", std::string(__FUNCTION__), __LINE__, path));
            return false;
        }
        return true;
    } catch (const Poco::Exception& e) {
        logger.error(Poco::format("[%s %?d] File=[%s] open or Read Exception what=[%s]!!!", std::string(__FUNCTION__), __LINE__, path, e.displayText()));
    } catch (const std::exception& e) {
        logger.error(Poco::format("[%s %?d] File=[%s] open or Read Exception what=[%s]!!!", std::string(__FUNCTION__), __LINE__, path, std::string(e.what())));
    }
    return false;
}

// ---- Capability bits and strings ----

namespace {
bool bitSet(int mask, int bit)
{
    return ((static_cast<unsigned>(mask) >> (static_cast<unsigned>(bit) % 32u)) & 1u) != 0;
}
} // namespace

bool System::isHaveTheAIdetectType(int mask, int bit)
{
    if (mask <= 0 || bit < 0)
        return false;
    return bitSet(mask, bit);
}

bool System::isHaveTheSpecificScencedetectType(int mask, int bit)
{
    return isHaveTheAIdetectType(mask, bit);
}

bool System::isHaveTheMultipleTargetType(int mask, int bit1, int bit2)
{
    if (mask <= 0 || bit1 < 0 || bit2 < 0)
        return false;
    return bitSet(mask, bit1) && bitSet(mask, bit2);
}

int System::getBitTrueListByValueNum(int value, int highestBit, std::set<int>& bits)
{
    for (int bit = 0; bit <= highestBit; ++bit) {
        if (bitSet(value, bit))
            bits.insert(bit);
    }
    return 0;
}

int System::getValueNumByBitTrueList(const std::set<int>& bits)
{
    unsigned value = 0;
    for (int bit : bits)
        value |= 1u << (static_cast<unsigned>(bit) % 32u);
    return static_cast<int>(value);
}

std::string System::ReplaceString(std::string& text, const std::string& from, const std::string& to)
{
    std::string result = text;
    if (from.empty())
        return result;
    size_t pos = 0;
    while ((pos = result.find(from, pos)) != std::string::npos) {
        result.replace(pos, from.size(), to);
        pos += to.size();
    }
    return result;
}

bool System::IsEqualCompareIgnoreCapitalAndSmall(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}
