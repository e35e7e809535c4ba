#pragma once
#include "TQPMessage.h"
#include "TQPServerSessionInfo.h"

#include <Poco/Notification.h>

// One received request or post waiting for a handle worker: where it came
// from and a full copy of it.
class TQPServerWorkNotification : public Poco::Notification
{
public:
    typedef Poco::AutoPtr<TQPServerWorkNotification> Ptr;

    void setServerSessionInfo(const TQPServerSessionInfo& info) { m_info = info; }
    TQPServerSessionInfo& getServerSessionInfo() { return m_info; }
    void setTQPMessage(const TQPMessage& msg) { m_message = msg; }
    TQPMessage& getTQPMessage() { return m_message; }

private:
    TQPServerSessionInfo m_info;
    TQPMessage m_message;
};
