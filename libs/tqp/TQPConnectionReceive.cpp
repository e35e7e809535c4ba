// The receiving half of TQPConnection: dispatch of received messages by type,
// the route queue, clean-up of closed sessions and the loss of the socket.
#include "TQPConnection.h"

#include "CycleBufferClient.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPLogMacros.h"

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

} // namespace

int TQPConnection::handleRecvData(char* data, unsigned len)
{
    if (!data) {
        TQP_ERROR(logger(), "TQPConnection::handleRecvData p_pszData is NULL, p_nDataLen = %d, ConnectionHandle = %ld",
                  static_cast<int>(len), m_connectionHandle);
        return -4;
    }
    int parseResult = m_stateMachine.parse(data, len);
    if (parseResult != 0)
        TQP_ERROR(logger(), "TQPConnection::handleRecvData parse error, nRet = %d, ConnectionHandle = %ld",
                  parseResult, m_connectionHandle);
    // The state machine has already skipped the refused message and found
    // the next begin mark; what it completed, before and after the refusal,
    // is delivered now rather than left to go stale.
    int ret = handleRecvMessage();
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPConnection::handleRecvData handleRecvMessage error, nRet = %d, ConnectionHandle = %ld",
                  ret, m_connectionHandle);
        return ret;
    }
    return parseResult;
}

int TQPConnection::handleRecvMessage()
{
    if (!m_stateMachine.haveMessage())
        return 0;
    std::vector<TQPMessage> messages;
    int ret = m_stateMachine.getAllMessage(messages);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::recvBySocket TQPMsgStateMachine.getAllMessage error, nRet = %d, ConnectionHandle = "
                  "%ld",
                  ret, m_connectionHandle);
        m_stateMachine.reset();
    }
    for (auto& msg : messages) {
        unsigned char type = dataHead(msg).getMessageType();
        if (isHeartbeat(msg)) {
            int r = 0;
            if (type == TQPMessageType_Response)
                r = handleHeartbeatResp(msg);
            else if (type == TQPMessageType_Request)
                r = handleHeartbeatReq(msg);
            if (r != 0 && r != -3) {
                TQP_ERROR(logger(), "TQPConnection::handleRecvMessage handleHeartbeatReq error, nRet = %d, ConnectionHandle = %ld",
                          r, m_connectionHandle);
                return r;
            }
            continue;
        }
        int r = 0;
        const char* text = nullptr;
        switch (type) {
        case TQPMessageType_Request:
            r = handleReqMessage(msg);
            text = "TQPConnection::handleRecvMessage handleReqMessage error, nRet = %d, ConnectionHandle = %ld";
            break;
        case TQPMessageType_Response:
            r = handleRespMessage(msg);
            text = "TQPConnection::handleRecvMessage handleRespMessage error, nRet = %d, ConnectionHandle = %ld";
            break;
        case TQPMessageType_Post:
            r = handlePostMessage(msg);
            text = "TQPConnection::handleRecvMessage handlePostMessage error, nRet = %d, ConnectionHandle = %ld";
            break;
        case TQPMessageType_Media:
            r = handleMediaMessage(msg);
            text = "TQPConnection::handleRecvMessage handleMediaMessage error, nRet = %d, ConnectionHandle = %ld";
            break;
        case TQPMessageType_File:
            r = handleFileMessage(msg);
            text = "TQPConnection::handleRecvMessage handleFileMessage error, nRet = %d, ConnectionHandle = %ld";
            break;
        default:
            break;
        }
        if (r != 0 && text)
            TQP_ERROR(logger(), text, r, m_connectionHandle);
    }
    return 0;
}

int TQPConnection::handleReqMessage(TQPMessage& msg)
{
    if (dataHead(msg).getMessageType() != TQPMessageType_Request)
        return -1;
    OvaroMutex lock(m_sessionLock, 210);
    unsigned char control = dataHead(msg).getSessionCtrlType();
    unsigned id = dataHead(msg).getSessionID();
    TQPSession* session = nullptr;
    if (control != TQPSessionCtrlType_Open && id == 0) {
        session = &m_defaultSession;
    } else {
        // Sessions created here and not yet answered have no id of their own
        // yet (0): they must not capture the peer's open request.
        for (auto* candidate : m_sessions) {
            if (candidate && candidate->getSessionID() == id &&
                candidate->getSessionState() != TQPSession::TQPSessionState_Opening &&
                candidate->getSessionState() != TQPSession::TQPSessionState_New) {
                session = candidate;
                break;
            }
        }
        if (!session) {
            if (control != TQPSessionCtrlType_Open) {
                TQP_ERROR(logger(),
                          "TQPConnection::handleReqMessage recv TQPMessage bad parameter, \t\t\t\t\t\tcMessageType = "
                          "%d, SessionID = %ud, SessionCtrlType = %d, ConnectionHandle = %ld",
                          static_cast<int>(dataHead(msg).getMessageType()), id, static_cast<int>(control),
                          m_connectionHandle);
                return -1;
            }
            int slot = freeSlot();
            if (slot < 0) {
                TQP_ERROR(logger(), "TQPConnection::handleReqMessage new Session failed, queue is max, ConnectionHandle = %ld",
                          m_connectionHandle);
                return -6;
            }
            session = new TQPSession();
            session->setSessionID(++m_nextSessionID);
            session->setSessionHandle(createSessionHandle(slot));
            session->setSessionState(TQPSession::TQPSessionState_Opened);
            session->setHeartbeatRespTime(now());
            session->setHeartbeatReqTime(now());
            session->setCreateSessionCSeq(dataHead(msg).getCSeq());
            m_sessions[slot] = session;
            msg.getTQPMessageHead().getTQPDataHead().setSessionID(session->getSessionID());
            if (dataHead(msg).getExternHeadMark() == 1) {
                unsigned char route = msg.getTQPMessageHead().getTQPRouteExHead().getRouteType();
                if ((route == TQPMessageRouteType_LiveOpen || route == TQPMessageRouteType_VoiceBroadcastOpen) &&
                    !m_defaultSession.getCycleBufferClient())
                    m_defaultSession.initCycleBufferClient(m_cycleBufferServer);
            }
            TQP_DEBUG(logger(),
                      "TQPConnection::handleReqMessage Session state is opened, newSession, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      m_connectionHandle, session->getSessionHandle());
        }
    }
    long handle = session == &m_defaultSession ? 0 : session->getSessionHandle();
    if (control == TQPSessionCtrlType_Close && id != 0) {
        session->setSessionState(TQPSession::TQPSessionState_Closing);
        TQP_DEBUG(logger(),
                  "TQPConnection::handleReqMessage Session state is closing, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, handle);
        raise(handle, TQPMessageType_None, TQPEventType_Session_Close, m_socket);
    }
    bool routed = dataHead(msg).getExternHeadMark() != 0;
    int ret = session->pushMessage(routed ? TQPSession::TQPSessionMessageQueue_Route
                                          : TQPSession::TQPSessionMessageQueue_Recv,
                                   msg);
    session->logSize(m_connectionHandle);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::handleRecvMessage pushMessage Recv error, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, m_connectionHandle, handle);
        return -6;
    }
    if (!routed)
        raise(handle, TQPMessageType_Request, TQPEventType_Message_Arrived, m_socket);
    return 0;
}

int TQPConnection::handleRespMessage(const TQPMessage& msg)
{
    if (dataHead(msg).getMessageType() != TQPMessageType_Response) {
        TQP_ERROR(logger(), "TQPConnection::handleRespMessage failed, cMessageType error, ConnectionHandle = %ld",
                  m_connectionHandle);
        return -1;
    }
    OvaroMutex lock(m_sessionLock, 210);
    unsigned char control = dataHead(msg).getSessionCtrlType();
    unsigned id = dataHead(msg).getSessionID();
    unsigned cseq = dataHead(msg).getCSeq();
    TQPSession* session = nullptr;
    if (id == 0) {
        session = &m_defaultSession;
        session->setHeartbeatRespTime(now());
    } else {
        session = findSessionByID(id);
        if (session) {
            session->setHeartbeatRespTime(now());
        } else if (control == TQPSessionCtrlType_Open) {
            for (auto* candidate : m_sessions) {
                if (candidate && candidate->getSessionState() == TQPSession::TQPSessionState_Opening &&
                    candidate->getCreateSessionCSeq() == cseq) {
                    session = candidate;
                    break;
                }
            }
            if (!session) {
                TQP_ERROR(logger(), "TQPConnection::handleRespMessage SessionID = %u, Session is NULL, ConnectionHandle = %ld",
                          id, m_connectionHandle);
                return -1;
            }
            session->setSessionState(TQPSession::TQPSessionState_Opened);
            session->setSessionID(id);
            session->setHeartbeatReqTime(now());
            TQP_DEBUG(logger(),
                      "TQPConnection::handleRespMessage Session state is openend, ConnectionHandle = %ld, SessionHandle "
                      "= %ld",
                      m_connectionHandle, session->getSessionHandle());
        } else {
            TQP_ERROR(logger(),
                      "TQPConnection::handleRespMessage recv TQPMessage bad parameter, \t\t\t\t\tcMessageType = %d, "
                      "SessionID = %ud, SessionCtrlType = %d, ConnectionHandle = %ld",
                      static_cast<int>(dataHead(msg).getMessageType()), id, static_cast<int>(control),
                      m_connectionHandle);
            return -1;
        }
    }
    long handle = session == &m_defaultSession ? 0 : session->getSessionHandle();
    if (control == TQPSessionCtrlType_Close && id != 0) {
        session->setSessionState(TQPSession::TQPSessionState_Closing);
        TQP_DEBUG(logger(),
                  "TQPConnection::handleRespMessage Session state is closing, ConnectionHandle = %ld, SessionHandle = "
                  "%ld",
                  m_connectionHandle, handle);
        raise(handle, TQPMessageType_None, TQPEventType_Session_Close, m_socket);
    }
    // Only a reply that someone still waits for is kept: an orphan would
    // otherwise sit in the queue until a request reusing its CSeq after the
    // 16-bit wrap took it as its own.
    if (m_outstanding.count(cseq & 0xFFFF) == 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::handleRespMessage no request waits for this response, dropped, CSeq = %u, "
                  "ConnectionHandle = %ld, SessionHandle = %ld",
                  cseq, m_connectionHandle, handle);
        return 0;
    }
    bool routed = dataHead(msg).getExternHeadMark() != 0;
    int ret = session->pushMessage(routed ? TQPSession::TQPSessionMessageQueue_Route
                                          : TQPSession::TQPSessionMessageQueue_Recv,
                                   msg);
    session->logSize(m_connectionHandle);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPConnection::handleRecvMessage pushMessage Recv error, nRet = %d, ConnectionHandle = %ld",
                  ret, m_connectionHandle);
        return ret;
    }
    raise(handle, TQPMessageType_Response, TQPEventType_Message_Arrived, m_socket);
    return 0;
}

int TQPConnection::handlePostMessage(const TQPMessage& msg)
{
    return queueOnSession(msg, TQPMessageType_Post, "handlePostMessage");
}

int TQPConnection::handleFileMessage(const TQPMessage& msg)
{
    return queueOnSession(msg, TQPMessageType_File, "handleFileMessage");
}

// Posts and file chunks: the message goes to its session's receive queue and
// the session's owner is told; a file chunk that closes its session marks it
// closing first. function names the caller in the log lines.
int TQPConnection::queueOnSession(const TQPMessage& msg, TQPMessageType type, const char* function)
{
    if (dataHead(msg).getMessageType() != type)
        return -1;
    OvaroMutex lock(m_sessionLock, 210);
    unsigned id = dataHead(msg).getSessionID();
    TQPSession* session = id == 0 ? &m_defaultSession : findSessionByID(id);
    const std::string name(function);
    if (!session) {
        TQP_ERROR(logger(),
                  "TQPConnection::%s recv TQPMessage bad parameter, cMessageType = %d, SessionID = %u, "
                  "ConnectionHandle = %ld",
                  name, static_cast<int>(dataHead(msg).getMessageType()), id, m_connectionHandle);
        return -1;
    }
    long handle = session == &m_defaultSession ? 0 : session->getSessionHandle();
    if (type == TQPMessageType_File && dataHead(msg).getSessionCtrlType() == TQPSessionCtrlType_Close && id != 0) {
        session->setSessionState(TQPSession::TQPSessionState_Closing);
        TQP_DEBUG(logger(),
                  "TQPConnection::handleFileMessage SessionHandle = %ld, Session state is closing, ConnectionHandle = "
                  "%ld, SessionHandle = %ld",
                  handle, m_connectionHandle, handle);
    }
    int ret = session->pushMessage(TQPSession::TQPSessionMessageQueue_Recv, msg);
    session->logSize(m_connectionHandle);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::%s pushMessage Recv error, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  name, ret, m_connectionHandle, handle);
        return ret;
    }
    raise(handle, type, TQPEventType_Message_Arrived, m_socket);
    return 0;
}

int TQPConnection::handleMediaMessage(const TQPMessage& msg)
{
    if (dataHead(msg).getMessageType() != TQPMessageType_Media)
        return -1;
    OvaroMutex lock(m_sessionLock, 210);
    unsigned id = dataHead(msg).getSessionID();
    TQPSession* session = id == 0 ? &m_defaultSession : findSessionByID(id);
    if (!session) {
        TQP_ERROR(logger(),
                  "TQPConnection::handleMediaMessage recv TQPMessage bad parameter, cMessageType = %d, SessionID = %u, "
                  "ConnectionHandle = %ld",
                  static_cast<int>(dataHead(msg).getMessageType()), id, m_connectionHandle);
        return -1;
    }
    // Frames of a stream session are read from the default session's frame
    // stream, where the receive state machine put them.
    if (session != &m_defaultSession && session->getCycleBufferStreamID() <= 0 && session->getMediaOnDefaultStream() &&
        m_defaultSession.getCycleBufferStreamID() > 0)
        session = &m_defaultSession;
    long handle = session == &m_defaultSession ? 0 : session->getSessionHandle();
    if (m_listener)
        m_listener->handleMedia(m_connectionHandle, handle, msg, session->getCycleBufferStreamID());
    return 0;
}

int TQPConnection::getRouteMessage(std::vector<TQPMessage>& out)
{
    OvaroMutex lock(m_sessionLock, 210);
    out.clear();
    std::vector<TQPMessage> taken;
    if (m_defaultSession.popMessage(TQPSession::TQPSessionMessageQueue_Route, TQPMessageType_None, taken) == 0)
        out.insert(out.end(), taken.begin(), taken.end());
    for (auto* session : m_sessions) {
        if (!session)
            continue;
        int ret = session->popMessage(TQPSession::TQPSessionMessageQueue_Route, TQPMessageType_None, taken);
        if (ret == 0)
            out.insert(out.end(), taken.begin(), taken.end());
        else if (ret != -7)
            TQP_ERROR(logger(), "popRouteMessage error, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld", ret,
                      m_connectionHandle, session->getSessionHandle());
    }
    return 0;
}

int TQPConnection::pushRecvMessage(const TQPMessage& msg)
{
    OvaroMutex lock(m_sessionLock, 210);
    unsigned id = dataHead(msg).getSessionID();
    TQPSession* session = id == 0 ? nullptr : findSessionByID(id);
    if (!session)
        session = &m_defaultSession;
    long handle = session == &m_defaultSession ? 0 : session->getSessionHandle();
    int ret = session->pushMessage(TQPSession::TQPSessionMessageQueue_Recv, msg);
    session->logSize(m_connectionHandle);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::pushRecvMessage pushMessage Recv error, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, m_connectionHandle, handle);
        return ret;
    }
    raise(handle, static_cast<TQPMessageType>(dataHead(msg).getMessageType()), TQPEventType_Message_Arrived,
          m_socket);
    return 0;
}

void TQPConnection::clearClosedSession()
{
    OvaroMutex lock(m_sessionLock, 210);
    for (auto& slot : m_sessions) {
        if (slot && slot->getSessionState() == TQPSession::TQPSessionState_Closed) {
            TQP_DEBUG(logger(), "TQPConnection::clearClosedSession success, ConnectionHandle = %ld, SessionHandle = %ld",
                      m_connectionHandle, slot->getSessionHandle());
            delete slot;
            slot = nullptr;
        }
    }
}

void TQPConnection::handleDisconnect()
{
    if (!m_listener)
        return;
    TQPSocketInterface* socket;
    {
        OvaroMutex lock(m_sessionLock, 210);
        OvaroMutex sendLock(m_sendLock, 210);
        socket = m_socket;
        m_socket = nullptr;
    }
    if (socket) {
        raise(0, TQPMessageType_None, TQPEventType_Connection_close, socket);
        TQP_DEBUG(logger(), "TQPConnection::handleDisconnect TQPEventType_Connection_close, ConnectionHandle = %ld, Socket = %ld",
                  m_connectionHandle, static_cast<long>(reinterpret_cast<intptr_t>(socket)));
    }
}
