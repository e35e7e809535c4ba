#pragma once
#include "TQPMessage.h"

#include <cstdint>
#include <deque>
#include <vector>

class CycleBufferServer;
class TQPSession;

// Turns the byte stream of one connection into complete messages. Heads are
// gathered in the receive buffer, command payloads behind them; a media
// message (heads and frame) is written once, straight from the received
// chunks, into a slot of the shared frame ring buffer under the stream id of
// its session, and the queued message's payload points at the frame there.
//
// Damaged input never stops the stream: bytes before a begin mark are
// dropped, a bad head is re-scanned from its second byte for the next begin
// mark, and a refused message is skipped over by its length (when that
// length is believable) or re-scanned likewise, so the next good message is
// delivered. parse() still returns the first refusal of the chunk, for the
// connection to log or to close on; messages completed before and after it
// are queued either way.
//
// Used by one thread at a time (the connection's receiving thread).
class TQPMsgStateMachine
{
public:
    enum State {
        State_SeekBeginMark = 0,
        State_RecvHead = 1,
        State_RecvMediaData = 2,
        State_RecvCommand = 3,
        State_Discard = 4,  // skipping the rest of a refused message
    };

    static constexpr unsigned SESSION_SLOTS = 400;
    static constexpr unsigned DEFAULT_RECV_BUFFER_SIZE = 2048;
    static constexpr unsigned MAX_COMMAND_LEN = 0xA00000;  // 10 MiB
    static constexpr unsigned MAX_LOGGED_DISCARD = 1024;

    // Result codes of parse().
    static constexpr int ERR_BAD_MESSAGE = -1002;
    static constexpr int ERR_NO_MEMORY = -1003;  // no room to keep a received payload
    static constexpr int ERR_NO_SESSION = -3;
    static constexpr int ERR_NO_FRAME_BUFFER = -4;

    TQPMsgStateMachine();
    virtual ~TQPMsgStateMachine();
    TQPMsgStateMachine(const TQPMsgStateMachine&) = delete;
    TQPMsgStateMachine& operator=(const TQPMsgStateMachine&) = delete;

    void setCycleBufferServer(CycleBufferServer* server) { m_pCycleBufferServer = server; }
    // The connection's 400 session slots (null entries are empty) and its
    // default session, which takes media messages of session id 0.
    void setSessionArray(TQPSession** slots, TQPSession* own);
    // Resizes the receive buffer, keeping its content (never below the bytes
    // held); 0, or ERR_NO_MEMORY. It grows by itself when a head set needs it.
    int alloc(unsigned size);

    // Consumes the whole chunk and queues every message it completes.
    // 0, or the first refusal met in the chunk (-1002 bad message, -3 media
    // of an unknown session, -4 media without a frame ring buffer, -1003 no
    // memory for the payload, the ring buffer's result when it has no slot).
    int parse(char* data, unsigned len);

    bool haveMessage() const { return !m_messages.empty(); }
    // Appends all queued messages in arrival order and empties the queue; 0.
    int getAllMessage(std::vector<TQPMessage>& out);
    // The oldest queued message; 0, or 1 when none is queued.
    int popMessage(TQPMessage& out);

    // Back to seeking a begin mark with nothing held or queued; a ring buffer
    // slot reserved for a frame under way is given up, not published.
    void reset();
    // reset() and frees the receive buffer.
    void release();

    int getState() const { return m_nState; }
    unsigned getRecvBufferSize() const { return static_cast<unsigned>(m_recvBuffer.size()); }
    unsigned getHeldLen() const { return m_nMessageHeadRecvLen; }

private:
    int parseChunk(char* data, unsigned len);
    int findHeaderBeginMark(const unsigned char* data, unsigned len, unsigned& consumed);
    int recvMessageHead(const unsigned char* data, unsigned len, unsigned& consumed, bool& again);
    int recvCommand(const unsigned char* data, unsigned len, unsigned& consumed);
    int recvMediaData(const unsigned char* data, unsigned len, unsigned& consumed);
    int discard(const unsigned char* data, unsigned len, unsigned& consumed);

    bool checkHeader() const;
    // Copies input into the receive buffer until it holds `want` bytes;
    // true when it does.
    bool gather(const unsigned char* data, unsigned len, unsigned& consumed, unsigned want);
    // Marks the current message as refused for damage: after the step, the
    // held bytes after its first byte are searched again for a begin mark.
    void resynchronise();
    void replayHeldBytes();
    // Skips the rest of the current message when its length is believable,
    // re-scans from its second byte otherwise.
    void dropCurrentMessage(uint64_t wholeLen, uint64_t believableLen);
    void abandonFrame();
    void clearMessageState();
    unsigned routeHeadLen() const;
    uint32_t heldLenField() const;
    TQPSession* findMediaSession() const;
    // count may include a kept 0xAF of the previous chunk, which is not shown.
    void logDiscarded(const unsigned char* data, unsigned inChunk, unsigned count);

    int m_nState = State_SeekBeginMark;
    std::vector<char> m_recvBuffer;
    unsigned m_nMessageHeadRecvLen = 0;
    unsigned m_nBodyExpected = 0;
    bool m_bBodyStarted = false;
    bool m_bPendingMark = false;  // the last byte seen was a lone 0xAF
    uint64_t m_nDiscardRemaining = 0;
    std::deque<TQPMessage> m_messages;
    bool m_bResync = false;
    std::vector<char> m_replay;
    size_t m_nReplayPos = 0;

    TQPSession** m_ppSessions = nullptr;
    TQPSession* m_pOwnSession = nullptr;
    TQPSession* m_pCurrentSession = nullptr;
    CycleBufferServer* m_pCycleBufferServer = nullptr;
    int m_nStreamId = 0;
    int m_nFrameNodeId = -1;
    char* m_pWritePos = nullptr;
    unsigned m_nFrameExpected = 0;
    bool m_bFrameStarted = false;
    char* m_pFrameStart = nullptr;
    unsigned m_nFrameLen = 0;
};
