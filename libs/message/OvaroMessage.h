#pragma once
// The envelope and base classes of every message of the platform protocol.
// A message is one JSON object: "Version", "Cmd", "Code" (replies only) and,
// as a rule, its body in "Data". Concrete messages declare their body with
// the scheme of OvaroMessageFields.h.

#include "OvaroMessageError.h"
#include "OvaroMessageFields.h"

#include <Poco/JSON/Object.h>

#include <string>

class OvaroMessage {
public:
    OvaroMessage();
    virtual bool IsType(const std::string& name);
    virtual ~OvaroMessage();
    // Reads the body from the parsed text; the base reads nothing.
    virtual int parse(const std::string& text, Poco::JSON::Object::Ptr root);
    // Writes the envelope into m_objJson.
    virtual int toJson();

    // The exact name of the object's dynamic class ("OvaroResponseMessage").
    std::string getClassName() const;
    // m_objJson as compact wire text; -1101 when it cannot be written.
    int getString(std::string& out);
    // toJson() then getString(): the text that goes on the wire.
    int toString(std::string& out);

    const std::string& getCmd() const { return m_strCmd; }
    const std::string& getVersion() const { return m_strVersion; }
    void setVersion(const std::string& version) { m_strVersion = version; }

    // Reads text into an existing message: the envelope, then (unless
    // envelopeOnly) the body through the object's parse().
    static int toObject(const std::string& text, OvaroMessage& message, bool envelopeOnly);
    // Builds a new message of the command's class through OvaroMessageMap.
    // The caller owns what out points to, also when the result is not 0.
    static int toObject(const std::string& text, OvaroMessage*& out);

    Poco::JSON::Object m_objJson;
    std::string m_strVersion;
    std::string m_strCmd;
    int m_nCode;
};

class OvaroRequestMessage : public OvaroMessage {
public:
    OvaroRequestMessage();
    ~OvaroRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
};

class OvaroResponseMessage : public OvaroMessage {
public:
    OvaroResponseMessage();
    ~OvaroResponseMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    // The envelope with "Code".
    int toJson() override;

    void setCode(int code) { m_nCode = code; }
    int getCode() const { return m_nCode; }
};

// The common base of the notifications that the servers push.
class OvaroNotifyMessage : public OvaroRequestMessage {
public:
    OvaroNotifyMessage();
    ~OvaroNotifyMessage() override;
};

// Second base of the messages of paged list queries; their bodies carry the
// figures in "PageInfo" (OVARO_PAGE_REQUEST / OVARO_PAGE_REPLY).
class OvaroPage {
public:
    virtual ~OvaroPage();

    int m_nPage = -99999;
    int m_nPages = -99999;
    int m_nPageSize = -99999;
    int m_nSelfSize = -99999;
    int m_nTotalSize = -99999;
};
