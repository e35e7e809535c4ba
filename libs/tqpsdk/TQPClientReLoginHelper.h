#pragma once
#include "ITQPClientTransaction.h"

#include <string>

class TQPClientLoginParam;

// One step of bringing a lost logged-in connection back (new socket, key,
// login, usable again), chosen by the connection's state. Never waits.
class TQPClientReLoginHelper : public ITQPClientTransaction
{
public:
    static constexpr unsigned RECONNECT_SECONDS = 10;
    static constexpr unsigned REPLY_SECONDS = 11;

    int handleEvent(TQPClientLoginParam* param);
    int handleReConnecting(TQPClientLoginParam* param);
    int handleReConnected(TQPClientLoginParam* param);
    int handleGetKey(TQPClientLoginParam* param);
    int handleReLoginServer(TQPClientLoginParam* param);
    int sendGetKeyReqMessage(long connection, TQPClientLoginParam* param);
    int sendLoginMessage(long connection, std::string json, TQPClientLoginParam* param);

private:
    int replaceSocket(TQPClientLoginParam* param);
    int askKeyAgain(const char* step, TQPClientLoginParam* param);
    // The connection's next re-login state; a refusal is logged under step.
    int setState(const char* step, long connection, int netCtrl);
};
