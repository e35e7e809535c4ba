#pragma once
// The subscription to a server's parameters: "subscribe_server_param",
// "unsubscribe_server_param" and the pushed "server_param_notify_message",
// which subscriptions deliver to their callbacks unchanged.

#include "OvaroMessage.h"

#include <string>

// "subscribe_server_param" with the UID of the server whose parameters are wanted.
class OvaroSubscribeServerParamRequestMessage : public OvaroRequestMessage {
public:
    OvaroSubscribeServerParamRequestMessage();
    ~OvaroSubscribeServerParamRequestMessage() override;

    std::string m_strUID;

    OVARO_MESSAGE_BODY(OvaroSubscribeServerParamRequestMessage);
};

class OvaroSubscribeServerParamResponseMessage : public OvaroResponseMessage {
public:
    OvaroSubscribeServerParamResponseMessage();
    ~OvaroSubscribeServerParamResponseMessage() override;
};

// Sent as default-constructed: the server ends the connection's subscription.
class OvaroUnsubscribeServerParamRequestMessage : public OvaroRequestMessage {
public:
    OvaroUnsubscribeServerParamRequestMessage();
    ~OvaroUnsubscribeServerParamRequestMessage() override;
};

class OvaroUnsubscribeServerParamResponseMessage : public OvaroResponseMessage {
public:
    OvaroUnsubscribeServerParamResponseMessage();
    ~OvaroUnsubscribeServerParamResponseMessage() override;
};

// "server_param_notify_message": its "Data" is kept as compact JSON text and
// written back as it came.
class OvaroServerParamNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroServerParamNotifyMessage();
    ~OvaroServerParamNotifyMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    std::string m_strData;
};
