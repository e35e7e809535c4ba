#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPBaseWorker.h"
#include "TQPClientLoginParam.h"
#include "TQPClientReLoginHelper.h"
#include "TQPClientSubscriber.h"
#include "TQPSocketInterface.h"

#include <Poco/Mutex.h>
#include <Poco/Thread.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

class ITQPClientTransaction;
class OvaroMessage;
class OvaroRequestMessage;
class TQPClientAsyncManger;
class TQPClientFileTransManager;

// The centre of the client side of the protocol: starts and stops the
// stack, keeps the login parameters, the re-login queue, the post routes,
// the subscriptions and the SSL port table, routes pushed messages and
// brings lost logged-in connections back on its re-login worker.
class TQPClientSDKImpl : public TQPBaseWorker, public ITQPConnectionEventListener
{
public:
    using ConnectionStateCallback = int (*)(TQPSocketEventType, long);
    using NotifyCallback = int (*)(long, OvaroMessage*, void*);

    static TQPClientSDKImpl* getInstance();

    // A failed init leaves the SDK uninitialised, so a later init tries again.
    int init(const std::string& localUID, int (*blockEvent)(void*), void* userData);
    void unInit();
    bool isInitialised() const { return m_initialised.load(); }

    int setConnectionStateCallBack(ConnectionStateCallback callback);
    int addAsyncTransaction(const std::string& className, ITQPClientTransaction* transaction);
    void deleteAsyncTransaction(const std::string& className);
    int addSubscribeMessage(long loginHandle, OvaroRequestMessage& request, NotifyCallback callback, void* userData,
                            long& subscriptionHandle);
    int deleteSubscribeMessage(long subscriptionHandle);
    int setDefaultNotifyCallbackFun(NotifyCallback callback, void* userData);
    TQPClientAsyncManger* getAsyncMessageManger() { return m_asyncManager; }
    TQPClientFileTransManager* getFileTransManager() { return m_fileTransManager; }

    // ---- login parameters, re-login queue, SSL port table ----
    void addLoginParam(const char* userName, const char* password, int authenticationType, long handle,
                       const std::string& address = std::string(), int port = 0, int callerPort = 0,
                       bool useSSL = false);
    void delLoginParam(long handle);
    bool hasLoginParam(long handle);
    // Called with the login parameter lock held.
    void pushReLoginParam(TQPClientLoginParam* param);
    size_t reLoginQueueSize();
    // "address:port": the separator keeps 1.2.3.4 port 15 apart from
    // 1.2.3.41 port 5.
    static std::string sslKey(const std::string& address, int port);
    void addIPPortAndSSLPort(const std::string& key, int sslPort);
    bool findIPPortAndSSLPort(const std::string& key, int& sslPort);
    void delIPPortAndSSLPort(const std::string& key);
    void clearIPPortAndSSLPort();
    void setUsingSSLFlag(bool on) { m_usingSSL.store(on); }
    bool getUsingSSLFlag() const { return m_usingSSL.load(); }

    // ---- listener ----
    int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                    TQPConnectionEventType eventType, unsigned long socket) override;
    int handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int streamId) override;
    int handlePost(long connectionHandle, long sessionHandle, const TQPMessage& message) override;

    int work() override;
    int handleReLogin();
    int handleConnectionClose(long connection, long session);

private:
    TQPClientSDKImpl();
    ~TQPClientSDKImpl() override;
    void requeue(const TQPClientLoginParam& copy);

    std::string m_localUID;
    long m_listenerHandle = 0;
    std::map<std::string, ITQPClientTransaction*> m_transactions;
    std::map<std::string, TQPClientSubscriber*> m_subscriptions;
    TQPClientDefaultSubscriber m_defaultSubscriber;
    Poco::Mutex m_transactionLock;
    Poco::Mutex m_subscriptionLock;
    Poco::Thread m_reLoginThread;
    TQPClientFileTransManager* m_fileTransManager = nullptr;
    TQPClientAsyncManger* m_asyncManager = nullptr;
    TQPClientReLoginHelper m_reLoginHelper;
    std::atomic<ConnectionStateCallback> m_connectionStateCallback{nullptr};
    std::atomic<bool> m_initialised{false};
    Poco::Mutex m_initLock;

    std::vector<TQPClientLoginParam*> m_reLoginQueue;
    std::map<long, TQPClientLoginParam*> m_loginParams;
    Poco::Mutex m_loginParamLock;
    Poco::Mutex m_sslLock;
    std::map<std::string, int> m_sslPorts;
    std::atomic<bool> m_usingSSL{false};
};
