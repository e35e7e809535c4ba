#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPBaseWorker.h"
#include "TQPSDKEventNotification.h"

#include <Poco/AutoPtr.h>
#include <Poco/Mutex.h>
#include <Poco/NotificationQueue.h>
#include <Poco/RWLock.h>

#include <map>

class CycleBufferClient;
class CycleBufferServer;

// The listeners that the consumers deliver to, keyed by listener handle.
struct TQPListenerTable
{
    std::map<long, ITQPConnectionEventListener*> listeners;
    // Read-held for every delivery, write-held to change the table, so a
    // listener is never removed while a consumer is inside it.
    Poco::RWLock lock;
};

// Status of one (connection, session) pair that has non-media events.
struct TQPConnectionNotMediaHandle
{
    long connectionHandle = 0;
    long sessionHandle = 0;
    unsigned lastUpdate = 0;
    bool pending = false;
    bool closed = false;
};

// Status of one media stream of the media frame buffer.
struct TQPConnectionMediaStatus
{
    long connectionHandle = 0;
    long sessionHandle = 0;
    int streamId = 0;
    bool pending = false;
    unsigned lastUpdate = 0;
    Poco::AutoPtr<CycleBufferClient> reader;
    bool active = false;
    bool closed = false;
};

// Delivers the connection events and media frame notices of the connections
// it serves to every registered listener, on its own thread, in arrival
// order. Both status tables are read and changed only under the lock.
class TQPCallbackConsumeWorker : public TQPBaseWorker
{
public:
    static constexpr int MEDIA_SLOTS = 512;
    static constexpr size_t NOT_MEDIA_LIMIT = 512;
    static constexpr unsigned OVERDUE_SECONDS = 120;
    static constexpr int FRAMES_PER_PASS = 50;
    static constexpr unsigned MAX_MEDIA_PAYLOAD = 0xA00000;

    TQPCallbackConsumeWorker();
    ~TQPCallbackConsumeWorker() override;

    void setCycleBufferServer(CycleBufferServer* server) { m_cycleBufferServer = server; }
    void setListenerMap(TQPListenerTable* table) { m_listeners = table; }

    bool isExist(long connection, long session);
    int getConnectionNum();
    int pushEvent(long connection, long session, const TQPMessageType& type, TQPConnectionEventType event,
                  unsigned long socket);
    int pushMediaStatus(long connection, long session, int streamId);

    int work() override;
    // Events waiting for delivery.
    int queuedEvents() const { return m_queue.size(); }

    static long long createIndexKey(long connection, long session)
    {
        return static_cast<long long>(connection) * 100000000LL + session;
    }

private:
    bool isExistLocked(long connection, long session) const;
    void releaseNotMediaOverdue();
    void releaseMediaOverdue();
    void releaseCycleBufferClient(long connection, long session);
    void updateNotMediaConsumeStatus(long connection, long session, bool pending);
    void updateNotMediaClosedStatus(long connection, long session);
    void updateMediaClosedStatus(long connection, long session);
    int consumeEvent(bool& busy);
    int consumeMedia(bool& busy);
    int deliverStream(int index, bool& busy);

    CycleBufferServer* m_cycleBufferServer = nullptr;
    Poco::NotificationQueue m_queue;
    TQPListenerTable* m_listeners = nullptr;
    TQPConnectionMediaStatus* m_media[MEDIA_SLOTS] = {};
    std::map<long long, TQPConnectionNotMediaHandle*> m_notMedia;
    unsigned m_lastQueueWarning = 0;
    Poco::Mutex m_lock;
};
