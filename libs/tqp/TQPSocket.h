#pragma once
#include "TQPSocketInterface.h"

#include <Poco/Mutex.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include <uv.h>

class TQPSocketManager;
struct TQPLoopSignal;

// The protocol's TCP socket on the socket manager's loop. libuv is touched
// only on the loop thread: the handle is initialised there (initHandle), and
// other threads reach the socket through the manager's loop signals. send and
// sendMedia fill a ring of write slots that the loop drains in order.
class TQPSocket : public TQPSocketInterface
{
public:
    static constexpr int MANAGED_WRITE_SLOTS = 251;
    static constexpr int ACCEPTED_WRITE_SLOTS = 20481;

    TQPSocket(TQPSocketManager* manager, TQPSocketWorkMode workMode, const std::string& localIP, int localPort,
              const std::string& remoteIP, int remotePort, uv_loop_t* loop, const std::string& name, bool usingSSL,
              int sendBufferSize, int receiveBufferSize, int writeSlots);

    // ---- TQPSocketInterface, any thread ----
    int canSend() override;
    // Whether bytes queued for sending have not all been handed to the
    // system yet; a close drops them, so a last reply waits for this.
    bool hasPendingWrites();
    int send(const char* data, int length) override;
    int sendMedia(const char* data, int length) override;
    int sendMedia(const char* head, int headLength, const char* frame, int frameLength) override;
    std::string getSocketName() override;
    void setSocketName(std::string& name) override;
    TQPSocketWorkMode getSocketWorkMode() override;
    int getSocketState() override;
    TQPSocketNetWorkInfo getNetWorkInfo() override;
    bool getSocketUsingSSL() override;

    // ---- loop thread ----
    // Initialises the TCP handle on the loop; 0 or the libuv error.
    int initHandle();
    int bindAndListen();
    int connect();
    void setDDNSToIP(const char* ip);
    // Closes the handle; the socket deletes itself once libuv has closed it.
    int close();
    void changeSocketState(int type, char* data, int length);
    void onWrite(TQPLoopSignal* signal);

    // Refuses every later write. Taken under the write lock so that a write
    // either has posted its signal before the destroy signal or is refused.
    void markClosing();
    bool isClosing() const { return m_closing.load(); }

    static bool getPeerName(uv_tcp_t* tcp, std::string& ip, int& port);
    static bool getSockName(uv_tcp_t* tcp, std::string& ip, int& port);
    static bool isLocalConnect(uv_tcp_t* tcp);
    void setRecvAndSendBuffSize(uv_handle_t* handle);
    void getRecvAndSendBuffSize(uv_handle_t* handle);

    static void printCounter();
    static std::atomic<int> counter;

    // libuv callbacks; none of them lets an exception out.
    static void onConnectionEstablished(uv_stream_t* server, int status);
    static void onConnectFinished(uv_connect_t* request, int status);
    static void onDDNS(uv_getaddrinfo_t* request, int status, struct addrinfo* result);
    static void allocBufferForRecv(uv_handle_t* handle, size_t suggestedSize, uv_buf_t* buf);
    static void onReadFinished(uv_stream_t* stream, ssize_t count, const uv_buf_t* buf);
    static void writeFinished(uv_write_t* request, int status);
    static void onLocalCloseFinished(uv_handle_t* handle);

protected:
    // Reached only through close().
    ~TQPSocket() override;

private:
    struct WriteSlot {
        TQPSocket* owner = nullptr;
        char* data = nullptr;          // the copy (owned) or the caller's buffer
        int length = 0;
        const char* frame = nullptr;   // second buffer of a media write, never owned
        int frameLength = 0;
        bool owned = false;
        bool media = false;
        uv_write_t request{};
    };

    int queueWrite(const char* data, int length, const char* frame, int frameLength, bool copy, bool media,
                   const char* fullText);
    void deliver(int type, char* data, int length);
    void setState(int state) { m_state.store(state); }
    void readAddresses();
    void writeFailed(int status);
    void doOnConnectionEstablished(int status);
    void doOnConnectFinished(int status);
    void doOnDDNS(int status, struct addrinfo* result);
    void doOnReadFinished(ssize_t count, const uv_buf_t* buf);
    void doWriteFinished(int status);

    TQPSocketManager* m_manager;
    uv_loop_t* m_loop;
    uv_tcp_t m_tcp{};
    uv_connect_t m_connectRequest{};
    bool m_handleInitialised = false;

    mutable std::mutex m_infoLock;  // addresses and name: written on the loop, read anywhere
    std::string m_localIP;
    int m_localPort;
    std::string m_remoteIP;
    int m_remotePort;
    std::string m_socketName;

    TQPSocketWorkMode m_workMode;
    std::atomic<int> m_state{TQPSocketState_Constructing};
    bool m_usingSSL;
    int m_sendBufferSize;
    int m_receiveBufferSize;

    struct addrinfo* m_resolverHints = nullptr;
    uv_getaddrinfo_t* m_resolver = nullptr;

    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_mediaReady{true};

    Poco::Mutex m_writeLock;
    WriteSlot* m_slots = nullptr;
    uint16_t m_slotCount;
    uint16_t m_fillIndex = 0;
    uint16_t m_issueIndex = 0;
    uint16_t m_completionIndex = 0;
};
