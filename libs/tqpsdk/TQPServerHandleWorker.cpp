#include "TQPServerHandleWorker.h"

#include "ITQPConnectionManager.h"
#include "OvaroFileTransferMessage.h"
#include "OvaroMessage1.h"
#include "OvaroUserLoginMessage.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLogMacros.h"
#include "TQPServerFileTransManager.h"
#include "TQPServerSDK.h"
#include "TQPServerWorkNotification.h"
#include "TQPSocket.h"
#include "OvaroMutex.h"

#include <Poco/NotificationQueue.h>

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

constexpr long WAIT_MS = 40;
constexpr int IDLE_SLEEP_MS = 20;
constexpr int SSL_PORT_REQUIRED = -4012;

ITQPConnectionManager* commandManager()
{
    return TQPConnectionManageInterface::getInterface()->getCommandManager();
}

// Closing a socket drops what it has not written yet: the reply that the
// application sent from handleReq gets a bounded while to leave first.
void waitForRepliesToLeave(ITQPConnectionManager* manager, long connection)
{
    constexpr int STEP_MS = 5;
    constexpr int LIMIT_MS = 2000;
    for (int waited = 0; waited < LIMIT_MS; waited += STEP_MS) {
        {
            // Under the table lock the connection, and with it its socket,
            // cannot go away while it is asked.
            OvaroMutex lock(manager->getTableLock(), 210);
            TQPSocketInterface* socket = nullptr;
            if (manager->getSocket(connection, socket) != 0 || !socket)
                return;
            auto* tcp = dynamic_cast<TQPSocket*>(socket);
            if (!tcp || !tcp->hasPendingWrites() || tcp->getSocketState() != TQPSocketState_Open)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(STEP_MS));
    }
}

} // namespace

TQPServerHandleWorker::TQPServerHandleWorker(const std::string& name, Poco::NotificationQueue& queue)
    : m_name(name), m_queue(queue)
{
}

TQPServerHandleWorker::~TQPServerHandleWorker() = default;

int TQPServerHandleWorker::work()
{
    Poco::AutoPtr<Poco::Notification> taken(m_queue.waitDequeueNotification(WAIT_MS));
    if (!taken) {
        std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_SLEEP_MS));
        return 0;
    }
    auto* item = dynamic_cast<TQPServerWorkNotification*>(taken.get());
    if (!item || !m_server)
        return 0;

    TQPMessage& msg = item->getTQPMessage();
    unsigned char type = msg.getTQPMessageHead().getTQPDataHead().getMessageType();
    TQPServerSessionInfo info = item->getServerSessionInfo();
    long connection = info.getConnectionHandle();
    long session = info.getSessionHandle();
    TQP_DEBUG(logger(), "TQPServerHandleWorker::work begin, ConnectionHandle = %ld, SessionHandle = %ld", connection,
              session);

    std::string text = msg.getPayloadData() ? std::string(msg.getPayloadData(), msg.getPayloadDataLen()) : std::string();
    OvaroMessage* raw = nullptr;
    int ret = OvaroMessage::toObject(text, raw);
    if (ret != 0 || !raw) {
        delete raw;
        raw = nullptr;
        ret = OvaroMessage1::toObject1(text, raw);
    }
    std::unique_ptr<OvaroMessage> object(raw);
    if (ret != 0 || !object) {
        TQP_ERROR(logger(),
                  "TQPServerHandleWorker::work finish - toObject failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld, strJSon :\n%s",
                  ret, connection, session, text);
        return 0;
    }

    if (type == TQPMessageType_Post) {
        try {
            ret = m_server->handlePost(info, object.get());
        } catch (const std::exception& e) {
            TQP_ERROR(logger(),
                      "TQPServerHandleWorker::work finish - TQPServerSDK->handlePost Exception[%s], ConnectionHandle = "
                      "%ld, SessionHandle = %ld",
                      std::string(e.what()), connection, session);
            return 0;
        }
        if (ret != 0)
            TQP_ERROR(logger(),
                      "TQPServerHandleWorker::work finish - TQPServerSDK->handlePost failed, nRet = %d, "
                      "ConnectionHandle = %ld, SessionHandle = %ld",
                      ret, connection, session);
        TQP_DEBUG(logger(), "TQPServerHandleWorker::work finish - handlePost, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return 0;
    }

    const std::string className = object->getClassName();
    if (className == "OvaroUploadFileRequestMessage") {
        try {
            handleFileUploadReq(info, msg, object.get());
        } catch (const std::exception& e) {
            TQP_ERROR(logger(),
                      "TQPServerHandleWorker::work finish - handleFileUploadReq Exception[%s], ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      std::string(e.what()), connection, session);
            return 0;
        }
        TQP_DEBUG(logger(),
                  "TQPServerHandleWorker::work finish - handleFileUploadReq, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return 0;
    }
    if (className == "OvaroDownloadFileRequestMessage") {
        try {
            handleFileDownloadReq(info, msg, object.get());
        } catch (const std::exception& e) {
            TQP_ERROR(logger(),
                      "TQPServerHandleWorker::work finish - handleFileDownloadReq Exception[%s], ConnectionHandle = "
                      "%ld, SessionHandle = %ld",
                      std::string(e.what()), connection, session);
            return 0;
        }
        TQP_DEBUG(logger(),
                  "TQPServerHandleWorker::work finish - handleFileDownloadReq, ConnectionHandle = %ld, SessionHandle = "
                  "%ld",
                  connection, session);
        return 0;
    }

    // The request lives only for this step: every copy of the record that
    // the application keeps loses it when the step ends.
    info.serServerPrivateData(&msg);
    struct Release {
        TQPServerSessionInfo& info;
        ~Release() { info.releaseServerPrivateData(); }
    } release{info};

    if (className == "OvaroLoginRequestMessage") {
        ret = handleLoginReq(info, object.get());
        if (ret != 0) {
            TQP_DEBUG(logger(),
                      "TQPServerHandleWorker::work finish - handleLoginReq, SSL ConnectionHandle = %ld, SessionHandle = "
                      "%ld Error = %ld",
                      connection, session, static_cast<long>(ret));
            return 0;
        }
    }
    try {
        m_server->handleReq(info, object.get());
    } catch (const std::exception& e) {
        TQP_ERROR(logger(),
                  "TQPServerHandleWorker::work finish - TQPServerSDK->handleReq Exception[%s], ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  std::string(e.what()), connection, session);
        return 0;
    }
    if (className == "OvaroLogoutRequestMessage")
        handleLogoutReq(info, msg, object.get());
    TQP_DEBUG(logger(), "TQPServerHandleWorker::work finish - handleReq, ConnectionHandle = %ld, SessionHandle = %ld",
              connection, session);
    return 0;
}

int TQPServerHandleWorker::handleLoginReq(const TQPServerSessionInfo& info, OvaroMessage* request)
{
    auto* login = dynamic_cast<OvaroLoginRequestMessage*>(request);
    if (!login)
        return -4;
    if (!m_server->getSSLEnableFlag())
        return 0;
    if (login->m_nPort == m_server->getSSLListenPort())
        return 0;
    OvaroLoginResponseMessage reply;
    reply.setCode(SSL_PORT_REQUIRED);
    reply.m_nSSLPort = m_server->getSSLListenPort();
    m_server->sendJSonRespMessage(info, &reply);
    return SSL_PORT_REQUIRED;
}

int TQPServerHandleWorker::handleLogoutReq(const TQPServerSessionInfo& info, const TQPMessage& msg,
                                           OvaroMessage* request)
{
    (void)msg;
    (void)request;
    if (ITQPConnectionManager* manager = commandManager()) {
        waitForRepliesToLeave(manager, info.getConnectionHandle());
        manager->delTQPConnection(info.getConnectionHandle());
    }
    TQP_DEBUG(logger(), "TQPServerHandleWorker::handleLogoutReq, ConnectionHandle = %ld", info.getConnectionHandle());
    return 0;
}

void TQPServerHandleWorker::dropSession(const TQPServerSessionInfo& info)
{
    if (ITQPConnectionManager* manager = commandManager())
        manager->delSession(info.getConnectionHandle(), info.getSessionHandle());
}

bool TQPServerHandleWorker::refuseAnonymousFileRequest(const TQPServerSessionInfo& info, const TQPMessage& msg,
                                                       OvaroMessage* request)
{
    if (m_server->isConnectionLoggedIn(info.getConnectionHandle()))
        return false;
    std::unique_ptr<OvaroResponseMessage> reply;
    if (dynamic_cast<OvaroUploadFileRequestMessage*>(request))
        reply.reset(new OvaroUploadFileResponseMessage);
    else
        reply.reset(new OvaroDownloadFileResponseMessage);
    reply->setCode(-1);
    TQPServerFileTransManager::sendResponseMessage(info.getConnectionHandle(), info.getSessionHandle(), msg,
                                                   reply.get());
    TQP_ERROR(logger(),
              "TQPServerHandleWorker::handleFileReq refused, connection not logged in, ConnectionHandle = %ld, "
              "SessionHandle = %ld",
              info.getConnectionHandle(), info.getSessionHandle());
    return true;
}

int TQPServerHandleWorker::handleFileUploadReq(const TQPServerSessionInfo& info, const TQPMessage& msg,
                                               OvaroMessage* request)
{
    auto* upload = dynamic_cast<OvaroUploadFileRequestMessage*>(request);
    if (!upload)
        return -4;
    long connection = info.getConnectionHandle();
    long session = info.getSessionHandle();
    int ret = -1;
    long transfer = 0;
    if (!refuseAnonymousFileRequest(info, msg, request))
        ret = TQPServerFileTransManager::getInstance()->recvFileOpen(connection, session, m_server, msg, *upload,
                                                                     transfer);
    if (ret != 0) {
        dropSession(info);
        TQP_ERROR(logger(),
                  "TQPServerHandleWorker::handleFileUploadReq recvFileOpen failed, delSession, nRet = %d, "
                  "ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    TQP_DEBUG(logger(),
              "TQPServerHandleWorker::handleFileUploadReq recvFileOpen success, ConnectionHandle = %ld, SessionHandle = "
              "%ld",
              connection, session);
    return 0;
}

int TQPServerHandleWorker::handleFileDownloadReq(const TQPServerSessionInfo& info, const TQPMessage& msg,
                                                 OvaroMessage* request)
{
    auto* download = dynamic_cast<OvaroDownloadFileRequestMessage*>(request);
    if (!download)
        return -4;
    long connection = info.getConnectionHandle();
    long session = info.getSessionHandle();
    int ret = -1;
    if (!refuseAnonymousFileRequest(info, msg, request))
        ret = TQPServerFileTransManager::getInstance()->sendFileOpen(connection, session, m_server, msg, *download);
    if (ret != 0) {
        dropSession(info);
        TQP_ERROR(logger(),
                  "TQPServerHandleWorker::handleFileDownloadReq sendFileOpen failed, delSession, nRet = %d, "
                  "ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    TQP_DEBUG(logger(),
              "TQPServerHandleWorker::handleFileDownloadReq sendFileOpen success, ConnectionHandle = %ld, SessionHandle "
              "= %ld",
              connection, session);
    return 0;
}
