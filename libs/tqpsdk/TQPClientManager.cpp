#include "TQPClientManager.h"

#include "OvaroMessage.h"
#include "TQPSDKLog.h"

using tqpsdk::log;

int TQPClientManager::sendReqAndRecvResp(long connection, OvaroRequestMessage& request,
                                         OvaroResponseMessage& response)
{
    std::string text;
    int ret = request.toString(text);
    if (ret != 0)
        return ret;
    ret = sendJsonReq(connection, 0, text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvResp sendJsonReq failed! nRet = %d", ret);
        return ret;
    }
    std::string reply;
    ret = recvJsonResp(connection, 0, m_nCSeq, reply, DEFAULT_TIMEOUT_MS);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvResp recvJsonResp failed! nRet = %d", ret);
        return ret;
    }
    response.setCode(0);
    ret = OvaroMessage::toObject(reply, response, false);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvResp toObject failed! nRet = %d", ret);
        // A refusal need not carry the body of a success; the server's
        // code then says more than the key its body lacks.
        return response.getCode() != 0 ? response.getCode() : ret;
    }
    if (response.getCode() != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvResp getCode failed! Code = %d", response.getCode());
        return response.getCode();
    }
    return 0;
}

int TQPClientManager::sendReqAndRecvJsonResp(long connection, OvaroRequestMessage& request, std::string& command,
                                             std::string& replyJson)
{
    std::string text;
    int ret = request.toString(text);
    if (ret != 0)
        return ret;
    ret = sendJsonReq(connection, 0, text);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvJsonResp sendJsonReq failed! nRet = %d", ret);
        return ret;
    }
    ret = recvJsonResp(connection, 0, m_nCSeq, replyJson, DEFAULT_TIMEOUT_MS);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvJsonResp recvJsonResp failed! nRet = %d", ret);
        return ret;
    }
    OvaroResponseMessage plain;
    plain.m_strCmd = command;
    ret = OvaroMessage::toObject(replyJson, plain, true);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvJsonResp toObject failed! nRet = %d", ret);
        return ret;
    }
    if (plain.getCode() != 0) {
        TQP_ERROR(log(), "TQPClientManager::sendReqAndRecvJsonResp getCode failed! Code = %d", plain.getCode());
        return plain.getCode();
    }
    return 0;
}
