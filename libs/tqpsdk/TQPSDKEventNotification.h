#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPMessage.h"

#include <Poco/Notification.h>

// One connection event queued for delivery on another thread: by the
// callback consumers and by the asynchronous-request worker.
class TQPSDKEventNotification : public Poco::Notification
{
public:
    using Ptr = Poco::AutoPtr<TQPSDKEventNotification>;

    void setConnectionHandle(long v) { m_connectionHandle = v; }
    long getConnectionHandle() const { return m_connectionHandle; }
    void setSessionID(unsigned v) { m_sessionID = v; }
    unsigned getSessionID() const { return m_sessionID; }
    void setMessageType(TQPMessageType v) { m_messageType = v; }
    TQPMessageType getMessageType() const { return m_messageType; }
    void setEventType(TQPConnectionEventType v) { m_eventType = v; }
    TQPConnectionEventType getEventType() const { return m_eventType; }
    void setSocketHandle(unsigned long v) { m_socketHandle = v; }
    unsigned long getSocketHandle() const { return m_socketHandle; }

protected:
    ~TQPSDKEventNotification() override = default;

private:
    long m_connectionHandle = 0;
    unsigned m_sessionID = 0;
    TQPMessageType m_messageType = TQPMessageType_None;
    TQPConnectionEventType m_eventType = TQPEventType_Message_Arrived;
    unsigned long m_socketHandle = 0;
};
