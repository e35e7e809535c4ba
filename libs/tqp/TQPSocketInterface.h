#pragma once
#include <string>

// Network figures of a socket, returned by value.
struct TQPSocketNetWorkInfo
{
    int socketState = -1;
    std::string localIP;
    int localPort = 0;
    std::string remoteIP;
    int remotePort = 0;
};

// What the socket layer reports. The numbers are handed unchanged to
// applications through the SDK's connection-state and stream-event callbacks,
// so they must never be renumbered.
enum TQPSocketEventType
{
    TQPSocketEvent_Connected = 0,
    TQPSocketEvent_Unused = 1,
    TQPSocketEvent_WriteFinished = 2,
    TQPSocketEvent_DataReceived = 3,
    TQPSocketEvent_Closed = 4,
    TQPSocketEvent_Failed = 5,
    TQPSocketEvent_Listening = 6,
    TQPSocketEvent_BindOrListenFailed = 7,
    TQPSocketEvent_ResolveFailed = 8
};

// Socket states as getSocketState reports them.
enum TQPSocketState
{
    TQPSocketState_Constructing = -1,
    TQPSocketState_Open = 0,
    TQPSocketState_Closed = 4,
    TQPSocketState_Failed = 5,
    TQPSocketState_Listening = 6,
    TQPSocketState_BindError = 7
};

// The only view of a socket outside the socket layer.
class TQPSocketInterface
{
public:
    enum TQPSocketWorkMode
    {
        TQPSocketWorkMode_Server = 0,
        TQPSocketWorkMode_Client = 1
    };

    virtual int canSend() = 0;
    virtual int send(const char* data, int length) = 0;
    virtual int sendMedia(const char* data, int length) = 0;
    virtual std::string getSocketName() = 0;
    virtual void setSocketName(std::string& name) = 0;
    virtual TQPSocketWorkMode getSocketWorkMode() = 0;
    virtual int getSocketState() = 0;
    virtual TQPSocketNetWorkInfo getNetWorkInfo() = 0;
    virtual bool getSocketUsingSSL() = 0;
    virtual ~TQPSocketInterface() = default;

    // Heads and frame of one media message as one write: the heads are
    // copied, the frame is sent from where it lies and must stay unchanged
    // until canSend() returns 0 again. Either both are queued or neither is,
    // so a refused frame can never leave orphaned heads on the stream.
    // 0 queued; -1 refused.
    virtual int sendMedia(const char* head, int headLength, const char* frame, int frameLength) = 0;
};

// The record handed with every socket event; the data is only valid while
// the event callback runs.
struct TQPSocketData
{
    TQPSocketInterface* socket = nullptr;
    int dataLength = 0;
    char* data = nullptr;
};
