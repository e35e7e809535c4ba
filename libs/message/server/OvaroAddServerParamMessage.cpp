#include "OvaroAddServerParamMessage.h"

OvaroAddServerParamRequestMessage::OvaroAddServerParamRequestMessage() { m_strCmd = "add_server_param"; }
OvaroAddServerParamRequestMessage::~OvaroAddServerParamRequestMessage() = default;

OvaroAddServerParamResponseMessage::OvaroAddServerParamResponseMessage() { m_strCmd = "add_server_param"; }
OvaroAddServerParamResponseMessage::~OvaroAddServerParamResponseMessage() = default;
