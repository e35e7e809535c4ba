#pragma once
#include "TQPBaseWorker.h"

#include <string>

class OvaroMessage;
class TQPMessage;
class TQPServerSDK;
class TQPServerSessionInfo;
namespace Poco {
class NotificationQueue;
}

// Turns the queued requests and posts of the server side into calls of the
// application: decodes each, answers logins that belong on the SSL port,
// closes a connection after its logout, hands file requests of logged-in
// connections to the file transfer manager and everything else to
// handleReq / handlePost.
class TQPServerHandleWorker : public TQPBaseWorker
{
public:
    TQPServerHandleWorker(const std::string& name, Poco::NotificationQueue& queue);
    ~TQPServerHandleWorker() override;
    TQPServerHandleWorker(const TQPServerHandleWorker&) = delete;
    TQPServerHandleWorker& operator=(const TQPServerHandleWorker&) = delete;

    void setTQPServerInterface(TQPServerSDK* server) { m_server = server; }
    int work() override;

    int handleFileUploadReq(const TQPServerSessionInfo& info, const TQPMessage& msg, OvaroMessage* request);
    int handleFileDownloadReq(const TQPServerSessionInfo& info, const TQPMessage& msg, OvaroMessage* request);
    int handleLoginReq(const TQPServerSessionInfo& info, OvaroMessage* request);
    int handleLogoutReq(const TQPServerSessionInfo& info, const TQPMessage& msg, OvaroMessage* request);

private:
    // A file request of a connection that has not logged in is answered
    // with -1 here; true when it was.
    bool refuseAnonymousFileRequest(const TQPServerSessionInfo& info, const TQPMessage& msg, OvaroMessage* request);
    void dropSession(const TQPServerSessionInfo& info);

    std::string m_name;
    Poco::NotificationQueue& m_queue;
    TQPServerSDK* m_server = nullptr;
};
