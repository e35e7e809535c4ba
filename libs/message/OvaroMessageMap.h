#pragma once
// The registries that turn a command name into a new message object: one
// for the first message library (OvaroMessageMap), one for the second
// (OvaroMessageMap1, in libs/message1). Both share OvaroMessageRegistry.
//
// Registration is explicit: Init() calls one registration function per
// message library and subsystem (OvaroMessageRegistration.h), in subsystem
// order; each calls registInvokMessageClass<Request, Reply>("command") once
// per command.

#include "OvaroMessage.h"
#include "OvaroMessageEnvelope.h"

#include <Poco/DynamicFactory.h>
#include <Poco/Exception.h>
#include <Poco/Instantiator.h>

#include <map>
#include <set>
#include <string>
#include <utility>

class OvaroMessageRegistry {
public:
    OvaroMessageRegistry(const OvaroMessageRegistry&) = delete;
    OvaroMessageRegistry& operator=(const OvaroMessageRegistry&) = delete;

    // Maps cmd to the pair (Req, Resp), replacing an earlier pair, and
    // registers each class once in the factory.
    template <class Req, class Resp>
    void registInvokMessageClass(const std::string& cmd)
    {
        const std::string& req = ovaro::msg::typeName(typeid(Req));
        const std::string& resp = ovaro::msg::typeName(typeid(Resp));
        m_mapCommand[cmd] = std::make_pair(req, resp);
        if (m_setRequestClass.insert(req).second)
            addClass(req, new Poco::Instantiator<Req, OvaroMessage>);
        if (m_setResponseClass.insert(resp).second)
            addClass(resp, new Poco::Instantiator<Resp, OvaroMessage>);
    }

    // A new object of the command's request class (request true) or reply
    // class, owned by the caller; null with a log line when there is none.
    OvaroMessage* find(std::string& cmd, bool request);

    // Whether cmd is registered.
    bool has(const std::string& cmd) const { return m_mapCommand.count(cmd) != 0; }

    // Marks cmd as a push whose notice class stands for one form of the text
    // only: when find() builds it as a bare OvaroRequestMessage or
    // OvaroResponseMessage, which read no body, it logs a warning on "MSG" so
    // that the lost notice shows.
    void warnWhenBuiltBare(const std::string& cmd) { m_setBarePush.insert(cmd); }

protected:
    explicit OvaroMessageRegistry(const char* name) : m_strName(name) {}
    ~OvaroMessageRegistry() = default;

    std::map<std::string, std::pair<std::string, std::string>> m_mapCommand;
    Poco::DynamicFactory<OvaroMessage> m_objFactory;
    std::set<std::string> m_setRequestClass;
    std::set<std::string> m_setResponseClass;
    std::set<std::string> m_setBarePush;

private:
    void addClass(const std::string& name, Poco::AbstractInstantiator<OvaroMessage>* instantiator);

    std::string m_strName;
};

class OvaroMessageMap : public OvaroMessageRegistry {
public:
    // Created and filled on first use; lives until the process ends.
    static OvaroMessageMap& getInstance();
    static OvaroMessageRegistry& registry() { return getInstance(); }

private:
    OvaroMessageMap();
    void Init();
};
