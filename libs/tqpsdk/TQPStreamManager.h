#pragma once
// The owner of every stream client: fixed pools of idle clients per stream
// kind, the registry from stream connection handle to the client that owns
// the connection, and the listener that hands each connection's frames and
// events to its client. Created on first use, never destroyed.
#include "ITQPConnectionEventListener.h"
#include "TQPStreamClient.h"

#include <Poco/Mutex.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_set>

class OvaroLiveRequestMessage;
class OvaroLiveResponseMessage;

class TQPClientStreamMgr : public ITQPConnectionEventListener
{
public:
    static constexpr int LIVE_CLIENTS = 512;
    static constexpr int PLAYBACK_CLIENTS = 512;
    static constexpr int VOICE_BROADCAST_CLIENTS = 1;

    static TQPClientStreamMgr* instance();

    // An idle client of the kind, reset, or null (empty pool, bad kind).
    ITQPClientStream* getFreeClient(TQPStreamType type);
    void releaseClient(ITQPClientStream* client, TQPStreamType type);
    size_t freeCount(TQPStreamType type);

    // 0, or -3 when no client owns the handle. Returns once the client is
    // closed and none of its callbacks runs any more (but the one this
    // thread may be inside).
    virtual int close(long streamHandle);
    virtual int ctrl(long streamHandle, OvaroLiveRequestMessage& request, OvaroLiveResponseMessage& response,
                     bool closeSession);
    virtual int talkOpen(long streamHandle, int audioEncodeType);
    virtual int talkClose(long streamHandle);

    void registLiveClient(long connection, ITQPClientStream* client);
    void unRegistLiveClient(long connection);
    // Read without the lock; for inspection only.
    ITQPClientStream* findeClientByHandle(const long& connection);
    size_t registeredCount();

    int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                    TQPConnectionEventType eventType, unsigned long socket) override;
    int handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int streamId) override;
    int handlePost(long connectionHandle, long sessionHandle, const TQPMessage& message) override;

    // Makes sure the manager listens to the connection manage interface of
    // the running SDK (the interface is made anew after the SDK's last stop).
    void ensureListening();

private:
    TQPClientStreamMgr();
    ~TQPClientStreamMgr() override;
    void init();
    std::unordered_set<ITQPClientStream*>* pool(TQPStreamType type);
    ITQPClientStream* lookUp(long connection);
    // Closes lost streams off the callback consumer threads: a close waits
    // for replies and for the stream's callbacks to end.
    void closerLoop();
    void queueClose(ITQPClientStream* client, long handle);
    void waitClosed(long handle);

    long m_listenerId = -1;
    Poco::Mutex m_registryLock;
    std::map<long, ITQPClientStream*> m_registry;
    Poco::Mutex m_poolLock;
    std::unordered_set<ITQPClientStream*> m_pools[3];

    std::mutex m_closerLock;
    std::condition_variable m_closerWake;
    std::condition_variable m_closerDone;
    std::deque<ITQPClientStream*> m_toClose;
    // Handles of lost streams whose close has not finished yet.
    std::map<long, int> m_closing;
};
