#include "TQPConnection.h"

#include "CycleBufferClient.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPLogMacros.h"
#include "TQPMessageParser.h"

#include <cstdlib>
#include <cstring>

std::atomic<int> TQPConnection::counter{0};

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

unsigned now()
{
    return static_cast<unsigned>(System::getSecondCount());
}

const TQPDataHead& dataHead(const TQPMessage& msg)
{
    return msg.getTQPMessageHead().getTQPDataHead();
}

unsigned long socketId(TQPSocketInterface* socket)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(socket));
}

} // namespace

TQPConnection::TQPConnection()
{
    ++counter;
}

TQPConnection::~TQPConnection()
{
    unInit();
    freeSendBuffer();
    for (auto& slot : m_sessions) {
        delete slot;
        slot = nullptr;
    }
    --counter;
}

void TQPConnection::printCounter()
{
    TQP_DEBUG(logger(), "TQPConnection Counter: %d", counter.load());
}

// ============================================================ set-up

int TQPConnection::init(TQPSocketInterface* socket, ITQPConnectionEventListener* listener, unsigned sendBufferSize,
                        unsigned recvBufferSize)
{
    if (!socket || !listener || sendBufferSize == 0 || recvBufferSize == 0)
        return -1;
    m_socket = socket;
    m_lastSocket = socket;
    m_listener = listener;
    TQPSocketNetWorkInfo info = socket->getNetWorkInfo();
    m_remoteIP = info.remoteIP;
    m_remotePort = info.remotePort;
    m_localIP = info.localIP;
    m_localPort = info.localPort;

    m_defaultSession.setSessionState(TQPSession::TQPSessionState_Opened);
    m_defaultSession.setHeartbeatReqTime(now());
    m_defaultSession.setHeartbeatRespTime(now());

    if (sendBufferSize > MAX_SEND_BUFFER_SIZE) {
        TQP_ERROR(logger(), "TQPConnection::init checkSendBuf error, nRet = %d, SendBufSize = %u", -5,
                  sendBufferSize);
        return -5;
    }
    delete[] m_sendBuf;
    m_sendBuf = new char[sendBufferSize];
    std::memset(m_sendBuf, 0, sendBufferSize);
    m_sendBufSize = static_cast<int>(sendBufferSize);

    m_stateMachine.setCycleBufferServer(m_cycleBufferServer);
    m_stateMachine.setSessionArray(m_sessions, &m_defaultSession);
    int ret = m_stateMachine.alloc(recvBufferSize);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPConnection::init TQPMsgStateMachine.alloc error, nRet = %d, RecvBufSize = %u", ret,
                  recvBufferSize);
        freeSendBuffer();
        return ret;
    }
    m_recvBufSize = recvBufferSize;
    m_nextSessionID = m_uType == TQPNetworkUnitType_CMU ? CMU_FIRST_SESSION_ID : 0;
    if (socket->getSocketUsingSSL())
        m_type = TQPConnectionType_SSL;
    m_state.store(TQPConnectionState_Normal);
    m_cseq = 0;
    return 0;
}

void TQPConnection::freeSendBuffer()
{
    delete[] m_sendBuf;
    m_sendBuf = nullptr;
    m_sendBufSize = 0;
    delete[] m_tempSendBuf;
    m_tempSendBuf = nullptr;
}

void TQPConnection::unInit()
{
    if (m_state.load() == TQPConnectionState_Closed)
        return;
    m_state.store(TQPConnectionState_Closed);
    if (m_listener) {
        TQPSocketInterface* socket;
        {
            OvaroMutex lock(m_sendLock, 210);
            socket = m_socket;
            m_socket = nullptr;
        }
        for (auto* session : m_sessions) {
            if (session && session->getSessionState() != TQPSession::TQPSessionState_Closed) {
                session->setSessionState(TQPSession::TQPSessionState_Closed);
                raise(session->getSessionHandle(), TQPMessageType_None, TQPEventType_Session_Close, socket);
            }
        }
        if (socket)
            raise(0, TQPMessageType_None, TQPEventType_Connection_close, socket);
        m_listener = nullptr;
    }
    OvaroMutex lock(m_sessionLock, 210);
    m_stateMachine.release();
    freeSendBuffer();
    for (auto& slot : m_sessions) {
        delete slot;
        slot = nullptr;
    }
    m_nextSessionID = 0;
    m_cseq = 0;
    m_outstanding.clear();
}

void TQPConnection::updateSocket(TQPSocketInterface* socket)
{
    OvaroMutex lock(m_sendLock, 210);
    m_socket = socket;
    m_lastSocket = socket;
}

void TQPConnection::raise(long sessionHandle, TQPMessageType type, TQPConnectionEventType event,
                          TQPSocketInterface* socket)
{
    if (m_listener)
        m_listener->hanldeEvent(m_connectionHandle, sessionHandle, type, event, socketId(socket));
}

// ============================================================ sessions

long TQPConnection::createSessionHandle(int slot)
{
    return static_cast<long>(slot) + 100000L * (std::rand() % 900) + 10000000L;
}

int TQPConnection::freeSlot() const
{
    for (int i = 0; i < SESSION_SLOTS; ++i)
        if (!m_sessions[i])
            return i;
    return -1;
}

int TQPConnection::newSession(long& sessionHandle, bool media)
{
    OvaroMutex lock(m_sessionLock, 210);
    int slot = freeSlot();
    if (slot < 0) {
        TQP_ERROR(logger(), "TQPConnection:: New Session failed, queue is max, ConnectionHandle = %ld",
                  m_connectionHandle);
        return -6;
    }
    auto* session = new TQPSession();
    sessionHandle = createSessionHandle(slot);
    session->setSessionHandle(sessionHandle);
    session->setSessionState(TQPSession::TQPSessionState_New);
    session->setHeartbeatRespTime(now());
    if (media && !m_defaultSession.getCycleBufferClient())
        m_defaultSession.initCycleBufferClient(m_cycleBufferServer);
    session->setMediaOnDefaultStream(media);
    m_sessions[slot] = session;
    TQP_DEBUG(logger(),
              "TQPConnection:: New Session success, ConnectionHandle = %ld, SessionHandle = %ld, Session state is new",
              m_connectionHandle, sessionHandle);
    return 0;
}

void TQPConnection::delSession(long sessionHandle)
{
    OvaroMutex lock(m_sessionLock, 210);
    int slot = getSessionIndex(sessionHandle);
    if (slot < 0) {
        TQP_ERROR(logger(), "TQPConnection:: delete Session failed, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, sessionHandle);
        return;
    }
    TQPSession* session = m_sessions[slot];
    session->setSessionState(TQPSession::TQPSessionState_Closed);
    TQP_DEBUG(logger(),
              "TQPConnection:: delete Session success, ConnectionHandle = %ld, SessionHandle = %ld, SessionID = %ld, "
              "Session state is closed",
              m_connectionHandle, sessionHandle, static_cast<long>(session->getSessionID()));
    raise(sessionHandle, TQPMessageType_None, TQPEventType_Session_Close, m_socket);
}

int TQPConnection::getSessionIndex(long sessionHandle)
{
    long slot = sessionHandle % 100000L;
    if (slot < 0 || slot >= SESSION_SLOTS) {
        TQP_ERROR(logger(),
                  "TQPConnection::getSessionIndex failed, bad parameter, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, sessionHandle);
        return -1;
    }
    if (!m_sessions[slot]) {
        TQP_ERROR(logger(),
                  "TQPConnection::getSessionIndex failed, session is null, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, sessionHandle);
        return -4;
    }
    if (m_sessions[slot]->getSessionHandle() != sessionHandle) {
        TQP_ERROR(logger(),
                  "TQPConnection::getSessionIndex failed, sessionHandle does not match, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  m_connectionHandle, sessionHandle);
        return -1;
    }
    return static_cast<int>(slot);
}

int TQPConnection::getSessionID(long sessionHandle, unsigned& sessionId)
{
    OvaroMutex lock(m_sessionLock, 210);
    int slot = getSessionIndex(sessionHandle);
    if (slot < 0)
        return slot;
    sessionId = m_sessions[slot]->getSessionID();
    return 0;
}

Poco::AutoPtr<CycleBufferClient> TQPConnection::getCycleBufferClient(long sessionHandle)
{
    OvaroMutex lock(m_sessionLock, 210);
    int slot = getSessionIndex(sessionHandle);
    if (slot < 0)
        return m_defaultSession.getCycleBufferClient();
    return m_sessions[slot]->getCycleBufferClient();
}

unsigned TQPConnection::getNextCSeq()
{
    OvaroMutex lock(m_sessionLock, 210);
    uint16_t value = m_cseq;
    if (value == 0)
        value = 1;
    m_cseq = static_cast<uint16_t>(value + 1);
    return value;
}

TQPSession* TQPConnection::sessionAt(long sessionHandle)
{
    if (sessionHandle <= 0)
        return &m_defaultSession;
    int slot = getSessionIndex(sessionHandle);
    return slot < 0 ? nullptr : m_sessions[slot];
}

TQPSession* TQPConnection::findSessionByID(unsigned sessionId)
{
    for (auto* session : m_sessions)
        if (session && session->getSessionID() == sessionId)
            return session;
    return nullptr;
}

// ============================================================ outstanding requests

bool TQPConnection::isHeartbeat(const TQPMessage& msg) const
{
    return msg.getPayloadDataLen() == 0 && dataHead(msg).getSessionCtrlType() == TQPSessionCtrlType_Within;
}

void TQPConnection::dropQueuedReplies(unsigned cseq)
{
    size_t dropped = m_defaultSession.removeMessages(TQPSession::TQPSessionMessageQueue_Recv,
                                                     TQPMessageType_Response, cseq);
    for (auto* session : m_sessions)
        if (session)
            dropped += session->removeMessages(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Response, cseq);
    if (dropped > 0)
        TQP_ERROR(logger(),
                  "TQPConnection::dropQueuedReplies stale response dropped, CSeq = %u, Count = %?d, ConnectionHandle = "
                  "%ld",
                  cseq, dropped, m_connectionHandle);
}

void TQPConnection::registerRequest(unsigned cseq)
{
    cseq &= 0xFFFF;
    // A reply still queued under this CSeq belongs to an older request that
    // used the number before it wrapped; the new request must not take it.
    dropQueuedReplies(cseq);
    m_outstanding[cseq] = now();
}

void TQPConnection::forgetTakenReply(const TQPMessage& msg)
{
    if (dataHead(msg).getMessageType() == TQPMessageType_Response)
        m_outstanding.erase(dataHead(msg).getCSeq() & 0xFFFF);
}

void TQPConnection::cancelRequest(unsigned cseq)
{
    OvaroMutex lock(m_sessionLock, 210);
    cseq &= 0xFFFF;
    m_outstanding.erase(cseq);
    dropQueuedReplies(cseq);
}

bool TQPConnection::isRequestOutstanding(unsigned cseq)
{
    OvaroMutex lock(m_sessionLock, 210);
    return m_outstanding.count(cseq & 0xFFFF) != 0;
}

void TQPConnection::expireOutstandingRequests()
{
    OvaroMutex lock(m_sessionLock, 210);
    unsigned current = now();
    for (auto it = m_outstanding.begin(); it != m_outstanding.end();) {
        if (current - it->second > OUTSTANDING_REQUEST_LIMIT) {
            unsigned cseq = it->first;
            it = m_outstanding.erase(it);
            dropQueuedReplies(cseq);
        } else {
            ++it;
        }
    }
}

// ============================================================ sending

void TQPConnection::closeSessionAfterSend(TQPSession* session, const char* text)
{
    if (session && session != &m_defaultSession &&
        session->getSessionState() == TQPSession::TQPSessionState_Closing) {
        session->setSessionState(TQPSession::TQPSessionState_Closed);
        TQP_DEBUG(logger(), text, m_connectionHandle, session->getSessionHandle());
        raise(session->getSessionHandle(), TQPMessageType_None, TQPEventType_Session_Close, m_socket);
    }
}

int TQPConnection::sendMessage(long sessionHandle, const TQPMessage& msg, bool queued)
{
    OvaroMutex lock(m_sessionLock, 210);
    TQPSession* session = nullptr;
    unsigned char type = dataHead(msg).getMessageType();
    if (sessionHandle <= 0) {
        session = &m_defaultSession;
    } else {
        unsigned char control = dataHead(msg).getSessionCtrlType();
        int slot = getSessionIndex(sessionHandle);
        if (slot < 0) {
            if (type != TQPMessageType_Response && type != TQPMessageType_Post) {
                TQP_ERROR(logger(),
                          "TQPConnection::sendMessage SessionID error, cMessageType = %d, ConnectionHandle = %ld, "
                          "SessionHandle = %ld",
                          static_cast<int>(type), m_connectionHandle, sessionHandle);
                return -1;
            }
        } else {
            session = m_sessions[slot];
            if (session->getSessionState() == TQPSession::TQPSessionState_New) {
                if (type == TQPMessageType_Request && control == TQPSessionCtrlType_Open) {
                    session->setSessionState(TQPSession::TQPSessionState_Opening);
                    session->setCreateSessionCSeq(dataHead(msg).getCSeq());
                    TQP_DEBUG(logger(),
                              "TQPConnection::sendMessage Session state is opening, ConnectionHandle = %?d, "
                              "SessionHandle = %?d",
                              m_connectionHandle, sessionHandle);
                } else {
                    TQP_ERROR(logger(),
                              "TQPConnection::sendMessage cSessionCtrlType failed! cSessionCtrlType[%?d] "
                              "cMessageType[%?d], ConnectionHandle = %?d, SessionHandle = %?d",
                              static_cast<int>(control), static_cast<int>(type), m_connectionHandle, sessionHandle);
                    return -1;
                }
            }
        }
    }

    if (queued) {
        if (!session) {
            // A queued message needs a session's send queue to wait in.
            TQP_ERROR(logger(),
                      "TQPConnection::sendMessage SessionID error, cMessageType = %d, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      static_cast<int>(type), m_connectionHandle, sessionHandle);
            return -1;
        }
        int ret = session->pushMessage(TQPSession::TQPSessionMessageQueue_Send, msg);
        session->logSize(m_connectionHandle);
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPConnection::sendMessage pushMessage Send error, nRet = %d, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      ret, m_connectionHandle, sessionHandle);
            return ret;
        }
        return 0;
    }

    int ret = sendBySocket(msg);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::sendMessage sendBySocket error, nRet = %d, ConnectionHandle = %ld, SessionHandle = "
                  "%ld",
                  ret, m_connectionHandle, sessionHandle);
        return ret;
    }
    if (type == TQPMessageType_Request && !isHeartbeat(msg))
        registerRequest(dataHead(msg).getCSeq());
    closeSessionAfterSend(session,
                          "TQPConnection::sendMessage Session state is closed, delSession, ConnectionHandle = %ld, "
                          "SessionHandle = %ld");
    return 0;
}

int TQPConnection::sendBySocket(const TQPMessage& msg)
{
    if (!m_socket) {
        TQP_ERROR(logger(), "TQPConnection::sendBySocket error, socket is null, ConnectionHandle = %ld",
                  m_connectionHandle);
        return -4;
    }
    unsigned char type = dataHead(msg).getMessageType();
    if (type == 0) {
        TQP_ERROR(logger(), "Send TQPMessage_Command_unknow! ConnectionHandle = %ld", m_connectionHandle);
        return -1;
    }
    if (type > 5) {
        TQP_ERROR(logger(), "Send TQPMessage type is undifined!, Type = %d, ConnectionHandle = %ld",
                  static_cast<int>(type), m_connectionHandle);
        return -1;
    }
    if (type == TQPMessageType_Media) {
        int ret = sendMediaMessage(msg);
        if (ret != 0)
            TQP_ERROR(logger(), "sendMediaMessage error, nRet = %d, ConnectionHandle = %ld", ret, m_connectionHandle);
        // A dropped frame is reported: the sender decides whether to go on.
        return ret;
    }
    int ret = sendCommandMessage(msg);
    if (ret != 0)
        TQP_ERROR(logger(), "sendCommandMessage error, nRet = %d, ConnectionHandle = %ld", ret, m_connectionHandle);
    return ret;
}

int TQPConnection::sendCommandMessage(const TQPMessage& msg)
{
    char* buf = nullptr;
    int size = 0;
    int ret = checkSendBuf(static_cast<int>(msg.getPayloadDataLen()) + 1024, buf, size);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPConnection::sendCommandMessage checkSendBuf error, nRet = %d, ConnectionHandle = %ld",
                  ret, m_connectionHandle);
        return ret;
    }
    unsigned written = 0;
    ret = TQPMessageParser::toBuf(msg, buf, static_cast<unsigned>(size), written);
    if (ret != 0) {
        ReleaseTempSendBuf();
        TQP_ERROR(logger(), "TQPConnection::sendCommandMessage toBuf error, nRet = %d, ConnectionHandle = %ld", ret,
                  m_connectionHandle);
        return ret;
    }
    OvaroMutex lock(m_sendLock, 210);
    if (!m_socket) {
        ReleaseTempSendBuf();
        TQP_ERROR(logger(), "TQPConnection::sendCommandMessage error, socket is null, ConnectionHandle = %ld",
                  m_connectionHandle);
        return -4;
    }
    ret = m_socket->send(buf, static_cast<int>(written));
    ReleaseTempSendBuf();
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::sendCommandMessage m_pobjSocket->send error, nRet = %d, ConnectionHandle = %ld", ret,
                  m_connectionHandle);
        return ret;
    }
    return 0;
}

int TQPConnection::sendMediaMessage(const TQPMessage& msg)
{
    char* buf = nullptr;
    int size = 0;
    int ret = checkSendBuf(static_cast<int>(msg.getPayloadDataLen()) + 1024, buf, size);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPConnection::sendMediaMessage checkSendBuf error, nRet = %d, ConnectionHandle = %ld",
                  ret, m_connectionHandle);
        return ret;
    }
    unsigned written = 0;
    ret = TQPMessageParser::toHeadBuf(msg, buf, static_cast<unsigned>(size), written);
    if (ret != 0) {
        ReleaseTempSendBuf();
        TQP_ERROR(logger(), "TQPConnection::sendMediaMessage toHeadBuf error, nRet = %d, ConnectionHandle = %ld", ret,
                  m_connectionHandle);
        return ret;
    }
    OvaroMutex lock(m_sendLock, 210);
    if (!m_socket) {
        ReleaseTempSendBuf();
        TQP_ERROR(logger(), "TQPConnection::sendMediaMessage error, socket is null, ConnectionHandle = %ld",
                  m_connectionHandle);
        return -4;
    }
    // Heads and frame leave as one write or not at all: heads queued without
    // their frame would make the peer read the next message as frame bytes.
    ret = m_socket->sendMedia(buf, static_cast<int>(written), msg.getPayloadData(),
                              static_cast<int>(msg.getPayloadDataLen()));
    ReleaseTempSendBuf();
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPConnection::sendMediaMessage m_pobjSocket->send head error, nRet = %d, ConnectionHandle = %ld",
                  ret, m_connectionHandle);
        return ret;
    }
    return 0;
}

int TQPConnection::checkSendBuf(int need, char*& buf, int& size)
{
    if (static_cast<unsigned>(m_sendBufSize) >= static_cast<unsigned>(need)) {
        buf = m_sendBuf;
        size = m_sendBufSize;
        return 0;
    }
    int newSize = static_cast<int>(static_cast<int64_t>(need) * 3 / 2);
    if (newSize < 0 || static_cast<unsigned>(newSize) > MAX_SEND_BUFFER_SIZE)
        return -5;
    delete[] m_tempSendBuf;
    m_tempSendBuf = new char[newSize];
    std::memset(m_tempSendBuf, 0, newSize);
    buf = m_tempSendBuf;
    size = newSize;
    TQP_DEBUG(logger(), "TQPConnection::checkSendBuf success, m_nSendBufSize = %u, nNewBufSize = %u, ConnectionHandle = %ld",
              static_cast<unsigned>(m_sendBufSize), static_cast<unsigned>(newSize), m_connectionHandle);
    return 0;
}

int TQPConnection::ReleaseTempSendBuf()
{
    delete[] m_tempSendBuf;
    m_tempSendBuf = nullptr;
    return 0;
}

int TQPConnection::allocSendBuf(int size)
{
    if (size < 0 || static_cast<unsigned>(size) > MAX_SEND_BUFFER_SIZE)
        return -5;
    OvaroMutex lock(m_sessionLock, 210);
    delete[] m_sendBuf;
    m_sendBuf = new char[size > 0 ? size : 1];
    std::memset(m_sendBuf, 0, size > 0 ? size : 1);
    m_sendBufSize = size;
    return 0;
}

int TQPConnection::sendBySocket()
{
    OvaroMutex lock(m_sessionLock, 210);
    bool anySent = false;
    auto flush = [&](TQPSession* session) {
        int ret = sendBySocket(session);
        if (ret != 0)
            TQP_ERROR(logger(), "sendBySocket error, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld", ret,
                      m_connectionHandle, session->getSessionHandle());
        else
            anySent = true;
        closeSessionAfterSend(session,
                              "TQPConnection::sendBySocket Session state is closed, delSession, ConnectionHandle = "
                              "%ld, SessionHandle = %ld");
    };
    flush(&m_defaultSession);
    for (auto* session : m_sessions)
        if (session)
            flush(session);
    return anySent ? 0 : -7;
}

int TQPConnection::sendBySocket(TQPSession* session)
{
    if (!session)
        return -4;
    OvaroMutex lock(m_sessionLock, 210);
    std::vector<TQPMessage> messages;
    int ret = session->popMessage(TQPSession::TQPSessionMessageQueue_Send, TQPMessageType_None, messages);
    if (ret != 0) {
        if (ret == -7)
            closeSessionAfterSend(session,
                                  "TQPConnection::sendBySocket Session state is closed, delSession, ConnectionHandle = "
                                  "%ld, SessionHandle = %ld");
        TQP_ERROR(logger(),
                  "TQPConnection::sendBySocket popMessage error, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, m_connectionHandle, session->getSessionHandle());
        return ret;
    }
    for (const auto& msg : messages) {
        ret = sendBySocket(msg);
        if (ret != 0)
            break;
        if (dataHead(msg).getMessageType() == TQPMessageType_Request && !isHeartbeat(msg))
            registerRequest(dataHead(msg).getCSeq());
    }
    return ret;
}

// ============================================================ taking

int TQPConnection::getMessage(long sessionHandle, TQPMessageType type, TQPMessage& out)
{
    OvaroMutex lock(m_sessionLock, 210);
    TQPSession* session = &m_defaultSession;
    if (sessionHandle > 0) {
        int slot = getSessionIndex(sessionHandle);
        if (slot < 0)
            return slot;
        session = m_sessions[slot];
    }
    int ret = session->popMessage(TQPSession::TQPSessionMessageQueue_Recv, type, out);
    if (ret == 0)
        forgetTakenReply(out);
    else if (ret == -7)
        closeSessionAfterSend(session,
                              "TQPConnection::getMessage Session state is closed, delSession, ConnectionHandle = %ld, "
                              "SessionHandle = %ld");
    return ret;
}

int TQPConnection::getMessage(long sessionHandle, TQPMessageType type, unsigned cseq, TQPMessage& out)
{
    OvaroMutex lock(m_sessionLock, 210);
    TQPSession* session = &m_defaultSession;
    if (sessionHandle > 0) {
        int slot = getSessionIndex(sessionHandle);
        if (slot < 0)
            return slot;
        session = m_sessions[slot];
    }
    int ret = session->popMessage(TQPSession::TQPSessionMessageQueue_Recv, type, cseq, out);
    if (ret == 0)
        forgetTakenReply(out);
    return ret;
}

int TQPConnection::getMessage(long sessionHandle, TQPMessageType type, std::vector<TQPMessage>& out)
{
    OvaroMutex lock(m_sessionLock, 210);
    TQPSession* session = &m_defaultSession;
    if (sessionHandle > 0) {
        int slot = getSessionIndex(sessionHandle);
        if (slot < 0)
            return slot;
        session = m_sessions[slot];
    }
    int ret = session->popMessage(TQPSession::TQPSessionMessageQueue_Recv, type, out);
    if (ret == 0) {
        for (const auto& msg : out)
            forgetTakenReply(msg);
    } else if (ret == -7) {
        closeSessionAfterSend(session,
                              "TQPConnection::getMessage Session state is closed, delSession, ConnectionHandle = %ld, "
                              "SessionHandle = %ld");
    }
    return ret;
}
