#pragma once
// What every stream client of the SDK shares: the stream kinds, the frame and
// event callbacks, and the base ITQPClientStream with its routed request
// exchange on the stream's own session and its guarded frame delivery.
#include "ITQPClientTransaction.h"
#include "ITQPConnectionEventListener.h"
#include "TQPStreamTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class OvaroMessage;

class OvaroLiveRequestMessage;
class OvaroLiveResponseMessage;
class TQPMessage;

class ITQPClientStream : public ITQPClientTransaction
{
public:
    static constexpr int REPLY_TIMEOUT_MS = 5000;

    explicit ITQPClientStream(TQPStreamType type);
    ~ITQPClientStream() override;

    // Back to idle for reuse: handles, server session id, callbacks and user
    // data cleared; channel, stream id and user name stay until the next open.
    void init();
    // Stores the callbacks and enters the client in the stream registry under
    // its connection handle, which must be set.
    void registStreamClient(TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback, void* userData);
    // Leaves the registry and clears the callbacks; returns once no callback
    // of this client runs on another thread, so the owner's data is free.
    void unRegistStreamClient();
    // Clears the callbacks without waiting: no delivery starts after it.
    void detachCallbacks();
    // Whether this thread is inside a callback of some stream.
    static bool onDeliveryThread();

    // Connection event 0 reaches the event callback as 3, 1 and 2 as 4
    // (the stream is lost), any other as 0.
    virtual int hanldeEvent(const TQPMessageType& messageType, TQPConnectionEventType event);
    // Fills a frame record from the media head and payload and calls the
    // frame callback; nothing without a frame callback.
    virtual int handleMedia(const TQPMessage& message);
    virtual void close() = 0;
    virtual int ctrl(OvaroLiveRequestMessage& request, OvaroLiveResponseMessage& response, bool closeSession);
    virtual int talkOpen(int audioEncodeType);
    virtual void talkClose();

    // The stream manager's delivery of one frame or event of `connection`:
    // refused (false) when the client no longer serves that connection or
    // has no callbacks; while it lives, unRegistStreamClient waits for it.
    class Delivery
    {
    public:
        Delivery(ITQPClientStream& stream, long connection);
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        bool active() const { return m_active; }

    private:
        friend class ITQPClientStream;
        ITQPClientStream& m_stream;
        bool m_active = false;
        long m_connection = 0;
        TQPFrameCallback m_frame = nullptr;
        TQPStreamEventCallback m_event = nullptr;
        void* m_user = nullptr;
        Delivery* m_outer = nullptr;
    };

    TQPStreamType getStreamType() const { return m_eStreamType; }
    long getConnectionHandle() const { return m_hConnectionHandle.load(); }
    long getSessionHandle() const { return m_hSessionHandle.load(); }
    unsigned getCMUSessionID() const { return m_nCMUSessionID.load(); }
    const std::string& getChannelUID() const { return m_strChannelUID; }
    int getStreamId() const { return m_nStreamId; }
    const std::string& getUserName() const { return m_strUserName; }
    bool hasCallbacks();

    static void fillFrameInfo(const TQPMessage& message, ST_SDKAVFrameInfo& frame);

protected:
    // One JSON request on the stream session with a route extension head of
    // one entry (this unit, the connection's local port); the CSeq is kept.
    int sendStreamRequest(unsigned char sessionCtrl, unsigned char routeType, OvaroMessage& request,
                          const std::string& deviceUid, const std::string& platformUid);
    // Polls the session for the reply to the kept CSeq, sleeping 2, 3, 4, 6
    // ... 474 ms and then 711 ms; the reply's session id becomes the server
    // session id. -4010 (and timeoutLog at debug level) when time runs out.
    int recvStreamReply(long connection, long session, std::string& text, int timeoutMs, const char* timeoutLog);
    // Frames of another handle id than the current one (those of the place
    // or broadcast before the last control) are dropped with dropLog, which
    // takes the current and the frame's handle id.
    int handleMediaOfHandle(const TQPMessage& message, int currentHandleId, const char* dropLog);
    // Calls the frame callback of the running delivery (or the one set now).
    void deliverFrame(ST_SDKAVFrameInfo& frame);

    std::atomic<long> m_hConnectionHandle{0};
    std::atomic<long> m_hSessionHandle{0};
    std::atomic<unsigned> m_nCMUSessionID{0};
    std::string m_strChannelUID;
    int m_nStreamId = 0;
    std::string m_strUserName;
    const TQPStreamType m_eStreamType;

private:
    Delivery* currentDelivery();

    std::mutex m_deliveryLock;
    std::condition_variable m_deliveryDone;
    TQPFrameCallback m_frameCallback = nullptr;
    TQPStreamEventCallback m_eventCallback = nullptr;
    void* m_userData = nullptr;
    std::vector<std::thread::id> m_deliverers;
};
