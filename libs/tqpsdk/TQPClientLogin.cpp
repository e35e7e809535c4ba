#include "TQPClientLogin.h"

#include "Codec.h"
#include "ITQPConnectionManager.h"
#include "OvaroEncryptHelper.h"
#include "OvaroLoginKeyMessage.h"
#include "OvaroUserLoginMessage.h"
#include "TQPClientSDKImpl.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKLog.h"
#include "TQPSocketManager.h"
#include "TQPUIDHelper.h"

#include <Poco/Thread.h>

#include <memory>

using tqpsdk::log;

namespace {

ITQPConnectionManager* manager() { return TQPConnectionManageInterface::getInterface()->getCommandManager(); }

long socketNumber(TQPSocketInterface* socket) { return static_cast<long>(reinterpret_cast<intptr_t>(socket)); }

// The reply text as a message object of the registry; null with the code.
std::unique_ptr<OvaroMessage> toReply(const std::string& text, int& ret)
{
    OvaroMessage* raw = nullptr;
    ret = OvaroMessage::toObject(text, raw);
    return std::unique_ptr<OvaroMessage>(raw);
}

int codeOf(const OvaroMessage* message)
{
    auto* reply = dynamic_cast<const OvaroResponseMessage*>(message);
    return reply ? reply->getCode() : message->m_nCode;
}

// A reply that carries a failure code of its own.
bool refused(const OvaroMessage* message)
{
    const int code = codeOf(message);
    return code != 0 && code != -99999;
}

} // namespace

void TQPClientLogin::fillLoginRequest(OvaroLoginRequestMessage& request, const std::string& userName,
                                      const std::string& password, const std::string& key,
                                      const std::string& address, int port, int authenticationType)
{
    const std::string user = OvaroEncryptHelper::encryptRC4Base64(userName);
    const std::string pwd = OvaroEncryptHelper::encryptRC4Base64(password);
    TQPNetworkUnitType type = TQPNetworkUnitType_CU;
    TQPUIDHelper::getUType(TQPConnectionManageInterface::getInterface()->getLocalUID(), type);
    request.m_strUser = user;
    request.m_nType = static_cast<int>(type);
    request.m_strToken.clear();
    request.m_strValue = getMD5String(user + key + pwd);
    request.m_strKey = key;
    request.m_bForced = true;
    request.m_strIP = address;
    request.m_nPort = port;
    request.m_nAuthenticationType = authenticationType;
}

int TQPClientLogin::buildRoutedRequest(long connection, unsigned cseq, const std::string& json,
                                       unsigned char routeType, TQPMessage& message)
{
    TQPSocketInterface* socket = nullptr;
    int ret = manager() ? manager()->getSocket(connection, socket) : -4;
    if (ret != 0)
        return ret;
    buildRequest(message, cseq, json, 1, TQPSessionCtrlType_None);
    TQPRouteExHead& route = message.getTQPMessageHead().getTQPRouteExHead();
    route.setRouteType(routeType);
    route.setRouteNum(1);
    unsigned localPort = socket ? static_cast<unsigned>(socket->getNetWorkInfo().localPort) : 0;
    route.setTQPRouteInfo({TQPRouteInfo(TQPConnectionManageInterface::getInterface()->getLocalUID(), localPort)});
    return 0;
}

int TQPClientLogin::sendRouted(long connection, const std::string& json, unsigned char routeType, const char* name)
{
    if (connection == 0 || json.empty()) {
        TQP_ERROR(log(), "TQPClientLogin::%s bad parameter", std::string(name));
        return -1;
    }
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    int ret = table->getNextCSeq(connection, m_nCSeq);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::%s getNextCSeq failed, nRet = %d", std::string(name), ret);
        return ret;
    }
    TQPMessage message;
    ret = buildRoutedRequest(connection, m_nCSeq, json, routeType, message);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::%s getSocket failed, nRet = %d", std::string(name), ret);
        return ret;
    }
    ret = table->sendMessage(connection, 0, message);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::%s sendMessage failed, nRet = %d", std::string(name), ret);
        return ret;
    }
    return 0;
}

int TQPClientLogin::sendGetKeyReqMessage(long connection, const std::string& json)
{
    return sendRouted(connection, json, TQPMessageRouteType_Login, "sendGetKeyReqMessage");
}

int TQPClientLogin::sendLogoutMessage(long connection, const std::string& json)
{
    return sendRouted(connection, json, TQPMessageRouteType_Logout, "sendLogoutMessage");
}

int TQPClientLogin::login(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
                          std::string& serverUid, int authenticationType, std::string socketName)
{
    if (!address || !userName || !password || port == 0)
        return -1;
    TQP_DEBUG(log(), "TQPClientLogin::login User = %s, Server = %s:%d", std::string(userName), std::string(address), port);
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    const std::string key = TQPClientSDKImpl::sslKey(address, port);
    int attemptPort = port;
    bool useSSL = false;
    if (sdk->getUsingSSLFlag()) {
        int sslPort = 0;
        if (sdk->findIPPortAndSSLPort(key, sslPort)) {
            attemptPort = sslPort;
            useSSL = true;
        }
    } else {
        sdk->clearIPPortAndSSLPort();
    }

    int ret = loginPrivate(address, attemptPort, userName, password, loginHandle, userId, serverUid,
                           authenticationType, socketName, useSSL);
    bool fallback = false;
    if (ret == -4012) {
        if (!useSSL) {
            sdk->addIPPortAndSSLPort(key, attemptPort);
            sdk->setUsingSSLFlag(true);
            useSSL = true;
            ret = loginPrivate(address, attemptPort, userName, password, loginHandle, userId, serverUid,
                               authenticationType, socketName, true);
        }
        fallback = true;
    } else if (ret != 0) {
        fallback = useSSL;
    }
    if (ret != 0 && fallback) {
        sdk->delIPPortAndSSLPort(key);
        sdk->setUsingSSLFlag(false);
        loginHandle = -1;
        attemptPort = port;
        useSSL = false;
        ret = loginPrivate(address, attemptPort, userName, password, loginHandle, userId, serverUid,
                           authenticationType, socketName, false);
    }
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::login loginPrivate failed p_nUserID = %ld,nRet=%d", userId, ret);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLogin::login success, ConnectionHandle = %ld", loginHandle);
    sdk->addLoginParam(userName, password, authenticationType, loginHandle, address, attemptPort, port, useSSL);
    return 0;
}

int TQPClientLogin::login(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
                          std::string& serverUid, bool useSSL, int authenticationType, std::string socketName)
{
    if (!address || !userName || !password || port == 0)
        return -1;
    int attemptPort = port;
    int ret = loginPrivate(address, attemptPort, userName, password, loginHandle, userId, serverUid,
                           authenticationType, socketName, useSSL);
    if (ret != 0)
        return ret;
    TQP_DEBUG(log(), "TQPClientLogin::login success, ConnectionHandle = %ld", loginHandle);
    TQPClientSDKImpl::getInstance()->addLoginParam(userName, password, authenticationType, loginHandle, address,
                                                   port, port, useSSL);
    return 0;
}

int TQPClientLogin::loginPrivate(char* address, int& port, char* userName, char* password, long& loginHandle,
                                 long& userId, std::string& serverUid, int authenticationType, std::string socketName,
                                 bool useSSL)
{
    if (!address || !userName || !password || port == 0)
        return -1;
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    TQPSocketInterface* socket =
        TQPSocketManageHelper::createTcpClientSocket(address, port, socketName, useSSL, 0, 0);
    if (!socket)
        return -4001;

    auto cleanUp = [&](const char* withConnection, const char* without) {
        loginHandle = 0;
        TQPSocketManageHelper::destorySocket(socket);
        long handle = 0;
        if (table->isConnectionExistForLogin(socket, handle)) {
            table->delTQPConnection(handle);
            TQP_ERROR(log(), std::string(withConnection), socketNumber(socket), handle);
        } else {
            TQP_DEBUG(log(), std::string(without), socketNumber(socket));
        }
    };

    int interval = 2;
    int budget = CONNECT_BUDGET_MS;
    for (;;) {
        if (socket->getSocketState() == TQPSocketState_Failed) {
            cleanUp("TQPClientLogin::login error, destorySocket but ConnectionExist, Socket = %ld, ConnectionHandle = %ld",
                    "TQPClientLogin::login error, destorySocket, Socket = %ld");
            return -4004;
        }
        long handle = 0;
        if (table->isConnectionExistForLogin(socket, handle)) {
            loginHandle = handle;
            break;
        }
        if (budget <= 0) {
            cleanUp("TQPClientLogin::login timeout, destorySocket but ConnectionExist, Socket = %ld, ConnectionHandle = %ld",
                    "TQPClientLogin::login timeout, destorySocket, Socket = %ld");
            return -4010;
        }
        Poco::Thread::sleep(interval);
        budget -= interval;
        if (interval < 50)
            interval *= 2;
        TQPConnectionManageInterface::getInterface()->handleBlockEvent();
    }

    int ret = loginServer(userName, password, loginHandle, userId, serverUid, address, authenticationType, port);
    if (ret != 0) {
        table->delTQPConnection(loginHandle);
        loginHandle = 0;
        TQP_ERROR(log(), "TQPClientLogin::login loginServer failed, p_nUserID = %ld, p_nHandle = %?d", userId,
                  loginHandle);
        return ret;
    }
    return 0;
}

int TQPClientLogin::loginServer(char* userName, char* password, long connection, long& userId,
                                std::string& serverUid, char* address, int authenticationType, int& port)
{
    OvaroLoginKeyRequestMessage keyRequest;
    std::string text;
    int ret = keyRequest.toString(text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer toString failed, nRet = %d", ret);
        return ret;
    }
    ret = sendGetKeyReqMessage(connection, text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer sendGetKeyReqMessage failed, nRet = %d", ret);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLogin::loginServer sendGetKeyReqMessage success, ConnectionHandle = %ld", connection);
    std::string reply;
    ret = recvJsonResp(connection, 0, m_nCSeq, reply, DEFAULT_TIMEOUT_MS);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer recvJsonResp failed, nRet = %d", ret);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLogin::loginServer recvGetKeyJsonResp success, ConnectionHandle = %ld", connection);
    std::unique_ptr<OvaroMessage> keyReply = toReply(reply, ret);
    // A refusal comes without the key; its code is what counts.
    if (keyReply && refused(keyReply.get()))
        ret = 0;
    if (ret != 0 || !keyReply) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer toObject failed, nRet = %d", ret);
        return ret != 0 ? ret : -5;
    }
    if (codeOf(keyReply.get()) != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer getCode failed, Code = %d", codeOf(keyReply.get()));
        return codeOf(keyReply.get());
    }
    auto* key = dynamic_cast<OvaroLoginKeyResponseMessage*>(keyReply.get());
    if (!key) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer toObject failed, nRet = %d", static_cast<int>(OVARO_MSG_CMD_MISMATCH));
        return OVARO_MSG_CMD_MISMATCH;
    }

    OvaroLoginRequestMessage request;
    fillLoginRequest(request, userName, password, key->m_strKey, address, port, authenticationType);
    ret = request.toString(text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer toString failed, nRet = %d", ret);
        return ret;
    }
    ret = sendJsonReq(connection, 0, text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer sendJsonReq failed, nRet = %d", ret);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLogin::loginServer sendJsonReq success, ConnectionHandle = %ld", connection);
    ret = recvJsonResp(connection, 0, m_nCSeq, reply, DEFAULT_TIMEOUT_MS);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::loginServer recvJsonResp failed, nRet = %d", ret);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLogin::loginServer recvJsonResp success, ConnectionHandle = %ld", connection);
    std::unique_ptr<OvaroMessage> loginReply = toReply(reply, ret);
    auto* answer = dynamic_cast<OvaroLoginResponseMessage*>(loginReply.get());
    if (ret != 0 || !answer) {
        // A refusal may come without the body of a successful reply; its
        // code still counts.
        if (loginReply && refused(loginReply.get())) {
            TQP_ERROR(log(), "TQPClientLogin::loginServer getCode failed, Code = %d", codeOf(loginReply.get()));
            return codeOf(loginReply.get());
        }
        TQP_ERROR(log(), "TQPClientLogin::loginServer toObject failed, nRet = %d", ret != 0 ? ret : -5);
        return ret != 0 ? ret : -5;
    }
    if (answer->getCode() == 0) {
        userId = answer->m_nUserID;
        serverUid = answer->m_strServerUid;
        return 0;
    }
    if (answer->getCode() == -4012) {
        port = answer->m_nSSLPort;
        TQP_DEBUG(log(), "TQPClientLogin::loginServer Redirecting SSL port, port = %d", port);
        return -4012;
    }
    TQP_ERROR(log(), "TQPClientLogin::loginServer getCode failed, Code = %d", answer->getCode());
    return answer->getCode();
}

void TQPClientLogin::logout(char* userName, long loginHandle, bool noWait)
{
    int ret = logoutServer(userName, loginHandle, noWait);
    if (ret != 0)
        TQP_ERROR(log(), "TQPClientLogin::logoutServer failed, nRet = %d, ConnectionHandle = %ld", ret, loginHandle);
    else
        TQP_DEBUG(log(), "TQPClientLogin::logout success, ConnectionHandle = %ld", loginHandle);
    TQPClientSDKImpl::getInstance()->delLoginParam(loginHandle);
    if (ITQPConnectionManager* table = manager())
        table->delTQPConnection(loginHandle);
}

int TQPClientLogin::logoutServer(char* userName, long loginHandle, bool noWait)
{
    // The request needs the name; without one there is nothing to tell the
    // server, and logout still removes the connection.
    if (!userName)
        return -1;
    OvaroLogoutRequestMessage request;
    request.m_strUser = OvaroEncryptHelper::encryptRC4Base64(userName);
    std::string text;
    int ret = request.toString(text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::logoutServer toString failed, nRet = %d", ret);
        return ret;
    }
    ret = sendLogoutMessage(loginHandle, text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::logoutServer sendLogoutMessage failed, nRet = %d", ret);
        return ret;
    }
    TQPConnection::TQPConnectionState state = TQPConnection::TQPConnectionState_Init;
    ITQPConnectionManager* table = manager();
    if (!table || table->getConnectionState(loginHandle, state) != 0)
        return 0;
    if (noWait ||
        (state != TQPConnection::TQPConnectionState_Init && state != TQPConnection::TQPConnectionState_ReConnected))
        return 0;
    std::string reply;
    ret = recvJsonResp(loginHandle, 0, m_nCSeq, reply, DEFAULT_TIMEOUT_MS);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLogin::logoutServer recvJsonResp failed, nRet = %d", ret);
        return ret;
    }
    std::unique_ptr<OvaroMessage> answer = toReply(reply, ret);
    if (ret != 0 || !answer) {
        TQP_ERROR(log(), "TQPClientLogin::logoutServer toObject failed, nRet = %d", ret);
        return ret != 0 ? ret : -5;
    }
    if (codeOf(answer.get()) != 0) {
        TQP_ERROR(log(), "TQPClientLogin::getCode failed, Code = %d", codeOf(answer.get()));
        return codeOf(answer.get());
    }
    return 0;
}
