#pragma once
// "subscribe_client_message": the subjects, subject UIDs and events whose
// pushes a user wants, and its counterpart "unsubscribe_client_message".

#include "LoginJson.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroSubscribeClientRequestMessage : public OvaroRequestMessage {
public:
    OvaroSubscribeClientRequestMessage();
    ~OvaroSubscribeClientRequestMessage() override;

    void addSubject(int subject) { m_vecSubject.push_back(subject); }
    void addEvent(int event) { m_vecEvent.push_back(event); }
    void addUID(std::string uid) { m_vecUID.push_back(std::move(uid)); }

    std::string m_strUserName;
    std::vector<int> m_vecSubject;
    std::vector<std::string> m_vecUID;
    std::vector<int> m_vecEvent;

    OVARO_MESSAGE_BODY(OvaroSubscribeClientRequestMessage);
};

class OvaroSubscribeClientResponseMessage : public OvaroResponseMessage {
public:
    OvaroSubscribeClientResponseMessage();
    ~OvaroSubscribeClientResponseMessage() override;
};

// Built on the reply base, so it carries a "Code" like a reply.
class OvaroUnSubscribeClientRequestMessage : public OvaroResponseMessage {
public:
    OvaroUnSubscribeClientRequestMessage();
    ~OvaroUnSubscribeClientRequestMessage() override;
};

class OvaroUnSubscribeClientResponseMessage : public OvaroResponseMessage {
public:
    OvaroUnSubscribeClientResponseMessage();
    ~OvaroUnSubscribeClientResponseMessage() override;
};
