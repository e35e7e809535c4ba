#pragma once
// "add_server_param": the SDK's server manager sends what its caller filled
// in; the request carries no keys of its own yet and only the reply's
// "Code" is read.

#include "OvaroMessage.h"

class OvaroAddServerParamRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddServerParamRequestMessage();
    ~OvaroAddServerParamRequestMessage() override;
};

class OvaroAddServerParamResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddServerParamResponseMessage();
    ~OvaroAddServerParamResponseMessage() override;
};
