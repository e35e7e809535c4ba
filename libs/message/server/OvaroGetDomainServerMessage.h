#pragma once
// The server lists of the platform: "get_domain_server" (the servers of the
// domain) and "get_iau" (the analysis servers). Neither request has keys of
// its own; the replies are read for their "Code" and travel on as text.

#include "OvaroMessage.h"

class OvaroGetDomainServerRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetDomainServerRequestMessage();
    ~OvaroGetDomainServerRequestMessage() override;
};

class OvaroGetDomainServerResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetDomainServerResponseMessage();
    ~OvaroGetDomainServerResponseMessage() override;
};

class OvaroGetIAURequestMessage : public OvaroRequestMessage {
public:
    OvaroGetIAURequestMessage();
    ~OvaroGetIAURequestMessage() override;
};

class OvaroGetIAUResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetIAUResponseMessage();
    ~OvaroGetIAUResponseMessage() override;
};
