#include "TQPClientReLoginHelper.h"

#include "ITQPConnectionManager.h"
#include "OvaroLoginKeyMessage.h"
#include "OvaroUserLoginMessage.h"
#include "System.h"
#include "TQPClientLogin.h"
#include "TQPClientLoginParam.h"
#include "TQPClientSDKImpl.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKLog.h"
#include "TQPSocketManager.h"

#include <memory>

using tqpsdk::log;

namespace {

ITQPConnectionManager* manager() { return TQPConnectionManageInterface::getInterface()->getCommandManager(); }
unsigned now() { return static_cast<unsigned>(System::getSecondCount()); }

// One look for the reply with the param's CSeq, made into a message object.
int takeReply(long connection, unsigned cseq, std::unique_ptr<OvaroMessage>& out, bool& found)
{
    found = false;
    TQPMessage message;
    int ret = manager()->recvMessage(connection, 0, TQPMessageType_Response, cseq, message);
    if (ret == -3)
        return 0;
    if (ret != 0)
        return ret;
    found = true;
    std::string text(message.getPayloadData() ? message.getPayloadData() : "", message.getPayloadDataLen());
    OvaroMessage* raw = nullptr;
    ret = OvaroMessage::toObject(text, raw);
    out.reset(raw);
    return ret;
}

} // namespace

int TQPClientReLoginHelper::handleEvent(TQPClientLoginParam* param)
{
    ITQPConnectionManager* table = manager();
    if (!table || !param)
        return -4;
    TQPConnection::TQPConnectionState state = TQPConnection::TQPConnectionState_Init;
    int ret = table->getConnectionState(param->getHandle(), state);
    if (ret != 0)
        return ret;
    switch (state) {
    case TQPConnection::TQPConnectionState_ReConnecting:
        return handleReConnecting(param);
    case TQPConnection::TQPConnectionState_ReConnected:
        return handleReConnected(param);
    case TQPConnection::TQPConnectionState_GetKey:
        return handleGetKey(param);
    case TQPConnection::TQPConnectionState_ReLogin:
        return handleReLoginServer(param);
    default:
        TQP_ERROR(log(), "TQPClientReLoginHelper::handleEvent failed, bad parameter, ConnectionHandle = %ld",
                  param->getHandle());
        return -1;
    }
}

int TQPClientReLoginHelper::handleReConnecting(TQPClientLoginParam* param)
{
    const long connection = param->getHandle();
    if (param->getRequestTime() != 0 && now() - param->getRequestTime() < RECONNECT_SECONDS)
        return 0;
    if (param->getRequestTime() != 0)
        TQP_DEBUG(log(), "TQPClientReLoginHelper::handleReConnecting Reconnect failed, ConnectionHandle = %ld", connection);
    return replaceSocket(param);
}

// A new socket to the server of the login: the address the caller gave and
// the port and SSL choice of the attempt that succeeded (after a redirection
// the SSL port), so that the server sees the same login again.
int TQPClientReLoginHelper::replaceSocket(TQPClientLoginParam* param)
{
    ITQPConnectionManager* table = manager();
    const long connection = param->getHandle();
    std::string address = param->getAddress();
    int port = param->getPort();
    if (address.empty() || port <= 0) {
        int ret = table->getSocketNetWorkInfo(connection, address, port);
        if (ret != 0)
            return ret;
    }
    TQPSocketInterface* socket =
        TQPSocketManageHelper::createTcpClientSocket(address, port, "TQP_Login", param->getUseSSL(), 0, 0);
    if (!socket) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::handleReConnecting createTcpClientSocket failed, ConnectionHandle = %ld",
                  connection);
        return -4001;
    }
    TQPSocketInterface* old = nullptr;
    table->getSocket(connection, old);
    int ret = table->updateConnectionNetState(connection, socket, TQPConnection::TQPConnectionNetCtrl_ReConnecting);
    if (ret != 0) {
        TQP_ERROR(log(),
                  "TQPClientReLoginHelper::handleReConnecting updateConnectionNetState failed, ConnectionHandle = %ld, "
                  "nRet = %d",
                  connection, ret);
        TQPSocketManageHelper::destorySocket(socket);
        return ret;
    }
    if (old && old != socket) {
        TQP_DEBUG(log(),
                  "TQPClientReLoginHelper::handleReConnecting destorySocket old socket, ConnectionHandle = %ld, old "
                  "socket = %ld",
                  connection, static_cast<long>(reinterpret_cast<intptr_t>(old)));
        TQPSocketManageHelper::destorySocket(old);
    }
    param->setRequestTime(now());
    TQP_DEBUG(log(), "TQPClientReLoginHelper::handleReConnecting success, ConnectionHandle = %ld", connection);
    return 0;
}

int TQPClientReLoginHelper::handleReConnected(TQPClientLoginParam* param)
{
    const long connection = param->getHandle();
    int ret = sendGetKeyReqMessage(connection, param);
    if (ret != 0)
        return ret;
    ret = setState("handleReConnected", connection, TQPConnection::TQPConnectionNetCtrl_ReConnected);
    if (ret != 0)
        return ret;
    TQP_DEBUG(log(), "TQPClientReLoginHelper::handleReConnected success, ConnectionHandle = %ld", connection);
    return 0;
}

int TQPClientReLoginHelper::handleGetKey(TQPClientLoginParam* param)
{
    const long connection = param->getHandle();
    if (now() - param->getRequestTime() >= REPLY_SECONDS) {
        return askKeyAgain("handleGetKey", param);
    }
    std::unique_ptr<OvaroMessage> reply;
    bool found = false;
    int ret = takeReply(connection, param->getCSeq(), reply, found);
    if (!found)
        return ret;
    TQP_DEBUG(log(), "TQPClientReLoginHelper::handleGetKey recvMessage success, connectionHandle = %ld", connection);
    auto* key = dynamic_cast<OvaroLoginKeyResponseMessage*>(reply.get());
    // A refusal comes without the key: its code is only logged, and a new
    // key request follows when the wait is over.
    if (key && key->getCode() != 0 && key->getCode() != -99999) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::handleGetKey getCode failed, Code = %d", key->getCode());
        return 0;
    }
    if (ret == 0 && !key)
        ret = OVARO_MSG_CMD_MISMATCH;
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::recvGetKey toObject failed, nRet = %d", ret);
        return ret;
    }
    OvaroLoginRequestMessage request;
    TQPClientLogin::fillLoginRequest(request, param->getUserName(), param->getPassword(), key->m_strKey,
                                     param->getAddress(), param->getPort(), param->getAuthenticationType());
    std::string text;
    ret = request.toString(text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::handleGetKey toString failed, nRet = %d", ret);
        return ret;
    }
    ret = sendLoginMessage(connection, text, param);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::handleGetKey sendLoginMessage failed, nRet = %d", ret);
        return ret;
    }
    ret = setState("handleGetKey", connection, TQPConnection::TQPConnectionNetCtrl_GotKey);
    if (ret != 0)
        return ret;
    TQP_DEBUG(log(), "TQPClientReLoginHelper::handleGetKey success, ConnectionHandle = %ld", connection);
    return 0;
}

int TQPClientReLoginHelper::handleReLoginServer(TQPClientLoginParam* param)
{
    const long connection = param->getHandle();
    if (now() - param->getRequestTime() >= REPLY_SECONDS) {
        int ret = askKeyAgain("handleReLoginServer", param);
        if (ret != 0)
            return ret;
        return setState("handleReLoginServer", connection, TQPConnection::TQPConnectionNetCtrl_ReConnected);
    }
    std::unique_ptr<OvaroMessage> reply;
    bool found = false;
    int ret = takeReply(connection, param->getCSeq(), reply, found);
    if (!found)
        return ret;
    TQP_DEBUG(log(), "TQPClientReLoginHelper::handleReLoginServer recvMessage success, connectionHandle = %ld", connection);
    auto* answer = dynamic_cast<OvaroLoginResponseMessage*>(reply.get());
    const int code = answer ? answer->getCode() : (reply ? reply->m_nCode : 0);
    if (answer && code == -4012 && answer->m_nSSLPort > 0) {
        // The server wants its SSL port: remember it as the login does and
        // reconnect there at once.
        TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
        sdk->addIPPortAndSSLPort(TQPClientSDKImpl::sslKey(param->getAddress(), param->getCallerPort()),
                                 answer->m_nSSLPort);
        sdk->setUsingSSLFlag(true);
        param->setPort(answer->m_nSSLPort);
        param->setUseSSL(true);
        TQP_DEBUG(log(), "TQPClientLogin::loginServer Redirecting SSL port, port = %d", answer->m_nSSLPort);
        return replaceSocket(param);
    }
    if (code != 0 && code != -99999) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::handleReLoginServer getCode failed, Code = %d", code);
        return code;
    }
    if (ret == 0 && !answer)
        ret = OVARO_MSG_CMD_MISMATCH;
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::recvLogin toObject failed, nRet = %d", ret);
        return ret;
    }
    ret = setState("handleReLoginServer", connection, TQPConnection::TQPConnectionNetCtrl_Normal);
    if (ret != 0)
        return ret;
    TQP_DEBUG(log(), "TQPClientReLoginHelper::handleReLoginServer success, ConnectionHandle = %ld", connection);
    return 0;
}

// The reply did not come in time: it is forgotten and a new key asked for.
int TQPClientReLoginHelper::askKeyAgain(const char* step, TQPClientLoginParam* param)
{
    const long connection = param->getHandle();
    TQP_DEBUG(log(), std::string("TQPClientReLoginHelper::") + step + " recvMessage error, connectionHandle = %ld is time out",
              connection);
    manager()->cancelRequest(connection, param->getCSeq());
    int ret = sendGetKeyReqMessage(connection, param);
    if (ret != 0)
        TQP_ERROR(log(), std::string("TQPClientReLoginHelper::") + step + " sendGetKeyReqMessage error, connectionHandle = %ld",
                  connection);
    return ret;
}

int TQPClientReLoginHelper::setState(const char* step, long connection, int netCtrl)
{
    int ret = manager()->updateConnectionNetState(connection, nullptr,
                                                  static_cast<TQPConnection::TQPConnectionNetCtrl>(netCtrl));
    if (ret != 0)
        TQP_ERROR(log(), std::string("TQPClientReLoginHelper::") + step + " updateConnectionNetState error, handle = %ld, nRet = %d",
                  connection, ret);
    return ret;
}

int TQPClientReLoginHelper::sendGetKeyReqMessage(long connection, TQPClientLoginParam* param)
{
    if (connection == 0) {
        log().error("TQPClientReLoginHelper::sendGetKeyReqMessage bad parameter");
        return -1;
    }
    OvaroLoginKeyRequestMessage request;
    std::string text;
    int ret = request.toString(text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::sendGetKeyReqMessage toString failed, nRet = %d", ret);
        return ret;
    }
    unsigned cseq = 0;
    ret = manager()->getNextCSeq(connection, cseq);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::sendGetKeyReqMessage getNextCSeq failed, nRet = %d", ret);
        return ret;
    }
    param->setCSeq(cseq);
    TQPMessage message;
    ret = TQPClientLogin::buildRoutedRequest(connection, cseq, text, TQPMessageRouteType_Login, message);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::sendGetKeyReqMessage getSocket failed, nRet = %d", ret);
        return ret;
    }
    ret = manager()->sendMessage(connection, 0, message);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::sendGetKeyReqMessage sendMessage failed, nRet = %d", ret);
        return ret;
    }
    param->setRequestTime(now());
    TQP_DEBUG(log(), "TQPClientReLoginHelper::sendGetKeyReqMessage success, ConnectionHandle = %ld", connection);
    return 0;
}

int TQPClientReLoginHelper::sendLoginMessage(long connection, std::string json, TQPClientLoginParam* param)
{
    if (connection == 0 || json.empty()) {
        log().error("TQPClientReLoginHelper::sendLoginMessage bad parameter");
        return -1;
    }
    unsigned cseq = 0;
    int ret = manager()->getNextCSeq(connection, cseq);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::sendLoginMessage getNextCSeq failed, nRet = %d", ret);
        return ret;
    }
    param->setCSeq(cseq);
    TQPMessage message;
    buildRequest(message, cseq, json, 0, TQPSessionCtrlType_Within);
    ret = manager()->sendMessage(connection, 0, message);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientReLoginHelper::sendLoginMessage ITQPConnectionManager sendMessage failed, nRet = %d", ret);
        return -1;
    }
    param->setRequestTime(now());
    TQP_DEBUG(log(), "TQPClientReLoginHelper::sendLoginMessage success, ConnectionHandle = %ld", connection);
    return 0;
}
