#pragma once
#include "TQPClientManager.h"

#include <Poco/Mutex.h>

#include <map>
#include <string>

class OvaroMessage;
class OvaroRequestMessage;
class OvaroResponseMessage;

using TQPNotifyCallback = int (*)(long connection, OvaroMessage* notification, void* userData);

// One subscription; its address is the subscription handle.
class TQPClientSubscribeParam
{
public:
    virtual ~TQPClientSubscribeParam() = default;
    void setHandle(long v) { m_handle = v; }
    long getHandle() const { return m_handle; }
    void setCallbackFun(TQPNotifyCallback v) { m_callback = v; }
    TQPNotifyCallback getCallbackFun() const { return m_callback; }
    void setUserData(void*& v) { m_userData = v; }
    void* getUserData() const { return m_userData; }

private:
    long m_handle = 0;
    TQPNotifyCallback m_callback = nullptr;
    void* m_userData = nullptr;
};

// The subscriptions of one notification class: starts and stops them with
// the server and delivers pushed server parameter notifications to the
// callback of the connection that subscribed.
class TQPClientSubscriber : public TQPClientManager
{
public:
    ~TQPClientSubscriber() override;

    int startSubscribe(long connection, OvaroRequestMessage& request, TQPNotifyCallback callback, void* userData,
                       long& subscriptionHandle);
    int stopSubscribe(long subscriptionHandle);
    static int getNotifyClassName(std::string requestClassName, std::string& notifyClassName);
    int getStartResponseMessage(OvaroResponseMessage*& reply);
    int getStopMessage(OvaroRequestMessage*& request, OvaroResponseMessage*& reply);
    int size();
    bool bIsHandleExsit(long connection);
    bool bIsSubscribeExsit(long subscriptionHandle);
    int handlePost(long connection, OvaroMessage* notification) override;

private:
    std::string m_requestClassName;
    std::map<long, TQPClientSubscribeParam*> m_subscriptions;
    // Guards the map only; the exchanges with the server run without it so
    // that a slow stop never holds up the delivery of posts.
    Poco::Mutex m_lock;
};

// Hands every post that nobody else took to the client's default callback.
class TQPClientDefaultSubscriber : public ITQPClientTransaction
{
public:
    void setNotifyParam(TQPNotifyCallback callback, void* userData);
    int handlePost(long connection, OvaroMessage* notification) override;

private:
    Poco::Mutex m_lock;
    TQPNotifyCallback m_callback = nullptr;
    void* m_userData = nullptr;
};
