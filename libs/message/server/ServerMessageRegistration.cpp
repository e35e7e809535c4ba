#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroAddServerParamMessage.h"
#include "OvaroGetDomainServerMessage.h"
#include "OvaroSubscribeServerParamMessage.h"

namespace ovaro::registration {

void registerServerMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroAddServerParamRequestMessage, OvaroAddServerParamResponseMessage>("add_server_param");
    map.registInvokMessageClass<OvaroGetDomainServerRequestMessage, OvaroGetDomainServerResponseMessage>("get_domain_server");
    map.registInvokMessageClass<OvaroGetIAURequestMessage, OvaroGetIAUResponseMessage>("get_iau");
    map.registInvokMessageClass<OvaroSubscribeServerParamRequestMessage, OvaroSubscribeServerParamResponseMessage>(
        "subscribe_server_param");
    map.registInvokMessageClass<OvaroUnsubscribeServerParamRequestMessage, OvaroUnsubscribeServerParamResponseMessage>(
        "unsubscribe_server_param");
    map.registInvokMessageClass<OvaroServerParamNotifyMessage, OvaroResponseMessage>("server_param_notify_message");
}

} // namespace ovaro::registration
