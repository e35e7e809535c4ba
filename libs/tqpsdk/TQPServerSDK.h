#pragma once
#include "ITQPConnectionEventListener.h"
#include "ST_SDKAVFrameInfo.h"
#include "TQPServerSessionInfo.h"
#include "TQPUIDHelper.h"

#include <string>
#include <vector>

class OvaroMessage;
class TQPServerSDKImpl;

enum TQPServerSDKEventType
{
    ServerEventType_Close = 1,
    ServerEventType_FileTrans = 2,
    ServerEventType_MemoryFile = 3,
};

// Record of ServerEventType_Close.
struct TQPServerCloseEvent
{
    long connectionHandle = 0;
    long sessionHandle = 0;  // 0 when the whole connection closed
    int closeType = 0;       // TQPConnectionEventType: 1 session, 2 connection
};

// Record of ServerEventType_FileTrans: a transfer changed its state.
struct ST_SDKFileTransStateInfo
{
    long connectionHandle = 0;
    long fileTransHandle = 0;
    int state = 0;  // TQPFileTransferState
    long long transferredBytes = 0;
    std::string name;  // the requested name of a memory transfer, else empty
};
typedef ST_SDKFileTransStateInfo TQPServerFileTransEvent;

// Record of ServerEventType_MemoryFile: a peer asks for a memory file ("T1_"
// name); the application sets the block, which it keeps valid until the
// transfer's final state has been reported.
struct ST_SDKMemoryFileInfo
{
    std::string name;
    const char* block = nullptr;
    long long blockSize = 0;
};

// The server side of the protocol: a server program derives from it, sets
// its UID and port, calls init() and answers what reaches its callbacks.
// Requests and posts arrive on the handle workers, media frames and events on
// the transport's callback threads.
//
// A derived class calls unInit() in its own destructor: the workers call its
// overrides, which must not run while it is being destroyed. This destructor
// stops everything too, as a backstop.
class TQPServerSDK
{
public:
    TQPServerSDK();
    virtual ~TQPServerSDK();
    TQPServerSDK(const TQPServerSDK&) = delete;
    TQPServerSDK& operator=(const TQPServerSDK&) = delete;

    // Every request except file transfers (and a login refused for the SSL
    // port); the message is deleted when it returns. Answer from inside with
    // sendJSonRespMessage.
    virtual void handleReq(const TQPServerSessionInfo& info, OvaroMessage* msg) = 0;
    virtual int handlePost(const TQPServerSessionInfo& info, OvaroMessage* msg) { return 0; }
    virtual int handleMedia(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame) { return 0; }
    virtual int handleEvent(TQPConnectionEventType type, long connectionHandle) { return 0; }
    virtual int handleEvent(TQPServerSDKEventType type, void* record) { return 0; }

    void setLocalUID(const std::string& uid);
    void setMaxHandleThreadNum(unsigned n);
    void setMaxAccessNum(unsigned n);
    void setListenPort(int port);
    // Address of the listening sockets; "0.0.0.0" unless set.
    void setListenIP(const std::string& ip);
    void setConnectionSendBufSize(unsigned size);
    void setConnectionRecvBufSize(unsigned size);

    int init();
    void unInit();
    int start();
    int stop();

    int getConnectionNewInfo(long connectionHandle, std::string& remoteIP, int& remotePort, std::string& localIP,
                             int& localPort);

    int sendJSonRespMessage(const TQPServerSessionInfo& info, OvaroMessage* reply);
    int sendMediaMessage(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame);
    int postMessage(long connectionHandle, OvaroMessage* msg, bool sequence);
    int postMessage(std::vector<long> connectionHandles, OvaroMessage* msg, bool sequence);
    int postMessage(const TQPNetworkUnitType& unit, const std::vector<OvaroMessage*>& msgs, bool sequence);

    int setFileTransPath(std::string path);
    int setFileSnapPath(std::string path);
    void stopFileTrans(long fileTransHandle);

    void setSSLEnableFlag(bool enable);
    bool getSSLEnableFlag();
    int getSSLListenPort();
    void setSSLListenPort(int port);

    // Whether the connection has been answered a successful "user_login";
    // files are served only to such connections.
    bool isConnectionLoggedIn(long connectionHandle);

private:
    TQPServerSDKImpl* m_impl;
};
