#include "TQPCallbackConsumeWorker.h"

#include "CycleBufferClient.h"
#include "ITQPConnectionManager.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPConnectionManageInterface.h"
#include "TQPMessageHeadParser.h"
#include "TQPSDKLog.h"
#include "TQPSocketManager.h"

#include <Poco/Thread.h>

#include <vector>

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

namespace {

unsigned now() { return static_cast<unsigned>(System::getSecondCount()); }

// The listeners of the table, called with the read lock held.
template <class Fn>
void forEachListener(TQPListenerTable* table, Fn fn)
{
    if (!table)
        return;
    Poco::ScopedReadRWLock guard(table->lock);
    for (auto& entry : table->listeners)
        if (entry.second)
            fn(*entry.second);
}

} // namespace

TQPCallbackConsumeWorker::TQPCallbackConsumeWorker() = default;

TQPCallbackConsumeWorker::~TQPCallbackConsumeWorker()
{
    for (auto*& status : m_media) {
        delete status;
        status = nullptr;
    }
    for (auto& entry : m_notMedia)
        delete entry.second;
    m_notMedia.clear();
}

bool TQPCallbackConsumeWorker::isExistLocked(long connection, long session) const
{
    for (const auto* status : m_media)
        if (status && status->connectionHandle == connection && (session == -1 || status->sessionHandle == session))
            return true;
    if (session != -1)
        return m_notMedia.count(createIndexKey(connection, session)) != 0;
    for (const auto& entry : m_notMedia)
        if (entry.second->connectionHandle == connection)
            return true;
    return false;
}

bool TQPCallbackConsumeWorker::isExist(long connection, long session)
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    return isExistLocked(connection, session);
}

int TQPCallbackConsumeWorker::getConnectionNum()
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    int count = static_cast<int>(m_notMedia.size());
    for (const auto* status : m_media)
        if (status)
            ++count;
    return count;
}

int TQPCallbackConsumeWorker::pushEvent(long connection, long session, const TQPMessageType& type,
                                        TQPConnectionEventType event, unsigned long socket)
{
    const bool noConnection = event == TQPEventType_Server_Listening || event == TQPEventType_Server_Failed;
    if (!noConnection && (connection <= 0 || session < 0))
        return -1;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        if (!isExistLocked(connection, session)) {
            releaseNotMediaOverdue();
            if (m_notMedia.size() > NOT_MEDIA_LIMIT) {
                TQP_ERROR(log(), "TQPCallbackConsumeWorker::pushEvent QUEUE_MAX, Queue size = %?d", NOT_MEDIA_LIMIT);
                return -6;
            }
            auto* status = new TQPConnectionNotMediaHandle;
            status->connectionHandle = connection;
            status->sessionHandle = session;
            status->lastUpdate = now();
            status->pending = true;
            m_notMedia[createIndexKey(connection, session)] = status;
        }
        updateNotMediaConsumeStatus(connection, session, true);
        if (event == TQPEventType_Session_Close || event == TQPEventType_Connection_close)
            releaseCycleBufferClient(connection, session);
    }
    TQPSDKEventNotification::Ptr notification = new TQPSDKEventNotification;
    notification->setConnectionHandle(connection);
    notification->setEventType(event);
    notification->setMessageType(type);
    notification->setSessionID(static_cast<unsigned>(session));
    notification->setSocketHandle(socket);
    m_queue.enqueueNotification(notification);

    const int queued = m_queue.size();
    if (queued > 10) {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        unsigned second = now();
        if (second - m_lastQueueWarning > 5 || m_lastQueueWarning > second) {
            TQP_ERROR(log(), "TQPCallbackConsumeWorker::pushEvent Event cache too much, Queue size = %?d", queued);
            m_lastQueueWarning = second;
        }
    }
    return 0;
}

int TQPCallbackConsumeWorker::pushMediaStatus(long connection, long session, int streamId)
{
    if (connection < 1 || session < 0 || streamId < 1 || streamId > MEDIA_SLOTS)
        return -1;
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    TQPConnectionMediaStatus*& status = m_media[streamId - 1];
    if (!status) {
        auto it = m_notMedia.find(createIndexKey(connection, session));
        if (it != m_notMedia.end())
            it->second->closed = true;
        else if (session == 0)
            for (auto& entry : m_notMedia)
                if (entry.second->connectionHandle == connection)
                    entry.second->closed = true;
        releaseMediaOverdue();
        status = new TQPConnectionMediaStatus;
        TQP_DEBUG(log(),
                  "TQPCallbackConsumeWorker::updateMediaStatus Worker-new TQPConnectionMediaStatus(), ConnectionHandle "
                  "= %?d, SessionHandle = %?d",
                  connection, session);
    }
    status->connectionHandle = connection;
    status->sessionHandle = session;
    status->streamId = streamId;
    status->pending = true;
    status->active = true;
    status->lastUpdate = now();
    return 0;
}

void TQPCallbackConsumeWorker::releaseNotMediaOverdue()
{
    const unsigned second = now();
    for (auto it = m_notMedia.begin(); it != m_notMedia.end();) {
        TQPConnectionNotMediaHandle* status = it->second;
        if ((status->closed && !status->pending) || second - status->lastUpdate > OVERDUE_SECONDS) {
            TQP_DEBUG(log(),
                      "TQPCallbackConsumeWorker::releaseNotMediaStatus Worker-delete TQPConnectionNotMediaHandle, "
                      "ConnectionHandle = %?d, SessionHandle = %?d",
                      status->connectionHandle, status->sessionHandle);
            delete status;
            it = m_notMedia.erase(it);
        } else {
            ++it;
        }
    }
}

void TQPCallbackConsumeWorker::releaseMediaOverdue()
{
    const unsigned second = now();
    for (auto*& status : m_media) {
        if (!status)
            continue;
        const unsigned age = second - status->lastUpdate;
        const bool overdue = age > OVERDUE_SECONDS;
        if (!(status->closed && !status->active) && !overdue)
            continue;
        if (overdue)
            TQP_DEBUG(log(),
                      "TQPCallbackConsumeWorker::releaseMediaStatus Worker-delete TQPConnectionMediaStatus, "
                      "ConnectionHandle = %?d, SessionHandle = %?d Or OverTime = %?d",
                      status->connectionHandle, status->sessionHandle, age);
        TQP_DEBUG(log(),
                  "TQPCallbackConsumeWorker::releaseMediaStatus Worker-delete TQPConnectionMediaStatus, "
                  "ConnectionHandle = %?d, SessionHandle = %?d",
                  status->connectionHandle, status->sessionHandle);
        delete status;
        status = nullptr;
    }
}

void TQPCallbackConsumeWorker::releaseCycleBufferClient(long connection, long session)
{
    for (auto* status : m_media) {
        if (!status || status->connectionHandle != connection || (session != 0 && status->sessionHandle != session))
            continue;
        status->reader = nullptr;
        status->streamId = -1;
        TQP_DEBUG(log(),
                  "TQPCallbackConsumeWorker::releaseCycleBufferClient, ConnectionHandle = %?d, SessionHandle = %?d",
                  connection, session);
        if (session != 0)
            break;
    }
}

void TQPCallbackConsumeWorker::updateNotMediaConsumeStatus(long connection, long session, bool pending)
{
    auto it = m_notMedia.find(createIndexKey(connection, session));
    if (it == m_notMedia.end() || it->second->closed)
        return;
    it->second->pending = pending;
    it->second->lastUpdate = now();
}

void TQPCallbackConsumeWorker::updateNotMediaClosedStatus(long connection, long session)
{
    auto it = m_notMedia.find(createIndexKey(connection, session));
    if (it != m_notMedia.end()) {
        it->second->closed = true;
        return;
    }
    if (session != 0)
        return;
    for (auto& entry : m_notMedia) {
        if (entry.second->connectionHandle != connection)
            continue;
        entry.second->closed = true;
        TQP_DEBUG(log(), "TQPCallbackConsumeWorker::updateNotMediaClosedStatus ConnectionHandle = %?d, SessionHandle = %?d",
                  connection, entry.second->sessionHandle);
    }
}

void TQPCallbackConsumeWorker::updateMediaClosedStatus(long connection, long session)
{
    for (auto* status : m_media) {
        if (!status || status->connectionHandle != connection || (session != 0 && status->sessionHandle != session))
            continue;
        status->closed = true;
        if (session != 0)
            break;
    }
}

int TQPCallbackConsumeWorker::work()
{
    bool busyEvent = false;
    bool busyMedia = false;
    consumeEvent(busyEvent);
    consumeMedia(busyMedia);
    if (!busyEvent && !busyMedia)
        Poco::Thread::sleep(40);
    return 0;
}

int TQPCallbackConsumeWorker::consumeEvent(bool& busy)
{
    Poco::AutoPtr<Poco::Notification> raw(m_queue.waitDequeueNotification(40));
    if (raw.isNull())
        return -7;
    auto* event = dynamic_cast<TQPSDKEventNotification*>(raw.get());
    if (!event) {
        log().error("TQPCallbackConsumeWorker::consumeEvent failed, bad parameter");
        return -1;
    }
    busy = true;
    const long connection = event->getConnectionHandle();
    const long session = static_cast<long>(event->getSessionID());
    const TQPConnectionEventType eventType = event->getEventType();
    const TQPMessageType messageType = event->getMessageType();

    if (messageType == TQPMessageType_Post) {
        TQPMessage message;
        ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager();
        int ret = manager ? manager->recvMessage(connection, session, TQPMessageType_Post, message) : -4;
        if (ret != 0)
            TQP_ERROR(log(),
                      "TQPCallbackConsumeWorker::consumeEvent TQPMessage_Command_Post recvMessage  failed, nRet = %d, "
                      "ConnectionHandle = %ld, SessionHandle = %ld",
                      ret, connection, session);
        else
            forEachListener(m_listeners, [&](ITQPConnectionEventListener& l) { l.handlePost(connection, session, message); });
    } else {
        forEachListener(m_listeners, [&](ITQPConnectionEventListener& l) {
            l.hanldeEvent(connection, session, messageType, eventType, 0);
        });
    }

    if (eventType == TQPEventType_Connection_close && event->getSocketHandle() != 0) {
        auto* socket = reinterpret_cast<TQPSocketInterface*>(event->getSocketHandle());
        TQPSocketManageHelper::destorySocket(socket);
        TQP_DEBUG(log(),
                  "TQPCallbackConsumeWorker::handleEventStructVec Connection close, destorySocket, ConnectionHandle = "
                  "%ld, Socket = %ld",
                  connection, static_cast<long>(event->getSocketHandle()));
    }

    OvaroMutex guard(m_lock, LOCK_SECONDS);
    updateNotMediaConsumeStatus(connection, session, false);
    if (eventType >= TQPEventType_Session_Close && eventType <= TQPEventType_Server_Failed) {
        updateNotMediaClosedStatus(connection, session);
        updateMediaClosedStatus(connection, session);
    }
    return 0;
}

int TQPCallbackConsumeWorker::consumeMedia(bool& busy)
{
    bool first = true;
    for (int index = 0; index < MEDIA_SLOTS; ++index) {
        if (!first && m_queue.size() > 0)
            return 0;
        {
            OvaroMutex guard(m_lock, LOCK_SECONDS);
            TQPConnectionMediaStatus* status = m_media[index];
            if (!status || !status->pending || status->streamId <= 0 || status->connectionHandle <= 0 ||
                status->sessionHandle < 0)
                continue;
        }
        first = false;
        int ret = deliverStream(index, busy);
        if (ret != 0)
            return ret;
    }
    return 0;
}

// One pass over one stream; the lock is held while the entry is read or
// changed, never while the listeners run.
int TQPCallbackConsumeWorker::deliverStream(int index, bool& busy)
{
    long connection = 0;
    long session = 0;
    Poco::AutoPtr<CycleBufferClient> reader;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        TQPConnectionMediaStatus* status = m_media[index];
        if (!status)
            return 0;
        busy = true;
        status->pending = false;
        connection = status->connectionHandle;
        session = status->sessionHandle;
        reader = status->reader;
    }
    if (reader.isNull()) {
        // The connection table is asked outside this worker's lock: the
        // receive path holds the table's lock while it asks this worker
        // about its connections, so taking the two the other way round
        // would deadlock.
        ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager();
        Poco::AutoPtr<CycleBufferClient> fetched;
        if (manager)
            fetched = manager->getCycleBufferClient(connection, session);
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        TQPConnectionMediaStatus* status = m_media[index];
        if (!status || status->connectionHandle != connection || status->sessionHandle != session)
            return 0;
        if (status->reader.isNull())
            status->reader = fetched;
        if (status->reader.isNull()) {
            status->lastUpdate = now();
            status->active = false;
            if (!manager)
                TQP_ERROR(log(),
                          "TQPCallbackConsumeWorker::consumeMedia failed, getCommandManager is null, "
                          "ConnectionHandle = %ld, SessionHandle = %ld",
                          connection, session);
            else
                TQP_ERROR(log(),
                          "TQPCallbackConsumeWorker::consumeMedia, getCycleBufferClient is null, ConnectionHandle "
                          "= %ld, SessionHandle = %ld",
                          connection, session);
            return -4;
        }
        reader = status->reader;
    }

    auto stillReading = [&] {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        TQPConnectionMediaStatus* status = m_media[index];
        return status && status->reader.get() == reader.get();
    };
    auto endPass = [&] {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        if (TQPConnectionMediaStatus* status = m_media[index]) {
            status->active = false;
            status->lastUpdate = now();
        }
    };

    for (int n = 0; n < FRAMES_PER_PASS && stillReading(); ++n) {
        char* data = nullptr;
        int length = 0;
        if (reader->getFrameData(data, length) != 0)
            break;
        TQPMessageHead head;
        unsigned consumed = 0;
        int ret = TQPMessageHeadParser::parse(data, static_cast<unsigned>(length), head, consumed);
        if (ret != 0) {
            TQP_ERROR(log(),
                      "TQPCallbackConsumeWorker::consumeMedia, TQPMessageHeadParser::parse error, ConnectionHandle = "
                      "%ld, SessionHandle = %ld",
                      connection, session);
            reader->realeasedFrame();
            endPass();
            return ret;
        }
        const unsigned payload = static_cast<unsigned>(length) - consumed;
        if (payload > MAX_MEDIA_PAYLOAD || head.getTQPDataHead().getMessageType() != TQPMessageType_Media) {
            TQP_ERROR(log(),
                      "TQPCallbackConsumeWorker::consumeMedia, TQPMessageHeadParser::parse error, media message "
                      "payload over size = %ld, ConnectionHandle = %ld, SessionHandle = %ld",
                      static_cast<long>(payload), connection, session);
            reader->realeasedFrame();
            endPass();
            return -1005;
        }
        TQPMessage message;
        message.setTQPMessageHead(head);
        message.setPayloadData(data + consumed, payload);
        forEachListener(m_listeners, [&](ITQPConnectionEventListener& l) {
            if (stillReading())
                l.handleMedia(connection, session, message, -1);
        });
        reader->realeasedFrame();
    }
    endPass();
    return 0;
}
