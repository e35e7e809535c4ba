#pragma once
// "get_login_key": the one-time key that the following "user_login" binds
// the password proof to.

#include "OvaroMessage.h"

#include <string>

class OvaroLoginKeyRequestMessage : public OvaroRequestMessage {
public:
    OvaroLoginKeyRequestMessage();
    ~OvaroLoginKeyRequestMessage() override;
    // The request is the envelope alone; there is nothing to read.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
};

class OvaroLoginKeyResponseMessage : public OvaroResponseMessage {
public:
    OvaroLoginKeyResponseMessage();
    ~OvaroLoginKeyResponseMessage() override;
    // -1 (no log) without a "Data" object; -1103 without "Key".
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    const std::string& getKey() const { return m_strKey; }
    void setKey(const std::string& key) { m_strKey = key; }

    std::string m_strKey;
};
