#pragma once
#include "ITQPClientTransaction.h"

#include <string>

class OvaroRequestMessage;
class OvaroResponseMessage;

// Send-and-wait on message objects over ITQPClientTransaction.
class TQPClientManager : public ITQPClientTransaction
{
public:
    // 0, a transport or message-layer code, -4010, or the reply's non-zero
    // "Code" (the response then holds the parsed reply).
    int sendReqAndRecvResp(long connection, OvaroRequestMessage& request, OvaroResponseMessage& response);
    // The same, handing back the reply text; only its envelope is read, and
    // its "Cmd" must be `command`.
    int sendReqAndRecvJsonResp(long connection, OvaroRequestMessage& request, std::string& command,
                               std::string& replyJson);
};
