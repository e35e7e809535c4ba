// Heartbeats of TQPConnection: both ends send an empty request on the default
// session and on every session when they have not for a while, and answer
// every request with an empty response; silence ends sessions and marks the
// connection timed out.
#include "TQPConnection.h"

#include "CycleBufferClient.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPLogMacros.h"

#include <utility>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

unsigned now()
{
    return static_cast<unsigned>(System::getSecondCount());
}

} // namespace

int TQPConnection::handleHeartbeat()
{
    if (m_state.load() == TQPConnectionState_Timeout)
        return 0;
    expireOutstandingRequests();
    if (now() - m_defaultSession.getHeartbeatRespTime() > DEFAULT_TIMEOUT) {
        TQP_ERROR(logger(), "DefaultSession timeout, ConnectionHandle = %?d", m_connectionHandle);
        m_state.store(TQPConnectionState_Timeout);
    }
    if (now() - m_defaultSession.getHeartbeatReqTime() > m_heartbeatReqInterval) {
        int ret = sendHeartbeatReq(0);
        if (ret != 0) {
            TQP_ERROR(logger(), "TQPConnection::handleHeartbeat DefaultSession send heartbeat failed, ConnectionHandle = %ld",
                      m_connectionHandle);
            return ret;
        }
        TQP_DEBUG(logger(), "TQPConnection::handleHeartbeat DefaultSession send heartbeat, ConnectionHandle = %ld",
                  m_connectionHandle);
    }

    // Events are raised after the walk, outside the session lock.
    std::vector<long> timedOut;
    int result = 0;
    {
        OvaroMutex lock(m_sessionLock, 210);
        for (auto* session : m_sessions) {
            if (!session || session->getSessionState() == TQPSession::TQPSessionState_New)
                continue;
            if (now() - session->getHeartbeatRespTime() > m_heartbeatTimeout) {
                session->setSessionState(TQPSession::TQPSessionState_Closed);
                TQP_DEBUG(logger(),
                          "TQPConnection::handleHeartbeat Session timeout, Session state is closed, delSession, "
                          "sessionID = %u, ConnectionHandle = %ld, SessionHandle = %ld",
                          session->getSessionID(), m_connectionHandle, session->getSessionHandle());
                timedOut.push_back(session->getSessionHandle());
            } else if (now() - session->getHeartbeatReqTime() > m_heartbeatReqInterval) {
                int ret = sendHeartbeatReq(session->getSessionHandle());
                if (ret != 0) {
                    TQP_DEBUG(logger(),
                              "TQPConnection::handleHeartbeat Session send heartbeat failed, sessionID = %u, "
                              "ConnectionHandle = %ld, SessionHandle = %ld",
                              session->getSessionID(), m_connectionHandle, session->getSessionHandle());
                    result = ret;
                    break;
                }
                TQP_DEBUG(logger(),
                          "TQPConnection::handleHeartbeat Session send heartbeat, sessionID = %u, ConnectionHandle = "
                          "%ld, SessionHandle = %ld",
                          session->getSessionID(), m_connectionHandle, session->getSessionHandle());
            }
        }
    }
    for (long handle : timedOut)
        raise(handle, TQPMessageType_None, TQPEventType_Session_Close, m_socket);
    return result;
}

int TQPConnection::sendHeartbeatReq(long sessionHandle)
{
    TQPSession* session = &m_defaultSession;
    unsigned sessionId = 0;
    if (sessionHandle > 0) {
        OvaroMutex lock(m_sessionLock, 210);
        int slot = getSessionIndex(sessionHandle);
        if (slot < 0)
            return slot;
        session = m_sessions[slot];
        sessionId = session->getSessionID();
    }
    TQPMessage request;
    TQPDataHead& head = request.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setVersion(0);
    head.setMessageType(TQPMessageType_Request);
    head.setSessionCtrlType(TQPSessionCtrlType_Within);
    head.setCSeq(getNextCSeq());
    head.setSessionID(sessionId);
    head.setLen(0);
    head.setExternHeadMark(0);
    head.setSeqFlag(0);
    head.setFinishnMark(TQP_FINISH_MARK);
    int ret = sendMessage(sessionHandle, request, false);
    if (ret == 0) {
        OvaroMutex lock(m_sessionLock, 210);
        // The session may have been cleaned up while the lock was free.
        if (sessionHandle <= 0)
            m_defaultSession.setHeartbeatReqTime(now());
        else if (TQPSession* current = sessionAt(sessionHandle))
            current->setHeartbeatReqTime(now());
    }
    return ret;
}

int TQPConnection::sendHeartbeatResp(long sessionHandle, const TQPMessage& request)
{
    TQPMessage response;
    TQPMessageHead head = request.getTQPMessageHead();
    TQPDataHead& data = head.getTQPDataHead();
    data.setBeginMark(TQP_BEGIN_MARK);
    data.setMessageType(TQPMessageType_Response);
    data.setLen(0);
    data.setFinishnMark(TQP_FINISH_MARK);
    if (data.getExternHeadMark() != 1)
        head.setTQPRouteExHead(TQPRouteExHead());
    head.setTQPMediaHead(TQPMediaHead());
    response.setTQPMessageHead(head);
    return sendMessage(sessionHandle, response, false);
}

int TQPConnection::handleHeartbeatReq(const TQPMessage& request)
{
    unsigned id = request.getTQPMessageHead().getTQPDataHead().getSessionID();
    long handle = 0;
    if (id != 0) {
        OvaroMutex lock(m_sessionLock, 210);
        TQPSession* session = findSessionByID(id);
        if (!session) {
            TQP_ERROR(logger(), "TQPConnection::handleHeartbeatReq failed, session not find, sessionID = %u, ConnectionHandle = %ld",
                      id, m_connectionHandle);
            return -3;
        }
        handle = session->getSessionHandle();
    }
    int ret = sendHeartbeatResp(handle, request);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPConnection::handleHeartbeatReq sendHeartbeatResp failed, session not find, sessionID = %u, nRet "
                  "= %d, ConnectionHandle = %ld",
                  id, ret, m_connectionHandle);
        return ret;
    }
    return 0;
}

int TQPConnection::handleHeartbeatResp(const TQPMessage& response)
{
    unsigned id = response.getTQPMessageHead().getTQPDataHead().getSessionID();
    if (id == 0) {
        OvaroMutex lock(m_sessionLock, 210);
        m_defaultSession.setHeartbeatRespTime(now());
        return 0;
    }
    OvaroMutex lock(m_sessionLock, 210);
    TQPSession* session = findSessionByID(id);
    if (!session) {
        TQP_ERROR(logger(), "TQPConnection::handleHeartbeatResp failed, session not find, sessionID = %u, ConnectionHandle = %ld",
                  id, m_connectionHandle);
        return -3;
    }
    session->setHeartbeatRespTime(now());
    return 0;
}
