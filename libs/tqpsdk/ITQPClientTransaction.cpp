#include "ITQPClientTransaction.h"

#include "ITQPConnectionManager.h"
#include "TQPConnectionManageInterface.h"
#include "TQPMessage.h"
#include "TQPSDKLog.h"

#include <Poco/Thread.h>

using tqpsdk::log;

int ITQPClientTransaction::handlePost(long, OvaroMessage*)
{
    return 0;
}

void ITQPClientTransaction::buildRequest(TQPMessage& message, unsigned cseq, const std::string& json,
                                         unsigned char extension, unsigned char sessionCtrl)
{
    TQPDataHead& head = message.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setCSeq(cseq);
    head.setExternHeadMark(extension);
    head.setSeqFlag(0);
    head.setMessageType(TQPMessageType_Request);
    head.setLen(static_cast<unsigned>(json.size()));
    head.setSessionCtrlType(sessionCtrl);
    head.setSessionID(0);
    head.setFinishnMark(TQP_FINISH_MARK);
    message.setPayloadData(json.data(), static_cast<unsigned>(json.size()));
}

int ITQPClientTransaction::sendJsonReq(long connection, long, const std::string& json)
{
    if (connection == 0 || json.empty()) {
        log().error("ITQPClientTransaction::sendJsonReq bad parameter");
        return -1;
    }
    ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager();
    if (!manager)
        return -4;
    int ret = manager->getNextCSeq(connection, m_nCSeq);
    if (ret != 0) {
        TQP_ERROR(log(), "ITQPClientTransaction::sendJsonReq TQPCommandManager getNextCSeq failed, nRet = %d, ConnectionHandle = %ld",
                  ret, connection);
        return ret;
    }
    TQPMessage message;
    buildRequest(message, m_nCSeq, json, 0, TQPSessionCtrlType_Within);
    ret = manager->sendMessage(connection, 0, message);
    if (ret != 0) {
        TQP_ERROR(log(), "ITQPClientTransaction::sendJsonReq ITQPConnectionManager sendMessage failed, nRet = %d, ConnectionHandle = %ld",
                  ret, connection);
        return ret;
    }
    TQP_DEBUG(log(), "ITQPClientTransaction::sendJsonReq ITQPConnectionManager sendMessage success, ConnectionHandle = %ld",
              connection);
    return 0;
}

int ITQPClientTransaction::recvJsonResp(long connection, long, unsigned cseq, std::string& json, int timeoutMs)
{
    TQPConnectionManageInterface* face = TQPConnectionManageInterface::getInterface();
    ITQPConnectionManager* manager = face->getCommandManager();
    if (!manager)
        return -4;
    int interval = FIRST_SLEEP_MS;
    int remaining = timeoutMs;
    for (;;) {
        TQPMessage message;
        int ret = manager->recvMessage(connection, 0, TQPMessageType_Response, cseq, message);
        if (ret == 0) {
            json.assign(message.getPayloadData() ? message.getPayloadData() : "", message.getPayloadDataLen());
            TQP_DEBUG(log(), "ITQPClientTransaction::recvJsonResp ITQPConnectionManager recvMessage success, ConnectionHandle = %ld",
                      connection);
            return 0;
        }
        if (ret != -3)
            return ret;
        Poco::Thread::sleep(interval);
        remaining -= interval;
        if (interval <= 49)
            interval = interval * 3 / 2;
        if (remaining <= 0) {
            TQP_ERROR(log(), "ITQPClientTransaction::recvJsonResp ITQPConnectionManager recvMessage failed, use %d ms, ConnectionHandle = %ld",
                      timeoutMs - remaining, connection);
            // The reply that may still come has no taker any more.
            manager->cancelRequest(connection, cseq);
            return -4010;
        }
        face->handleBlockEvent();
    }
}
