#include "OvaroMessageMap.h"
#include "OvaroMessageLog.h"
#include "OvaroMessageRegistration.h"

void OvaroMessageRegistry::addClass(const std::string& name, Poco::AbstractInstantiator<OvaroMessage>* instantiator)
{
    try {
        m_objFactory.registerClass(name, instantiator);
    } catch (const Poco::Exception& e) {
        // The factory has already deleted the instantiator it refused.
        ovaro::msg::logError("MSG", "[" + m_strName + "::registInvokMessageClass failed] = %s", e.displayText());
    }
}

OvaroMessage* OvaroMessageRegistry::find(std::string& cmd, bool request)
{
    auto it = m_mapCommand.find(cmd);
    if (it == m_mapCommand.end()) {
        ovaro::msg::logError("MSG", "[OvaroMessageMap::find] not find cmd=%s request=%b", cmd, request);
        return nullptr;
    }
    const std::string& name = request ? it->second.first : it->second.second;
    if (m_setBarePush.count(cmd) != 0 && (name == ovaro::msg::typeName(typeid(OvaroRequestMessage)) ||
                                          name == ovaro::msg::typeName(typeid(OvaroResponseMessage)))) {
        Poco::Logger& log = Poco::Logger::get("MSG");
        if (log.warning())
            log.warning(Poco::format("[OvaroMessageMap::find] push cmd=%s request=%b built as %s; its body is not read",
                                     cmd, request, name));
    }
    try {
        return m_objFactory.createInstance(name);
    } catch (const Poco::Exception& e) {
        ovaro::msg::logError("MSG", "[OvaroMessageMap::find failed] = %s, p_bRquest[%?d] first[%s] second[%s] ",
                             e.displayText(), request ? 1 : 0, it->second.first, it->second.second);
        return nullptr;
    }
}

OvaroMessageMap::OvaroMessageMap() : OvaroMessageRegistry("OvaroMessageMap")
{
    Init();
}

OvaroMessageMap& OvaroMessageMap::getInstance()
{
    static OvaroMessageMap instance;
    return instance;
}

void OvaroMessageMap::Init()
{
    // The message libraries, in subsystem order.
    ovaro::registration::registerMessageMap(*this);
}
