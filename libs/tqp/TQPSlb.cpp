#include "TQPSlb.h"

#include "OvaroMutex.h"
#include "TQPLogMacros.h"

#include <algorithm>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

} // namespace

int TQPSlb::init()
{
    return 0;
}

void TQPSlb::unInit()
{
    {
        OvaroMutex lock(m_dozLock, 210);
        m_dozList.clear();
    }
    {
        OvaroMutex lock(m_nruLock, 210);
        m_nruList.clear();
    }
    OvaroMutex lock(m_iauLock, 210);
    m_iauList.clear();
}

int TQPSlb::getSlbServerList(TQPNetworkUnitType kind, TQPSlbServerList*& list, Poco::Mutex*& lock)
{
    switch (kind) {
    case TQPNetworkUnitType_DOZ:
        list = &m_dozList;
        lock = &m_dozLock;
        return 0;
    case TQPNetworkUnitType_NRU:
        list = &m_nruList;
        lock = &m_nruLock;
        return 0;
    case TQPNetworkUnitType_IAU:
        list = &m_iauList;
        lock = &m_iauLock;
        return 0;
    default:
        return -1;
    }
}

int TQPSlb::addServer(const std::string& serverUID)
{
    TQPNetworkUnitType kind = static_cast<TQPNetworkUnitType>(0);
    int ret = TQPUIDHelper::getUType(serverUID, kind);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPSlb::addServer TQPUIDHelper::getUType error, nRet = %d", ret);
        return ret;
    }
    TQPSlbServerList* list = nullptr;
    Poco::Mutex* lock = nullptr;
    ret = getSlbServerList(kind, list, lock);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPSlb::addServer getSlbServerList error, nRet = %d", ret);
        return ret;
    }
    ret = addServer(list, lock, serverUID);
    if (ret != 0)
        TQP_DEBUG(logger(), "TQPSlb::addServer addServer error, nRet = %d", ret);
    return ret;
}

void TQPSlb::delServer(const std::string& serverUID)
{
    TQPNetworkUnitType kind = static_cast<TQPNetworkUnitType>(0);
    int ret = TQPUIDHelper::getUType(serverUID, kind);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPSlb::delServer TQPUIDHelper::getUType error, nRet = %d", ret);
        return;
    }
    TQPSlbServerList* list = nullptr;
    Poco::Mutex* lock = nullptr;
    ret = getSlbServerList(kind, list, lock);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPSlb::delServer getSlbServerList error, nRet = %d", ret);
        return;
    }
    delServer(list, lock, serverUID);
}

int TQPSlb::slbChannel(TQPNetworkUnitType kind, const std::string& channelUID, std::string& serverUID)
{
    TQPSlbServerList* list = nullptr;
    Poco::Mutex* lock = nullptr;
    int ret = getSlbServerList(kind, list, lock);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPSlb::slbChannel getSlbServerList error, nRet = %d", ret);
        return ret;
    }
    ret = slbChannel(list, lock, channelUID, serverUID);
    if (ret != 0)
        TQP_DEBUG(logger(), "TQPSlb::slbChannel slbChannel error, nRet = %d", ret);
    return ret;
}

void TQPSlb::unSlbChannel(TQPNetworkUnitType kind, const std::string& channelUID, std::string& serverUID)
{
    TQPSlbServerList* list = nullptr;
    Poco::Mutex* lock = nullptr;
    int ret = getSlbServerList(kind, list, lock);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPSlb::unSlbChannel getSlbServerList error, nRet = %d", ret);
        return;
    }
    unSlbChannel(list, lock, channelUID, serverUID);
}

int TQPSlb::addServer(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& serverUID)
{
    if (!list || !lock)
        return -4;
    OvaroMutex guard(*lock, 210);
    if (list->size() >= MAX_SERVERS)
        return -6;
    list->emplace(serverUID, std::list<std::string>());
    return 0;
}

void TQPSlb::delServer(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& serverUID)
{
    if (!list || !lock)
        return;
    OvaroMutex guard(*lock, 210);
    list->erase(serverUID);
}

int TQPSlb::slbChannel(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& channelUID,
                       std::string& serverUID)
{
    if (!list || !lock)
        return -4;
    OvaroMutex guard(*lock, 210);
    if (list->empty())
        return -7;
    if (channelUID.empty())
        return -1;
    TQPSlbServerList::iterator least = list->end();
    for (auto it = list->begin(); it != list->end(); ++it) {
        const auto& channels = it->second;
        if (std::find(channels.begin(), channels.end(), channelUID) != channels.end()) {
            serverUID = it->first;
            return 0;
        }
        if (least == list->end() || channels.size() < least->second.size())
            least = it;
    }
    if (least->second.size() >= MAX_CHANNELS_PER_SERVER)
        return -6;
    least->second.push_back(channelUID);
    serverUID = least->first;
    return 0;
}

void TQPSlb::unSlbChannel(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& channelUID,
                          std::string& serverUID)
{
    if (!list || !lock || channelUID.empty())
        return;
    OvaroMutex guard(*lock, 210);
    for (auto& server : *list) {
        auto found = std::find(server.second.begin(), server.second.end(), channelUID);
        if (found != server.second.end()) {
            server.second.erase(found);
            serverUID = server.first;
            return;
        }
    }
}
