#pragma once
#include <string>

class OvaroMessage;
class TQPMessage;

// One request followed by one reply on a connection's default session:
// sendJsonReq leaves the request's CSeq in the object, recvJsonResp polls the
// receive queue for the reply carrying it.
class ITQPClientTransaction
{
public:
    // The wait of recvJsonResp: first sleep, growth bound, the budget every
    // caller uses.
    static constexpr int FIRST_SLEEP_MS = 2;
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;

    ITQPClientTransaction() = default;
    virtual ~ITQPClientTransaction() = default;
    // A pushed message of the class this transaction is registered for.
    virtual int handlePost(long connection, OvaroMessage* message);

    int sendJsonReq(long connection, long session, const std::string& json);
    // Sleeps 2, 3, 4, 6, 9, ... 63 ms between looks and calls the block-event
    // hook after every sleep but the last; -4010 when timeoutMs is used up.
    int recvJsonResp(long connection, long session, unsigned cseq, std::string& json, int timeoutMs);

    unsigned getCSeq() const { return m_nCSeq; }

    // A request message on the default session: data head with the CSeq,
    // message type 1 and the given extension mark and session control.
    static void buildRequest(TQPMessage& message, unsigned cseq, const std::string& json, unsigned char extension,
                             unsigned char sessionCtrl);

protected:
    unsigned m_nCSeq = 0;
};
