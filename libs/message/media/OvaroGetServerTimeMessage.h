#pragma once
// "get_server_time": the current clock time of a server unit.

#include "OvaroMessage.h"

class OvaroGetServerTimeRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetServerTimeRequestMessage();
    ~OvaroGetServerTimeRequestMessage() override;

    int ServerType = -99999; // 1 CU, 2 CMU, 3 DOZ, 4 NRU, 5 IAU
    OVARO_MESSAGE_BODY(OvaroGetServerTimeRequestMessage);
};

class OvaroGetServerTimeResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetServerTimeResponseMessage();
    ~OvaroGetServerTimeResponseMessage() override;

    std::string ServerTime; // "yyyy-MM-dd hh:mm:ss", kept as received
    OVARO_MESSAGE_BODY(OvaroGetServerTimeResponseMessage);
};
