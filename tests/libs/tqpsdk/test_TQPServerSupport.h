#pragma once
// A server program built on TQPServerSDK for the tests, and a raw TQP client
// that speaks the wire format through the transport's own serialiser and
// parser over a plain blocking socket.
#include "OvaroMessage.h"
#include "TQPMessage.h"
#include "TQPServerSDK.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tqpserver_test {

bool waitFor(const std::function<bool()>& pred, int timeoutMs = 10000);
// A port of 127.0.0.1 that was free a moment ago.
int freePort();

struct Received {
    TQPMessage msg;
    std::string payload;  // copied out, also for media frames
    unsigned char type() const { return msg.getTQPMessageHead().getTQPDataHead().getMessageType(); }
    unsigned cseq() const { return msg.getTQPMessageHead().getTQPDataHead().getCSeq(); }
    unsigned session() const { return msg.getTQPMessageHead().getTQPDataHead().getSessionID(); }
    unsigned char ctrl() const { return msg.getTQPMessageHead().getTQPDataHead().getSessionCtrlType(); }
};

class RawTQPClient
{
public:
    RawTQPClient() = default;
    ~RawTQPClient();
    RawTQPClient(const RawTQPClient&) = delete;
    RawTQPClient& operator=(const RawTQPClient&) = delete;

    // Retries while the listening socket is still being opened.
    bool connect(int port, int timeoutMs = 10000);
    void close();
    bool send(const TQPMessage& msg);
    bool sendRaw(const std::string& bytes);
    // A request, post or file message with the given heads and payload.
    bool sendMessage(unsigned char type, unsigned cseq, const std::string& payload, unsigned session = 0,
                     unsigned char ctrl = TQPSessionCtrlType_None, unsigned char seqFlag = 0);
    bool sendRequest(OvaroMessage& request, unsigned cseq, unsigned char ctrl = TQPSessionCtrlType_None,
                     unsigned session = 0);
    // The next message that is not a heartbeat; false on time-out or close.
    bool recv(Received& out, int timeoutMs = 10000);
    // The next message of the type (others are kept for later calls).
    bool recvType(unsigned char type, Received& out, int timeoutMs = 10000);
    // True once the server has closed the stream.
    bool waitClosed(int timeoutMs = 10000);

private:
    bool recvAny(Received& out, int timeoutMs);
    bool readExact(char* buf, size_t n, int timeoutMs);

    int m_fd = -1;
    std::vector<Received> m_kept;
};

// Records what reaches the application; answers logins, logouts and the
// login key request.
class TestServer : public TQPServerSDK
{
public:
    struct Call {
        std::string cmd;
        std::string className;
        long connection = 0;
        long session = 0;
        unsigned cseq = 0;
    };

    explicit TestServer(const std::string& uid = "DOZ_000000000001");
    ~TestServer() override;

    void handleReq(const TQPServerSessionInfo& info, OvaroMessage* msg) override;
    int handlePost(const TQPServerSessionInfo& info, OvaroMessage* msg) override;
    int handleMedia(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame) override;
    int handleEvent(TQPConnectionEventType type, long connectionHandle) override;
    int handleEvent(TQPServerSDKEventType type, void* record) override;

    int start(int port);

    std::vector<Call> requests() const;
    std::vector<Call> posts() const;
    std::vector<ST_SDKFileTransStateInfo> fileEvents() const;
    std::vector<TQPServerCloseEvent> closeEvents() const;
    std::vector<std::pair<int, long>> connectionEvents() const;
    TQPServerSessionInfo keptRecord() const;
    // Payload and device id of each media frame received.
    std::vector<std::pair<std::string, std::string>> media() const;
    bool waitRequests(size_t n) const;
    bool waitFileState(int state, size_t atLeast = 1) const;

    int loginCode = 0;
    bool answerRequests = true;
    // A memory file for "T1_" downloads.
    std::string memoryFile;
    bool offerMemoryFile = true;
    int port = 0;

private:
    mutable std::mutex m_lock;
    std::vector<Call> m_requests;
    std::vector<Call> m_posts;
    std::vector<ST_SDKFileTransStateInfo> m_fileEvents;
    std::vector<TQPServerCloseEvent> m_closeEvents;
    std::vector<std::pair<int, long>> m_connectionEvents;
    std::vector<std::pair<std::string, std::string>> m_media;
    TQPServerSessionInfo m_kept;
};

std::string md5Hex(const std::string& data);
// The digest as the md5sum command reports it for a file.
std::string md5sumOf(const std::string& path);
std::string fileText(const std::string& path);
void writeFile(const std::string& path, const std::string& data);
std::string patternData(size_t size, unsigned seed = 1);

} // namespace tqpserver_test
