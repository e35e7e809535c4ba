#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPBaseWorker.h"

#include <Poco/Mutex.h>
#include <Poco/NotificationQueue.h>
#include <Poco/Thread.h>

#include <map>
#include <string>

class OvaroRequestMessage;
class OvaroResponseMessage;

using TQPAsyncCallback = int (*)(long requestHandle, int result, OvaroResponseMessage* reply, void* userData);

struct TQPAsyncMessageStruct
{
    long connection = 0;
    unsigned cseq = 0;
    unsigned requestTime = 0;
    int timeout = 0;
    void* userData = nullptr;
    TQPAsyncCallback callback = nullptr;
};

// Requests whose replies come back later: at most 1000 outstanding, matched
// by connection and CSeq on the worker thread, which calls the caller back
// with the reply's "Code" and the reply, or with -4010 when the entry has
// waited longer than its time-out. Every entry expires, callback or not, and
// a reply that nobody takes is deleted.
class TQPClientAsyncManger : public TQPBaseWorker, public ITQPConnectionEventListener
{
public:
    static constexpr int TABLE_LIMIT = 1000;
    // A negative time-out means this many SDK seconds (it must still expire).
    static constexpr int DEFAULT_TIMEOUT = 10;

    TQPClientAsyncManger();
    ~TQPClientAsyncManger() override;

    int init();
    int unInit();
    int sendReqMessage(long connection, OvaroRequestMessage& request, TQPAsyncCallback callback, long& requestHandle,
                       void* userData, int timeout);
    int sendJsonReq(long connection, unsigned& cseq, const std::string& json, TQPAsyncCallback callback,
                    long& requestHandle, void* userData, int timeout);
    int recvJsonResp(long connection, unsigned cseq, std::string& json);

    int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                    TQPConnectionEventType eventType, unsigned long socket) override;
    int handlePost(long, long, const TQPMessage&) override { return 0; }
    int handleMedia(long, long, const TQPMessage&, int) override { return 0; }

    int work() override;
    int handleRecvMessage();
    int handleRespTimeOut();
    int outstanding();

private:
    void removeEntry(std::map<long, TQPAsyncMessageStruct>::iterator it);

    Poco::Thread m_thread;
    bool m_threadStarted = false;
    long m_listenerId = 0;
    Poco::NotificationQueue m_queue;
    std::map<long, TQPAsyncMessageStruct> m_table;
    Poco::Mutex m_lock;
    int m_handleCounter = 0;
    int m_count = 0;
};
