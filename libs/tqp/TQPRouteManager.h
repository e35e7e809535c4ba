#pragma once
#include "TQPUIDHelper.h"

#include <string>

class ITQPConnectionManager;
class TQPMessage;
class TQPSlb;

// Forwarding of stream-session messages on a management unit: a request
// carrying a route extension head goes to the server unit that serves its
// channel (or to the unit its PlatUID names), a response goes back to the
// previous hop. Every forwarding unit appends a route entry (destination UID,
// its own local port on that connection); a response pops the last one and
// the entry then last names the way back. Active only on a CMU; any non-zero
// result means "deliver locally".
class TQPRouteManager
{
public:
    TQPRouteManager() = default;
    virtual ~TQPRouteManager() = default;
    TQPRouteManager(const TQPRouteManager&) = delete;
    TQPRouteManager& operator=(const TQPRouteManager&) = delete;

    int init(TQPNetworkUnitType type, const std::string& uid, ITQPConnectionManager* manager);
    void unInit();
    bool isActive() const { return m_type == TQPNetworkUnitType_CMU && m_manager; }

    // 0 when the message was routed; otherwise the caller delivers it locally.
    int handleRoute(long connectionHandle, const TQPMessage& msg, TQPSlb& slb);

    // Appends (uid, port) to the route list; -1 for an empty UID or port 0.
    static int addRouteInfo(const std::string& uid, unsigned port, TQPMessage& msg);
    // Pops the last route entry and names the entry then last; -1 (message
    // unchanged) unless the list holds more than one entry and exactly
    // RouteNum entries.
    static int backRouteInfo(TQPMessage& msg, std::string& uid, unsigned& port);

    // First connection (slot order) whose UID is uid; -3 when none.
    int findConnectionHandle(const std::string& uid, long& handle);
    // The same among connections whose socket's peer port is port.
    int findConnectionHandle(const std::string& uid, unsigned port, long& handle);

private:
    int handleRouteReq(long connectionHandle, const TQPMessage& msg, TQPSlb& slb);
    int handleRouteResp(long connectionHandle, const TQPMessage& msg, TQPSlb& slb);
    int handleReqOpenFromCU(long connectionHandle, const TQPMessage& msg, TQPSlb& slb);
    int handleReqFromDOZ(long connectionHandle, const TQPMessage& msg);
    int handleReqCloseFromCU(long connectionHandle, const TQPMessage& msg, TQPSlb& slb);
    int routeSendReq(const std::string& dstUID, const TQPMessage& msg);

    TQPNetworkUnitType m_type = static_cast<TQPNetworkUnitType>(0);
    std::string m_uid;
    ITQPConnectionManager* m_manager = nullptr;
};
