#include "TQPServerSDKImpl.h"

#include "ITQPConnectionManager.h"
#include "OvaroMessage.h"
#include "System.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLogMacros.h"
#include "TQPServerFileTransManager.h"
#include "TQPServerHandleWorker.h"
#include "TQPServerSDK.h"
#include "TQPServerWorkNotification.h"
#include "TQPSocketManager.h"

#include <Poco/Thread.h>
#include <Poco/ThreadPool.h>

#include <cstring>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

constexpr int QUEUE_WARNING_SIZE = 10;
constexpr unsigned QUEUE_WARNING_INTERVAL = 5;

// A head for a message built here: every field as the transport expects it
// from a producer (Len is the payload length; the heads are added on writing).
TQPDataHead newDataHead(unsigned char type, unsigned cseq, unsigned sessionId, unsigned len)
{
    TQPDataHead head;
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setMessageType(type);
    head.setCSeq(cseq);
    head.setSessionID(sessionId);
    head.setLen(len);
    head.setFinishnMark(TQP_FINISH_MARK);
    return head;
}

} // namespace

TQPServerSDKImpl::TQPServerSDKImpl() = default;

TQPServerSDKImpl::~TQPServerSDKImpl()
{
    // Workers hold a reference to the queues and the application object:
    // they must be gone before either is.
    unInit();
}

ITQPConnectionManager* TQPServerSDKImpl::commandManager() const
{
    if (!m_interfaceHeld)
        return nullptr;
    return TQPConnectionManageInterface::getInterface()->getCommandManager();
}

void TQPServerSDKImpl::setConnectionSendBufSize(unsigned size)
{
    TQPConnectionManageInterface::getInterface()->setConnectionSendBufSize(size);
}

void TQPServerSDKImpl::setConnectionRecvBufSize(unsigned size)
{
    TQPConnectionManageInterface::getInterface()->setConnectionRecvBufSize(size);
}

int TQPServerSDKImpl::setFileTransPath(std::string path)
{
    return TQPServerFileTransManager::getInstance()->setLocalPath(std::move(path));
}

int TQPServerSDKImpl::setFileSnapPath(std::string path)
{
    return TQPServerFileTransManager::getInstance()->setSnapPath(std::move(path));
}

int TQPServerSDKImpl::init()
{
    if (m_localUID.empty() || m_listenPort < 1)
        return -1;
    unInit();

    TQPConnectionManageInterface* face = TQPConnectionManageInterface::getInterface();
    int ret = face->init(m_localUID, nullptr, nullptr);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::init ConnectionManager init failed, nRet = %d", ret);
        return ret;
    }
    m_interfaceHeld = true;
    face->setServerMaxAccessNum(m_maxAccess);
    face->setServerListenPort(m_listenPort);
    ret = face->addConnectionEventListener(this, m_listenerHandle);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::init addConnectionEventListener failed, nRet = %d", ret);
        return ret;
    }

    if (m_maxHandleThreads < 2)
        m_maxHandleThreads = 2;
    m_pool = new Poco::ThreadPool(2, m_maxHandleThreads, 60);
    try {
        for (int i = 0; i < m_maxHandleThreads - 1; ++i) {
            auto* worker = new TQPServerHandleWorker("TQPServerHandleWorker", m_requestQueue);
            worker->setTQPServerInterface(m_server);
            m_requestWorkers.push_back(worker);
            m_pool->start(*worker, "TQPServerHandleWorker");
        }
        m_postWorker = new TQPServerHandleWorker("TQPServerHandleWorker", m_postQueue);
        m_postWorker->setTQPServerInterface(m_server);
        m_pool->start(*m_postWorker, "TQPServerHandleWorker");
    } catch (const Poco::Exception& e) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::init start worker failed, %s", e.displayText());
        return -9;
    }

    m_listenSocket =
        TQPSocketManageHelper::createTcpServerSocket(m_listenIP, m_listenPort, "TQPServerSDKListen", false, 0, 0);
    if (!m_listenSocket) {
        logger().error("TQPServerSDKImpl::init createTcpServerSocket failed, socket open failed");
        return -4001;
    }
    TQPServerFileTransManager::getInstance()->init(300);
    logger().debug("TQPServerSDKImpl::init success");
    return 0;
}

void TQPServerSDKImpl::unInit()
{
    if (m_listenSocket) {
        logger().error("TQPServerSDKImpl::unInit destorySocket TQPServerSDKListen");
        TQPSocketManageHelper::destorySocket(m_listenSocket);
        m_listenSocket = nullptr;
    }
    unInitSSLServerSocket();

    for (auto* worker : m_requestWorkers)
        worker->stop(false, 10000);
    if (m_postWorker)
        m_postWorker->stop(false, 10000);
    if (m_pool) {
        m_pool->joinAll();
        delete m_pool;
        m_pool = nullptr;
    }
    for (auto* worker : m_requestWorkers)
        delete worker;
    m_requestWorkers.clear();
    delete m_postWorker;
    m_postWorker = nullptr;

    if (m_listenerHandle != 0 && m_interfaceHeld)
        TQPConnectionManageInterface::getInterface()->delConnectionEventListener(m_listenerHandle);
    m_listenerHandle = 0;
    bool wasHeld = m_interfaceHeld;
    if (m_interfaceHeld) {
        m_interfaceHeld = false;
        TQPConnectionManageInterface::getInterface()->unInit();
    }
    {
        std::lock_guard<std::mutex> lock(m_loggedInLock);
        m_loggedIn.clear();
    }
    if (wasHeld) {
        TQPServerFileTransManager::getInstance()->unInit();
        logger().debug("TQPServerSDKImpl::unInit success");
    }
}

int TQPServerSDKImpl::start()
{
    Poco::Thread* current = Poco::Thread::current();
    if (current)
        current->setName("TQPServerSDKImpl");
    return 0;
}

int TQPServerSDKImpl::stop()
{
    return TQPBaseWorker::stop(false, 10000);
}

void TQPServerSDKImpl::setSSLEnableFlag(bool enable)
{
    if (enable == m_sslEnabled)
        return;
    m_sslEnabled = enable;
    ITQPConnectionManager* manager = commandManager();
    if (enable) {
        if (manager)
            manager->delAllTQPConnectionByType(TQPConnection::TQPConnectionType_TCP);
        initSSLServerSocket();
    } else {
        if (manager)
            manager->delAllTQPConnectionByType(TQPConnection::TQPConnectionType_SSL);
        unInitSSLServerSocket();
    }
}

int TQPServerSDKImpl::initSSLServerSocket()
{
    if (m_sslListenSocket)
        return 0;
    m_sslListenSocket = TQPSocketManageHelper::createTcpServerSocket(m_listenIP, m_sslListenPort,
                                                                     "TQPServerSDKListenSSL", m_sslEnabled, 0, 0);
    if (!m_sslListenSocket) {
        logger().error("TQPServerSDKImpl::init SSL createTcpServerSocket failed, socket open failed");
        return 1;
    }
    return 0;
}

void TQPServerSDKImpl::unInitSSLServerSocket()
{
    if (!m_sslListenSocket)
        return;
    logger().error("TQPServerSDKImpl::unInit destorySocket TQPServerSDKListenSSL");
    TQPSocketManageHelper::destorySocket(m_sslListenSocket);
    m_sslListenSocket = nullptr;
}

// ------------------------------------------------------------ sending

int TQPServerSDKImpl::sendJSonRespMessage(const TQPServerSessionInfo& info, OvaroMessage* reply)
{
    long connection = info.getConnectionHandle();
    long session = info.getSessionHandle();
    if (connection < 1)
        return -1;
    TQPMessageHead requestHead;
    if (!reply || info.copyRequestHead(requestHead) != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendJSonRespMessage getServerPrivateData failed, ServerData is null, "
                  "ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return -4;
    }
    std::string text;
    int ret = reply->toString(text);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendJSonRespMessage toString failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    TQPMessage msg;
    TQPMessageHead& head = msg.getTQPMessageHead();
    head.setTQPDataHead(requestHead.getTQPDataHead());
    TQPDataHead& data = head.getTQPDataHead();
    data.setBeginMark(TQP_BEGIN_MARK);
    data.setMessageType(TQPMessageType_Response);
    data.setLen(static_cast<unsigned>(text.size()));
    data.setFinishnMark(TQP_FINISH_MARK);
    if (data.getExternHeadMark())
        head.setTQPRouteExHead(requestHead.getTQPRouteExHead());
    msg.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    ret = manager->sendMessage(connection, session, msg);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendJSonRespMessage sendMessage failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    // The library sees every login answer go out: a connection counts as
    // logged in once it has been told so.
    if (reply->getCmd() == "user_login") {
        auto* response = dynamic_cast<OvaroResponseMessage*>(reply);
        if (response && response->getCode() == 0)
            setLoggedIn(connection, true);
    }
    TQP_DEBUG(logger(), "TQPServerSDKImpl::sendJSonRespMessage success, ConnectionHandle = %ld, SessionHandle = %ld",
              connection, session);
    return 0;
}

int TQPServerSDKImpl::sendMediaData(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame)
{
    long connection = info.getConnectionHandle();
    long session = info.getSessionHandle();
    if (!frame.pszData || frame.nLength == 0) {
        logger().error("TQPServerSDKImpl::sendMediaData failed, Data bad parameter");
        return -1;
    }
    if (connection <= 0) {
        logger().error("TQPServerSDKImpl::sendMediaData getConnectionHandle failed, bad parameter");
        return -1;
    }
    ITQPConnectionManager* manager = commandManager();
    if (!manager) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendMediaData failed, getCommandManager is null, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  connection, session);
        return -4;
    }
    unsigned cseq = 0;
    int ret = manager->getNextCSeq(connection, cseq);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendMediaData getNextCSeq failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    unsigned sessionId = 0;
    ret = manager->getSessionID(connection, session, sessionId);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendMediaData getSessionID failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    TQPMessage msg;
    msg.getTQPMessageHead().setTQPDataHead(newDataHead(TQPMessageType_Media, cseq, sessionId, frame.nLength));
    TQPMediaHead& media = msg.getTQPMessageHead().getTQPMediaHead();
    media.setStreamFormat(static_cast<unsigned char>(frame.nStreamFormat));
    media.setChannelID(static_cast<unsigned char>(frame.nChannelID));
    media.setStreamID(static_cast<unsigned char>(frame.nStreamID));
    media.setESStreamType(static_cast<unsigned char>(frame.nESStreamType));
    media.setEncodeType(static_cast<unsigned char>(frame.nEncodeType));
    media.setFrameType(static_cast<unsigned char>(frame.nFrameType));
    media.setFrameRate(static_cast<unsigned char>(frame.nFrameRate));
    media.setSequenceID(static_cast<unsigned>(frame.nSequenceID));
    media.setTimeStamp(frame.nTimeStamp);
    media.setVideoWidth(static_cast<unsigned short>(frame.nVideoWidth));
    media.setVideoHeight(static_cast<unsigned short>(frame.nVideoHeight));
    media.setDeviceID(std::string(frame.szDeviceID, strnlen(frame.szDeviceID, 32)));
    msg.setPayloadData(frame.pszData, frame.nLength);
    ret = manager->sendMessage(connection, session, msg);
    if (ret != 0)
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::sendMediaData sendMessage failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
    return ret;
}

int TQPServerSDKImpl::createPostMessage(OvaroMessage* msg, TQPMessage& out, bool sequence, long connectionHandle)
{
    if (!msg)
        return -4;
    std::string text;
    int ret = msg->toString(text);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::createPostMessage toString failed, nRet = %d, ConnectionHandle = %ld",
                  ret, connectionHandle);
        return ret;
    }
    unsigned cseq = 0;
    if (connectionHandle != 0) {
        ITQPConnectionManager* manager = commandManager();
        ret = manager ? manager->getNextCSeq(connectionHandle, cseq) : -4;
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPServerSDKImpl::createPostMessage getNextCSeq failed, nRet = %d, ConnectionHandle = %ld", ret,
                      connectionHandle);
            return ret;
        }
    }
    TQPDataHead head = newDataHead(TQPMessageType_Post, cseq, 0, static_cast<unsigned>(text.size()));
    head.setSeqFlag(sequence ? 1 : 0);
    out.getTQPMessageHead().setTQPDataHead(head);
    out.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    return 0;
}

int TQPServerSDKImpl::postMessage(long connectionHandle, OvaroMessage* msg, bool sequence)
{
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    TQPMessage post;
    int ret = createPostMessage(msg, post, sequence, connectionHandle);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::postMessage createPostMessage failed, nRet = %d, ConnectionHandle = %ld",
                  ret, connectionHandle);
        return ret;
    }
    ret = manager->postMessage(connectionHandle, post);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::postMessage ConnectionManager postMessage failed, nRet = %d, ConnectionHandle = %ld",
                  ret, connectionHandle);
        return ret;
    }
    TQP_DEBUG(logger(), "TQPServerSDKImpl::postMessage success, ConnectionHandle = %ld", connectionHandle);
    return 0;
}

int TQPServerSDKImpl::postMessage(std::vector<long> connectionHandles, OvaroMessage* msg, bool sequence)
{
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    TQPMessage post;
    int ret = createPostMessage(msg, post, sequence, 0);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::postMessage createPostMessage failed, nRet = %d", ret);
        return ret;
    }
    ret = manager->postMessage(connectionHandles, post);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::postMessage ConnectionManager postMessage failed, nRet = %d", ret);
        return ret;
    }
    logger().debug("TQPServerSDKImpl::postMessage list success");
    return 0;
}

int TQPServerSDKImpl::postMessage(const TQPNetworkUnitType& unit, const std::vector<OvaroMessage*>& msgs,
                                  bool sequence)
{
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    if (msgs.empty()) {
        logger().error("TQPServerSDKImpl::postMessage postMessage failed, TQPMessageVec is empty");
        return -7;
    }
    std::vector<TQPMessage> posts;
    for (auto* msg : msgs) {
        if (!msg)
            continue;
        TQPMessage post;
        if (createPostMessage(msg, post, sequence, 0) == 0)
            posts.push_back(std::move(post));
    }
    if (posts.empty()) {
        logger().error("TQPServerSDKImpl::postMessage postMessage failed, create TQPMessageVec is empty");
        return -7;
    }
    int ret = manager->postMessage(unit, posts);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPServerSDKImpl::postMessage ConnectionManager postMessage failed, nRet = %d", ret);
        return ret;
    }
    TQP_DEBUG(logger(), "TQPServerSDKImpl::postMessage success, UType = %?d", static_cast<int>(unit));
    return 0;
}

// ------------------------------------------------------------ receiving

int TQPServerSDKImpl::hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                                  TQPConnectionEventType eventType, unsigned long socket)
{
    (void)socket;
    TQPServerFileTransManager* files = TQPServerFileTransManager::getInstance();
    switch (eventType) {
    case TQPEventType_Message_Arrived: {
        int ret = handleMessageRecv(connectionHandle, sessionHandle, messageType, eventType);
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPServerSDKImpl::handleEventStructVec handleMessageRecv failed, nRet = %d, ConnectionHandle = "
                      "%ld, SessionHandle = %ld",
                      ret, connectionHandle, sessionHandle);
            return ret;
        }
        TQP_DEBUG(logger(),
                  "TQPServerSDKImpl::handleEventStructVec handleMessageRecv success, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  connectionHandle, sessionHandle);
        return 0;
    }
    case TQPEventType_Session_Close: {
        if (m_server)
            m_server->handleEvent(TQPEventType_Session_Close, connectionHandle);
        TQPServerCloseEvent record{connectionHandle, sessionHandle, TQPEventType_Session_Close};
        if (m_server)
            m_server->handleEvent(ServerEventType_Close, &record);
        files->forceCloseBySession(connectionHandle, sessionHandle);
        TQP_DEBUG(logger(),
                  "TQPServerSDKImpl::handleEventStructVec FileTrans CloseBySession success, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  connectionHandle, sessionHandle);
        return 0;
    }
    case TQPEventType_Connection_close: {
        setLoggedIn(connectionHandle, false);
        if (m_server)
            m_server->handleEvent(TQPEventType_Connection_close, connectionHandle);
        ITQPConnectionManager* manager = commandManager();
        if (manager && manager->isConnectionExist(connectionHandle))
            manager->delTQPConnection(connectionHandle);
        TQPServerCloseEvent record{connectionHandle, sessionHandle, TQPEventType_Connection_close};
        if (m_server)
            m_server->handleEvent(ServerEventType_Close, &record);
        files->forceCloseBySession(connectionHandle, 0);
        TQP_DEBUG(logger(),
                  "TQPServerSDKImpl::handleEventStructVec FileTrans CloseByConnection success, ConnectionHandle = %ld",
                  connectionHandle);
        return 0;
    }
    case TQPEventType_Server_Listening:
    case TQPEventType_Server_Failed:
        if (m_server)
            m_server->handleEvent(eventType, connectionHandle);
        return 0;
    default:
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::handleEventStructVec handleMessageRecv failed, queue empty, ConnectionHandle = "
                  "%ld, SessionHandle = %ld",
                  connectionHandle, sessionHandle);
        return -7;
    }
}

int TQPServerSDKImpl::handleMessageRecv(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                                        TQPConnectionEventType eventType)
{
    (void)eventType;
    if (messageType == TQPMessageType_File) {
        int ret = TQPServerFileTransManager::getInstance()->handleRecvFileData(connectionHandle, sessionHandle);
        if (ret != 0)
            TQP_ERROR(logger(),
                      "TQPServerSDKImpl::handleMessageRecv handleRecvFileData failed, nRet = %d, ConnectionHandle = "
                      "%ld, SessionHandle = %ld",
                      ret, connectionHandle, sessionHandle);
        return ret;
    }
    if (messageType != TQPMessageType_Request)
        return 0;
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    TQPMessage request;
    int ret = manager->recvMessage(connectionHandle, sessionHandle, TQPMessageType_Request, request);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerSDKImpl::handleMessageRecv Command_Req recvMessage failed, nRet = %d, ConnectionHandle = "
                  "%ld, SessionHandle = %ld",
                  ret, connectionHandle, sessionHandle);
        return ret;
    }
    enqueue(m_requestQueue, connectionHandle, sessionHandle, request);
    return 0;
}

int TQPServerSDKImpl::handlePost(long connectionHandle, long sessionHandle, const TQPMessage& message)
{
    int ret = TQPServerFileTransManager::getInstance()->handlePost(connectionHandle, sessionHandle, message);
    if (ret != -3)
        return 0;
    bool ordered = message.getTQPMessageHead().getTQPDataHead().getSeqFlag() == 1;
    enqueue(ordered ? m_postQueue : m_requestQueue, connectionHandle, sessionHandle, message);
    return 0;
}

void TQPServerSDKImpl::enqueue(Poco::NotificationQueue& queue, long connectionHandle, long sessionHandle,
                               const TQPMessage& msg)
{
    TQPServerSessionInfo info;
    info.setConnectionHandle(connectionHandle);
    info.setSessionHandle(sessionHandle);
    info.setCSeq(msg.getTQPMessageHead().getTQPDataHead().getCSeq());
    TQPServerWorkNotification::Ptr item(new TQPServerWorkNotification);
    item->setServerSessionInfo(info);
    item->setTQPMessage(msg);
    queue.enqueueNotification(item);
    logSize(connectionHandle, sessionHandle);
}

int TQPServerSDKImpl::handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int index)
{
    (void)index;
    if (!m_server)
        return 0;
    TQPServerSessionInfo info;
    info.setConnectionHandle(connectionHandle);
    info.setSessionHandle(sessionHandle);
    info.setCSeq(message.getTQPMessageHead().getTQPDataHead().getCSeq());
    ST_SDKAVFrameInfo frame = getServerMediaInfo(message.getTQPMessageHead().getTQPMediaHead());
    frame.pszData = message.getPayloadData();
    frame.nLength = message.getPayloadDataLen();
    int ret = m_server->handleMedia(info, frame);
    if (ret != 0)
        TQP_ERROR(logger(), "TQPServerSDKImpl::handleMedia failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, connectionHandle, sessionHandle);
    return ret;
}

ST_SDKAVFrameInfo TQPServerSDKImpl::getServerMediaInfo(const TQPMediaHead& head)
{
    ST_SDKAVFrameInfo frame;
    std::strncpy(frame.szDeviceID, head.getDeviceID().c_str(), 32);
    frame.nChannelID = head.getChannelID();
    frame.nEncodeType = head.getEncodeType();
    frame.nESStreamType = head.getESStreamType();
    frame.nFrameRate = head.getFrameRate();
    frame.nFrameType = head.getFrameType();
    frame.nSequenceID = static_cast<int>(head.getSequenceID());
    frame.nStreamFormat = head.getStreamFormat();
    frame.nStreamID = head.getStreamID();
    frame.nTimeStamp = head.getTimeStamp();
    frame.nVideoWidth = head.getVideoWidth();
    frame.nVideoHeight = head.getVideoHeight();
    return frame;
}

void TQPServerSDKImpl::logSize(long connectionHandle, long sessionHandle)
{
    int requests = m_requestQueue.size();
    int posts = m_postQueue.size();
    if (requests <= QUEUE_WARNING_SIZE && posts <= QUEUE_WARNING_SIZE)
        return;
    unsigned now = static_cast<unsigned>(System::getSecondCount());
    unsigned last = m_lastQueueWarning.load();
    if (now >= last && now - last <= QUEUE_WARNING_INTERVAL && last != 0)
        return;
    if (!m_lastQueueWarning.compare_exchange_strong(last, now))
        return;  // another thread warned just now
    TQP_ERROR(logger(),
              "TQPServerSDKImpl::logSize Message cache too much, ReqQueue Size = %d, PostQueue Size = %d, "
              "ConnectionHandle = %ld, SessionHandle = %ld",
              requests, posts, connectionHandle, sessionHandle);
}

// ------------------------------------------------------------ other

void TQPServerSDKImpl::stopFileTrans(long fileTransHandle)
{
    TQPServerFileTransManager* files = TQPServerFileTransManager::getInstance();
    files->forceClose(fileTransHandle);
    long connection = 0;
    long session = 0;
    ITQPConnectionManager* manager = commandManager();
    if (files->getSessionHandle(fileTransHandle, connection, session) == 0 && manager) {
        manager->delSession(connection, session);
        TQP_DEBUG(logger(), "TQPServerSDKImpl::stopFileTrans delSession, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
    }
}

int TQPServerSDKImpl::getConnectionNetInfo(long connectionHandle, std::string& remoteIP, int& remotePort,
                                           std::string& localIP, int& localPort)
{
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    return manager->getConncetionNetInfo(connectionHandle, remoteIP, remotePort, localIP, localPort);
}

bool TQPServerSDKImpl::isConnectionLoggedIn(long connectionHandle)
{
    std::lock_guard<std::mutex> lock(m_loggedInLock);
    return m_loggedIn.count(connectionHandle) != 0;
}

void TQPServerSDKImpl::setLoggedIn(long connectionHandle, bool loggedIn)
{
    std::lock_guard<std::mutex> lock(m_loggedInLock);
    if (loggedIn)
        m_loggedIn.insert(connectionHandle);
    else
        m_loggedIn.erase(connectionHandle);
}
