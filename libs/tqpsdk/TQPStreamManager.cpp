#include "TQPStreamManager.h"

#include "OvaroMutex.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLiveStream.h"
#include "TQPPlaybackStream.h"
#include "TQPSDKLog.h"
#include "TQPVoiceBroadcastStream.h"

#include <thread>

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

TQPClientStreamMgr* TQPClientStreamMgr::instance()
{
    // Never destroyed: clients may still be closing when the process ends.
    static TQPClientStreamMgr* manager = [] {
        auto* created = new TQPClientStreamMgr;
        created->init();
        return created;
    }();
    return manager;
}

TQPClientStreamMgr::TQPClientStreamMgr() = default;
TQPClientStreamMgr::~TQPClientStreamMgr() = default;

void TQPClientStreamMgr::init()
{
    ensureListening();
    {
        OvaroMutex guard(m_poolLock, LOCK_SECONDS);
        for (int i = 0; i < LIVE_CLIENTS; ++i)
            m_pools[TQPStreamType_Live].insert(new TQPClientLive);
        for (int i = 0; i < PLAYBACK_CLIENTS; ++i)
            m_pools[TQPStreamType_PlayBack].insert(new TQPClientPlayBack);
        for (int i = 0; i < VOICE_BROADCAST_CLIENTS; ++i)
            m_pools[TQPStreamType_VoiceBroadcast].insert(new TQPClientVoiceBroadcast);
    }
    std::thread([this] { closerLoop(); }).detach();
    log().debug("TQPClientLiveMgr::init success!");
}

void TQPClientStreamMgr::ensureListening()
{
    long id = 0;
    // Listeners are keyed by their address, so registering again only
    // confirms the entry.
    int ret = TQPConnectionManageInterface::getInterface()->addConnectionEventListener(this, id);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLiveMgr::init error! nRet = %d", ret);
        m_listenerId = -1;
        return;
    }
    m_listenerId = id;
}

std::unordered_set<ITQPClientStream*>* TQPClientStreamMgr::pool(TQPStreamType type)
{
    if (type < TQPStreamType_Live || type > TQPStreamType_VoiceBroadcast)
        return nullptr;
    return &m_pools[type];
}

ITQPClientStream* TQPClientStreamMgr::getFreeClient(TQPStreamType type)
{
    ensureListening();
    OvaroMutex guard(m_poolLock, LOCK_SECONDS);
    auto* free = pool(type);
    if (!free) {
        log().error("TQPClientLiveMgr::getFreeClient failed! bad parameter");
        return nullptr;
    }
    if (free->empty()) {
        log().error("TQPClientLiveMgr::getFreeClient failed! no free client");
        return nullptr;
    }
    ITQPClientStream* client = *free->begin();
    client->init();
    free->erase(free->begin());
    return client;
}

void TQPClientStreamMgr::releaseClient(ITQPClientStream* client, TQPStreamType type)
{
    OvaroMutex guard(m_poolLock, LOCK_SECONDS);
    if (!client) {
        log().error("TQPClientLiveMgr::releaseClient failed! client is null");
        return;
    }
    auto* free = pool(type);
    if (!free) {
        log().error("TQPClientLiveMgr::releaseClient failed! bad parameter");
        return;
    }
    free->insert(client);
}

size_t TQPClientStreamMgr::freeCount(TQPStreamType type)
{
    OvaroMutex guard(m_poolLock, LOCK_SECONDS);
    auto* free = pool(type);
    return free ? free->size() : 0;
}

void TQPClientStreamMgr::registLiveClient(long connection, ITQPClientStream* client)
{
    OvaroMutex guard(m_registryLock, LOCK_SECONDS);
    m_registry[connection] = client;
}

void TQPClientStreamMgr::unRegistLiveClient(long connection)
{
    OvaroMutex guard(m_registryLock, LOCK_SECONDS);
    if (m_registry.erase(connection) == 0)
        TQP_DEBUG(log(), "TQPClientLiveMgr unRegistLiveClient falied!! p_hConnectionHandle=%ld", connection);
}

ITQPClientStream* TQPClientStreamMgr::findeClientByHandle(const long& connection)
{
    auto it = m_registry.find(connection);
    return it == m_registry.end() ? nullptr : it->second;
}

size_t TQPClientStreamMgr::registeredCount()
{
    OvaroMutex guard(m_registryLock, LOCK_SECONDS);
    return m_registry.size();
}

ITQPClientStream* TQPClientStreamMgr::lookUp(long connection)
{
    Poco::Mutex::ScopedLock guard(m_registryLock);
    auto it = m_registry.find(connection);
    return it == m_registry.end() ? nullptr : it->second;
}

int TQPClientStreamMgr::close(long streamHandle)
{
    ITQPClientStream* client = nullptr;
    {
        Poco::Mutex::ScopedLock guard(m_registryLock);
        auto it = m_registry.find(streamHandle);
        if (it != m_registry.end()) {
            client = it->second;
            m_registry.erase(it);
        }
    }
    if (!client) {
        // A lost stream may still be closing: its owner gets control back
        // only when none of its callbacks can run any more.
        waitClosed(streamHandle);
        TQP_ERROR(log(), "TQPClientStreamMgr::close, client not find p_hConnectionHandle = %ld", streamHandle);
        return -3;
    }
    if (ITQPClientStream::onDeliveryThread()) {
        // Called from inside a callback on a consumer thread: the stop
        // exchange and the wait for other callbacks happen elsewhere.
        client->detachCallbacks();
        queueClose(client, streamHandle);
        return 0;
    }
    client->close();
    releaseClient(client, client->getStreamType());
    TQP_DEBUG(log(), "TQPClientStreamMgr::close,seccess! p_hConnectionHandle = %ld", streamHandle);
    return 0;
}

int TQPClientStreamMgr::ctrl(long streamHandle, OvaroLiveRequestMessage& request, OvaroLiveResponseMessage& response,
                             bool closeSession)
{
    ITQPClientStream* client = lookUp(streamHandle);
    if (!client) {
        log().error("TQPClientLiveMgr::liveClose, client not find");
        return -3;
    }
    return client->ctrl(request, response, closeSession);
}

int TQPClientStreamMgr::talkOpen(long streamHandle, int audioEncodeType)
{
    ITQPClientStream* client = lookUp(streamHandle);
    if (!client) {
        log().error("TQPClientLiveMgr::liveClose, client not find");
        return -3;
    }
    return client->talkOpen(audioEncodeType);
}

int TQPClientStreamMgr::talkClose(long streamHandle)
{
    ITQPClientStream* client = lookUp(streamHandle);
    if (!client) {
        log().error("TQPClientLiveMgr::liveClose, client not find");
        return -3;
    }
    client->talkClose();
    return 0;
}

int TQPClientStreamMgr::hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                                    TQPConnectionEventType eventType, unsigned long)
{
    if (messageType == TQPMessageType_Post || messageType == TQPMessageType_File)
        return 0;
    ITQPClientStream* client = nullptr;
    bool lost = false;
    {
        OvaroMutex guard(m_registryLock, LOCK_SECONDS);
        auto it = m_registry.find(connectionHandle);
        if (it == m_registry.end())
            return 0;
        client = it->second;
        // Another session of the stream's connection closing is not the
        // stream's loss.
        lost = eventType == TQPEventType_Connection_close ||
               (eventType == TQPEventType_Session_Close &&
                (sessionHandle <= 0 || sessionHandle == client->getSessionHandle()));
        if (lost)
            m_registry.erase(it);
    }
    if (eventType == TQPEventType_Session_Close && !lost)
        return 0;
    {
        ITQPClientStream::Delivery delivery(*client, connectionHandle);
        client->hanldeEvent(messageType, eventType);
    }
    if (lost) {
        client->detachCallbacks();
        queueClose(client, connectionHandle);
    }
    return 0;
}

int TQPClientStreamMgr::handleMedia(long connectionHandle, long, const TQPMessage& message, int)
{
    ITQPClientStream* client = nullptr;
    {
        OvaroMutex guard(m_registryLock, LOCK_SECONDS);
        auto it = m_registry.find(connectionHandle);
        if (it == m_registry.end())
            return -3;
        client = it->second;
    }
    // The client may have been closed and handed to another stream since it
    // was looked up: the delivery checks that it still serves the connection.
    ITQPClientStream::Delivery delivery(*client, connectionHandle);
    if (!delivery.active())
        return -3;
    client->handleMedia(message);
    return 0;
}

int TQPClientStreamMgr::handlePost(long, long, const TQPMessage&)
{
    return 0;
}

void TQPClientStreamMgr::queueClose(ITQPClientStream* client, long handle)
{
    std::lock_guard<std::mutex> guard(m_closerLock);
    m_toClose.push_back(client);
    ++m_closing[handle];
    m_closerWake.notify_all();
}

void TQPClientStreamMgr::waitClosed(long handle)
{
    if (ITQPClientStream::onDeliveryThread())
        return;
    std::unique_lock<std::mutex> guard(m_closerLock);
    m_closerDone.wait(guard, [&] { return m_closing.count(handle) == 0; });
}

void TQPClientStreamMgr::closerLoop()
{
    for (;;) {
        ITQPClientStream* client = nullptr;
        {
            std::unique_lock<std::mutex> guard(m_closerLock);
            m_closerWake.wait(guard, [this] { return !m_toClose.empty(); });
            client = m_toClose.front();
            m_toClose.pop_front();
        }
        const long handle = client->getConnectionHandle();
        client->close();
        releaseClient(client, client->getStreamType());
        TQP_DEBUG(log(), "TQPClientStreamMgr::close,seccess! p_hConnectionHandle = %ld", handle);
        std::lock_guard<std::mutex> guard(m_closerLock);
        auto it = m_closing.find(handle);
        if (it != m_closing.end() && --it->second <= 0)
            m_closing.erase(it);
        m_closerDone.notify_all();
    }
}
