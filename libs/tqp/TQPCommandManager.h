#pragma once
#include "ITQPConnectionManager.h"
#include "TQPRouteManager.h"
#include "TQPSlb.h"

// The connection manager of the process: the connection table plus the worker
// that keeps it alive (routing, heartbeats, clean-up, loop watchdog) and the
// handling of socket events on the loop thread. On a management unit it also
// forwards stream-session messages between units (route manager with load
// balancing); every other unit keeps what it receives.
class TQPCommandManager : public ITQPConnectionManager
{
public:
    static constexpr unsigned LOOP_SILENCE_LIMIT = 210;

    TQPCommandManager();
    ~TQPCommandManager() override;

    int work() override;
    int init() override;
    void unInit() override;
    int handleSocketEvent(TQPSocketEventType type, TQPSocketData* data) override;

    int route();
    int routeMessage(long connectionHandle, const TQPMessage& msg);
    int heartbeat();
    void clearClosedSession();
    void clearClosedConnection();
    void checkUvCb();

    TQPSlb& getSlb() { return m_slb; }
    TQPRouteManager& getRouteManager() { return m_routeManager; }

private:
    bool m_started = false;
    TQPSlb m_slb;
    TQPRouteManager m_routeManager;
};
