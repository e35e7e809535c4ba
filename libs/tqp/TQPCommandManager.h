#pragma once
#include "ITQPConnectionManager.h"

// The connection manager of the process: the connection table plus the worker
// that keeps it alive (routing, heartbeats, clean-up, loop watchdog) and the
// handling of socket events on the loop thread.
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

private:
    bool m_started = false;
};
