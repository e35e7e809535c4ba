#pragma once
#include "TQPUIDHelper.h"

#include <Poco/Mutex.h>

#include <list>
#include <map>
#include <string>

// Spreads the channels that clients open over the logged-in server units of
// a management unit, one list per server kind (DOZ, NRU, IAU): a new channel
// goes to the server with the fewest channels, a channel already served keeps
// its server.
class TQPSlb
{
public:
    // Server UID (ordered byte-wise) -> channel UIDs assigned to it, in order.
    typedef std::map<std::string, std::list<std::string>> TQPSlbServerList;

    static constexpr size_t MAX_SERVERS = 128;
    static constexpr size_t MAX_CHANNELS_PER_SERVER = 8192;

    TQPSlb() = default;
    virtual ~TQPSlb() = default;
    TQPSlb(const TQPSlb&) = delete;
    TQPSlb& operator=(const TQPSlb&) = delete;

    int init();
    void unInit();

    // The list and lock of kind 3, 4 or 5; -1 for any other kind.
    int getSlbServerList(TQPNetworkUnitType kind, TQPSlbServerList*& list, Poco::Mutex*& lock);

    int addServer(const std::string& serverUID);
    void delServer(const std::string& serverUID);
    int slbChannel(TQPNetworkUnitType kind, const std::string& channelUID, std::string& serverUID);
    // serverUID is left unchanged when no server had the channel.
    void unSlbChannel(TQPNetworkUnitType kind, const std::string& channelUID, std::string& serverUID);

    int addServer(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& serverUID);
    void delServer(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& serverUID);
    int slbChannel(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& channelUID, std::string& serverUID);
    void unSlbChannel(TQPSlbServerList* list, Poco::Mutex* lock, const std::string& channelUID,
                      std::string& serverUID);

private:
    TQPSlbServerList m_dozList;
    Poco::Mutex m_dozLock;
    TQPSlbServerList m_nruList;
    Poco::Mutex m_nruLock;
    TQPSlbServerList m_iauList;
    Poco::Mutex m_iauLock;
};
