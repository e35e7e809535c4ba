#include "TQPStreamClient.h"

#include "ITQPConnectionManager.h"
#include "OvaroMessage.h"
#include "TQPConnectionManageInterface.h"
#include "TQPMessage.h"
#include "TQPSDKLog.h"
#include "TQPStreamManager.h"

#include <Poco/Thread.h>

#include <algorithm>
#include <cstring>

using tqpsdk::log;

namespace {

// The delivery running on this thread, innermost first.
thread_local ITQPClientStream::Delivery* t_delivery = nullptr;

ITQPConnectionManager* manager()
{
    return TQPConnectionManageInterface::getInterface()->getCommandManager();
}

TQPSocketEventType socketEventOf(TQPConnectionEventType event)
{
    switch (event) {
    case TQPEventType_Message_Arrived:
        return TQPSocketEvent_DataReceived;
    case TQPEventType_Session_Close:
    case TQPEventType_Connection_close:
        return TQPSocketEvent_Closed;
    default:
        return TQPSocketEvent_Connected;
    }
}

} // namespace

ITQPClientStream::ITQPClientStream(TQPStreamType type) : m_eStreamType(type)
{
    init();
}

ITQPClientStream::~ITQPClientStream() = default;

void ITQPClientStream::init()
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    const unsigned cmuSession = m_nCMUSessionID.load();
    if (connection != 0 || session != 0 || cmuSession != 0)
        TQP_DEBUG(log(),
                  "ITQPClientStream::init original parameter --> LoginHandle = %ld, StreamHandle = %ld, CMUSessionID = %ld",
                  connection, session, static_cast<long>(cmuSession));
    m_hConnectionHandle = 0;
    m_hSessionHandle = 0;
    m_nCMUSessionID = 0;
    std::lock_guard<std::mutex> guard(m_deliveryLock);
    m_frameCallback = nullptr;
    m_eventCallback = nullptr;
    m_userData = nullptr;
}

void ITQPClientStream::registStreamClient(TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback,
                                          void* userData)
{
    {
        std::lock_guard<std::mutex> guard(m_deliveryLock);
        m_frameCallback = frameCallback;
        m_eventCallback = eventCallback;
        m_userData = userData;
    }
    TQPClientStreamMgr::instance()->registLiveClient(m_hConnectionHandle.load(), this);
}

void ITQPClientStream::unRegistStreamClient()
{
    TQPClientStreamMgr::instance()->unRegistLiveClient(m_hConnectionHandle.load());
    std::unique_lock<std::mutex> guard(m_deliveryLock);
    m_frameCallback = nullptr;
    m_eventCallback = nullptr;
    m_userData = nullptr;
    // A callback of this client that runs on this very thread (the owner
    // closes from inside it) cannot be waited for; any other can.
    const std::thread::id self = std::this_thread::get_id();
    m_deliveryDone.wait(guard, [&] {
        return std::all_of(m_deliverers.begin(), m_deliverers.end(), [&](const std::thread::id& id) { return id == self; });
    });
}

void ITQPClientStream::detachCallbacks()
{
    std::lock_guard<std::mutex> guard(m_deliveryLock);
    m_frameCallback = nullptr;
    m_eventCallback = nullptr;
    m_userData = nullptr;
}

bool ITQPClientStream::onDeliveryThread()
{
    return t_delivery != nullptr;
}

bool ITQPClientStream::hasCallbacks()
{
    std::lock_guard<std::mutex> guard(m_deliveryLock);
    return m_frameCallback || m_eventCallback;
}

ITQPClientStream::Delivery::Delivery(ITQPClientStream& stream, long connection) : m_stream(stream)
{
    std::lock_guard<std::mutex> guard(stream.m_deliveryLock);
    if (connection == 0 || connection != stream.m_hConnectionHandle.load() ||
        (!stream.m_frameCallback && !stream.m_eventCallback))
        return;
    m_active = true;
    m_connection = connection;
    m_frame = stream.m_frameCallback;
    m_event = stream.m_eventCallback;
    m_user = stream.m_userData;
    stream.m_deliverers.push_back(std::this_thread::get_id());
    m_outer = t_delivery;
    t_delivery = this;
}

ITQPClientStream::Delivery::~Delivery()
{
    if (!m_active)
        return;
    t_delivery = m_outer;
    std::lock_guard<std::mutex> guard(m_stream.m_deliveryLock);
    auto it = std::find(m_stream.m_deliverers.begin(), m_stream.m_deliverers.end(), std::this_thread::get_id());
    if (it != m_stream.m_deliverers.end())
        m_stream.m_deliverers.erase(it);
    m_stream.m_deliveryDone.notify_all();
}

ITQPClientStream::Delivery* ITQPClientStream::currentDelivery()
{
    for (Delivery* d = t_delivery; d; d = d->m_outer)
        if (&d->m_stream == this)
            return d;
    return nullptr;
}

int ITQPClientStream::hanldeEvent(const TQPMessageType&, TQPConnectionEventType event)
{
    const TQPSocketEventType mapped = socketEventOf(event);
    if (Delivery* d = currentDelivery()) {
        if (d->m_event)
            d->m_event(d->m_connection, mapped, d->m_user);
        return 0;
    }
    Delivery own(*this, m_hConnectionHandle.load());
    if (own.active() && own.m_event)
        own.m_event(own.m_connection, mapped, own.m_user);
    return 0;
}

void ITQPClientStream::fillFrameInfo(const TQPMessage& message, ST_SDKAVFrameInfo& frame)
{
    const TQPMediaHead& head = message.getTQPMessageHead().getTQPMediaHead();
    frame.nStreamFormat = head.getStreamFormat();
    frame.nESStreamType = head.getESStreamType();
    frame.nEncodeType = head.getEncodeType();
    frame.nChannelID = head.getChannelID();
    frame.nSequenceID = static_cast<int>(head.getSequenceID());
    frame.nFrameType = head.getFrameType();
    frame.nTimeStamp = head.getTimeStamp();
    frame.nFrameRate = head.getFrameRate();
    frame.nBitRate = 1024;
    frame.nVideoWidth = head.getVideoWidth();
    frame.nVideoHeight = head.getVideoHeight();
    frame.nStreamID = head.getStreamID();
    frame.pszData = const_cast<char*>(message.getPayloadData());
    frame.nLength = message.getPayloadDataLen();
    frame.szDeviceID[0] = '\0';
}

void ITQPClientStream::deliverFrame(ST_SDKAVFrameInfo& frame)
{
    if (Delivery* d = currentDelivery()) {
        if (d->m_frame)
            d->m_frame(d->m_connection, &frame, d->m_user);
        return;
    }
    Delivery own(*this, m_hConnectionHandle.load());
    if (own.active() && own.m_frame)
        own.m_frame(own.m_connection, &frame, own.m_user);
}

int ITQPClientStream::handleMediaOfHandle(const TQPMessage& message, int currentHandleId, const char* dropLog)
{
    const int frameHandleId = message.getTQPMessageHead().getTQPMediaHead().getHandleId();
    if (frameHandleId != currentHandleId) {
        TQP_ERROR(log(), dropLog, currentHandleId, frameHandleId);
        return 0;
    }
    return ITQPClientStream::handleMedia(message);
}

int ITQPClientStream::handleMedia(const TQPMessage& message)
{
    // Without a frame callback no record is built.
    if (Delivery* d = currentDelivery()) {
        if (!d->m_frame)
            return 0;
    } else if (!hasCallbacks()) {
        return 0;
    }
    ST_SDKAVFrameInfo frame;
    fillFrameInfo(message, frame);
    deliverFrame(frame);
    return 0;
}

int ITQPClientStream::ctrl(OvaroLiveRequestMessage&, OvaroLiveResponseMessage&, bool)
{
    return 0;
}

int ITQPClientStream::talkOpen(int)
{
    return 0;
}

void ITQPClientStream::talkClose() {}

int ITQPClientStream::sendStreamRequest(unsigned char sessionCtrl, unsigned char routeType, OvaroMessage& request,
                                        const std::string& deviceUid, const std::string& platformUid)
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0)
        return -1;
    std::string json;
    int ret = request.toString(json);
    if (ret != 0)
        return ret;
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    ret = table->getNextCSeq(connection, m_nCSeq);
    if (ret != 0)
        return ret;
    TQPSocketInterface* socket = nullptr;
    if (table->getSocket(connection, socket) != 0 || !socket)
        return -4;
    TQPMessage message;
    buildRequest(message, m_nCSeq, json, 1, sessionCtrl);
    message.getTQPMessageHead().getTQPDataHead().setSessionID(m_nCMUSessionID.load());
    TQPRouteExHead& route = message.getTQPMessageHead().getTQPRouteExHead();
    route.setRouteType(routeType);
    route.setDeviceUID(deviceUid);
    route.setPlatUID(platformUid);
    route.setRouteNum(1);
    route.setTQPRouteInfo({TQPRouteInfo(TQPConnectionManageInterface::getInterface()->getLocalUID(),
                                        static_cast<unsigned>(socket->getNetWorkInfo().localPort))});
    return table->sendMessage(connection, session, message);
}

int ITQPClientStream::recvStreamReply(long connection, long session, std::string& text, int timeoutMs,
                                      const char* timeoutLog)
{
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    int pause = FIRST_SLEEP_MS;
    int remaining = timeoutMs;
    for (;;) {
        TQPMessage reply;
        int ret = table->recvMessage(connection, session, TQPMessageType_Response, m_nCSeq, reply);
        if (ret == 0) {
            m_nCMUSessionID = reply.getTQPMessageHead().getTQPDataHead().getSessionID();
            text.assign(reply.getPayloadData() ? reply.getPayloadData() : "", reply.getPayloadDataLen());
            return 0;
        }
        if (ret != -3)
            return ret;
        Poco::Thread::sleep(pause);
        remaining -= pause;
        if (pause <= 499)
            pause = pause * 3 / 2;
        if (remaining <= 0) {
            TQP_DEBUG(log(), timeoutLog, timeoutMs - remaining);
            table->cancelRequest(connection, m_nCSeq);
            return -4010;
        }
    }
}
