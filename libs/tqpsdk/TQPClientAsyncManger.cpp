#include "TQPClientAsyncManger.h"

#include "ITQPClientTransaction.h"
#include "ITQPConnectionManager.h"
#include "OvaroMessage.h"
#include "OvaroMessage1.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKEventNotification.h"
#include "TQPSDKLog.h"

#include <memory>

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

namespace {
ITQPConnectionManager* manager() { return TQPConnectionManageInterface::getInterface()->getCommandManager(); }
unsigned now() { return static_cast<unsigned>(System::getSecondCount()); }
} // namespace

TQPClientAsyncManger::TQPClientAsyncManger() = default;

TQPClientAsyncManger::~TQPClientAsyncManger()
{
    if (m_threadStarted) {
        stop(false, 10000);
        m_thread.join();
    }
}

int TQPClientAsyncManger::init()
{
    int ret = TQPConnectionManageInterface::getInterface()->addConnectionEventListener(this, m_listenerId);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientAsyncManger::init addConnectionEventListener failed, nRet = %d", ret);
        return ret;
    }
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        m_table.clear();
        m_count = 0;
    }
    m_thread.setName("TQPClientAsyncManger");
    m_thread.start(*this);
    m_threadStarted = true;
    return 0;
}

int TQPClientAsyncManger::unInit()
{
    TQPConnectionManageInterface::getInterface()->delConnectionEventListener(m_listenerId);
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        m_table.clear();
        m_count = 0;
    }
    int ret = stop(false, 10000);
    // Joined even when the loop has ended: the thread may still be on its
    // way out, and the object is deleted next.
    if (m_threadStarted) {
        m_thread.join();
        m_threadStarted = false;
    }
    m_queue.clear();
    return ret;
}

int TQPClientAsyncManger::outstanding()
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    return m_count;
}

int TQPClientAsyncManger::sendReqMessage(long connection, OvaroRequestMessage& request, TQPAsyncCallback callback,
                                         long& requestHandle, void* userData, int timeout)
{
    std::string text;
    int ret = request.toString(text);
    if (ret != 0)
        return ret;
    unsigned cseq = 0;
    ret = sendJsonReq(connection, cseq, text, callback, requestHandle, userData, timeout);
    if (ret != 0)
        TQP_ERROR(log(), "TQPClientAsyncManger::sendReqMessage sendJsonReq failed! nRet = %d", ret);
    else
        TQP_DEBUG(log(), "TQPClientAsyncManger::sendReqMessage success , AsyncCallbackHandle = %ld", requestHandle);
    return ret;
}

int TQPClientAsyncManger::sendJsonReq(long connection, unsigned& cseq, const std::string& json,
                                      TQPAsyncCallback callback, long& requestHandle, void* userData, int timeout)
{
    if (connection == 0 || json.empty()) {
        log().error("TQPClientAsyncManger::sendJsonReq bad parameter");
        return -1;
    }
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    int ret = table->getNextCSeq(connection, cseq);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientAsyncManger::sendJsonReq TQPCommandManager getNextCSeq failed, nRet = %d", ret);
        return ret;
    }
    TQPMessage message;
    ITQPClientTransaction::buildRequest(message, cseq, json, 0, TQPSessionCtrlType_Within);

    OvaroMutex guard(m_lock, LOCK_SECONDS);
    requestHandle = ++m_handleCounter;
    if (m_count >= TABLE_LIMIT) {
        log().error("TQPClientAsyncManger::m_objAsyncMessageMap is full");
        return -6;
    }
    TQPAsyncMessageStruct entry;
    entry.connection = connection;
    entry.cseq = cseq;
    entry.requestTime = now();
    entry.timeout = timeout >= 0 ? timeout : DEFAULT_TIMEOUT;
    entry.userData = userData;
    entry.callback = callback;
    m_table[requestHandle] = entry;
    ++m_count;
    ret = table->sendMessage(connection, 0, message);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientAsyncManger::sendJsonReq ITQPConnectionManager sendMessage failed, nRet = %d", ret);
        m_table.erase(requestHandle);
        --m_count;
        return -1;
    }
    TQP_DEBUG(log(), "TQPClientAsyncManger::sendJsonReq ITQPConnectionManager sendMessage success, ConnectionHandle = %ld",
              connection);
    return 0;
}

int TQPClientAsyncManger::recvJsonResp(long connection, unsigned cseq, std::string& json)
{
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    TQPMessage message;
    int ret = table->recvMessage(connection, 0, TQPMessageType_Response, cseq, message);
    if (ret == 0)
        json.assign(message.getPayloadData() ? message.getPayloadData() : "", message.getPayloadDataLen());
    return ret;
}

int TQPClientAsyncManger::hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                                      TQPConnectionEventType eventType, unsigned long)
{
    if (messageType != TQPMessageType_Request && messageType != TQPMessageType_Response)
        return 0;
    TQPSDKEventNotification::Ptr event = new TQPSDKEventNotification;
    event->setConnectionHandle(connectionHandle);
    event->setEventType(eventType);
    event->setMessageType(messageType);
    event->setSessionID(static_cast<unsigned>(sessionHandle));
    m_queue.enqueueNotification(event);
    return 0;
}

int TQPClientAsyncManger::work()
{
    int ret = handleRecvMessage();
    if (ret != 0 && ret != -7)
        Poco::Thread::sleep(20);
    ret = handleRespTimeOut();
    if (ret != 0 && ret != -7)
        Poco::Thread::sleep(20);
    return 0;
}

void TQPClientAsyncManger::removeEntry(std::map<long, TQPAsyncMessageStruct>::iterator it)
{
    m_table.erase(it);
    --m_count;
}

int TQPClientAsyncManger::handleRecvMessage()
{
    Poco::AutoPtr<Poco::Notification> raw(m_queue.waitDequeueNotification(40));
    if (raw.isNull())
        return -7;
    auto* event = dynamic_cast<TQPSDKEventNotification*>(raw.get());
    if (!event) {
        log().error("TQPClientAsyncManger::handleRecvMessage failed, bad parameter");
        return -1;
    }
    if (event->getEventType() != TQPEventType_Message_Arrived || event->getMessageType() != TQPMessageType_Response)
        return -1;
    const long connection = event->getConnectionHandle();

    OvaroMutex guard(m_lock, LOCK_SECONDS);
    if (m_table.empty())
        return -7;
    for (auto it = m_table.begin(); it != m_table.end(); ++it) {
        if (it->second.connection != connection)
            continue;
        std::string text;
        int ret = recvJsonResp(connection, it->second.cseq, text);
        if (ret == -3)
            continue;
        if (ret != 0)
            return ret;
        const long handle = it->first;
        const TQPAsyncMessageStruct entry = it->second;
        removeEntry(it);

        OvaroMessage* raw = nullptr;
        ret = OvaroMessage::toObject(text, raw);
        if (ret == OVARO_MSG_NO_CLASS) {
            delete raw;
            raw = nullptr;
            ret = OvaroMessage1::toObject1(text, raw);
        }
        std::unique_ptr<OvaroMessage> object(raw);
        auto* reply = dynamic_cast<OvaroResponseMessage*>(object.get());
        // A text that reads as a request or a push is no reply either.
        if (ret == 0 && !reply)
            ret = OVARO_MSG_CMD_MISMATCH;
        if (ret != 0) {
            TQP_ERROR(log(), "TQPClientAsyncManger::work toObject failed, nRet = %d, AsyncCallbackHandle = %d", ret,
                      static_cast<int>(handle));
            return ret;
        }
        // Without a callback nobody owns the reply; it goes with the object.
        if (entry.callback)
            entry.callback(handle, reply->getCode(), static_cast<OvaroResponseMessage*>(object.release()),
                           entry.userData);
        return 0;
    }
    return -3;
}

int TQPClientAsyncManger::handleRespTimeOut()
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    if (m_table.empty())
        return -7;
    const unsigned second = now();
    ITQPConnectionManager* table = manager();
    for (auto it = m_table.begin(); it != m_table.end();) {
        const TQPAsyncMessageStruct entry = it->second;
        if (second - entry.requestTime <= static_cast<unsigned>(entry.timeout)) {
            ++it;
            continue;
        }
        const long handle = it->first;
        auto next = std::next(it);
        removeEntry(it);
        it = next;
        // The reply that may still come has no taker any more.
        if (table)
            table->cancelRequest(entry.connection, entry.cseq);
        if (entry.callback)
            entry.callback(handle, -4010, nullptr, entry.userData);
        // The callback may have changed the table (the lock is recursive).
        it = m_table.upper_bound(handle);
    }
    return 0;
}
