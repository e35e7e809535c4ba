#include "OvaroGetDomainServerMessage.h"

OvaroGetDomainServerRequestMessage::OvaroGetDomainServerRequestMessage() { m_strCmd = "get_domain_server"; }
OvaroGetDomainServerRequestMessage::~OvaroGetDomainServerRequestMessage() = default;

OvaroGetDomainServerResponseMessage::OvaroGetDomainServerResponseMessage() { m_strCmd = "get_domain_server"; }
OvaroGetDomainServerResponseMessage::~OvaroGetDomainServerResponseMessage() = default;

OvaroGetIAURequestMessage::OvaroGetIAURequestMessage() { m_strCmd = "get_iau"; }
OvaroGetIAURequestMessage::~OvaroGetIAURequestMessage() = default;

OvaroGetIAUResponseMessage::OvaroGetIAUResponseMessage() { m_strCmd = "get_iau"; }
OvaroGetIAUResponseMessage::~OvaroGetIAUResponseMessage() = default;
