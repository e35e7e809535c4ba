#pragma once
#include <memory>

class TQPMessage;
class TQPMessageHead;
class TQPSocketInterface;

// Where a received message came from (connection, session, CSeq) and, for a
// request, the received message itself so that the application can answer
// it. Copies share the reference to the request: once the worker that handles
// the request has finished, the reference is withdrawn from every copy at
// once, so a late answer with a kept copy fails instead of reading a message
// that no longer exists.
class TQPServerSessionInfo
{
public:
    TQPServerSessionInfo() = default;
    virtual ~TQPServerSessionInfo() = default;
    TQPServerSessionInfo(const TQPServerSessionInfo&) = default;
    TQPServerSessionInfo& operator=(const TQPServerSessionInfo&) = default;

    void setConnectionHandle(long handle) { m_connectionHandle = handle; }
    long getConnectionHandle() const { return m_connectionHandle; }
    void setSessionHandle(long handle) { m_sessionHandle = handle; }
    long getSessionHandle() const { return m_sessionHandle; }
    void setCSeq(unsigned cseq) { m_cseq = cseq; }
    unsigned getCSeq() const { return m_cseq; }
    void setMediaChannelID(unsigned id) { m_mediaChannelID = id; }
    unsigned getMediaChannelID() const { return m_mediaChannelID; }

    // The received TQPMessage that an answer replies to (null for none).
    void serServerPrivateData(void* data);
    // The request while it is being handled; null before and after. The
    // pointer is only good inside the application's handleReq.
    void* getServerPrivateData() const;
    // Ends the request's life for this record and all its copies.
    void releaseServerPrivateData();
    // Copies the heads of the request under the reference's lock; -4 when
    // there is no request (any more).
    int copyRequestHead(TQPMessageHead& head) const;

    // The socket of the connection, or null.
    TQPSocketInterface* getTQPSocket() const;

private:
    struct RequestRef;

    long m_connectionHandle = 0;
    long m_sessionHandle = 0;
    unsigned m_cseq = 0;
    unsigned m_mediaChannelID = 0;
    std::shared_ptr<RequestRef> m_request;
};
