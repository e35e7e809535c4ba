#include "OvaroMessageEnvelope.h"
#include "OvaroMessage.h"
#include "OvaroMessageLog.h"
#include "OvaroMessageMap.h"

#include <Poco/Exception.h>
#include <Poco/JSON/Parser.h>

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

namespace ovaro::msg {

namespace {

// The failure of a text that is not a JSON object. The whole text can carry
// credentials, so what is printed and logged is its command, its length and
// a masked excerpt.
int notJson(const std::string& text, const char* function, int line, const std::string& failure)
{
    std::string cmd = guessCommand(text);
    std::cout << failure << '\n'
              << "Cmd=[" << cmd << "] Length=[" << text.size() << "]" << std::endl;
    logError("TQP", "[%s %d] OvaroMessage::toObject Cmd=[%s] Length=[%z] StrJson=[%s] Exception=[%s]",
             std::string(function), line, cmd, text.size(), maskCredentials(text), failure);
    return OVARO_MSG_NOT_JSON;
}

bool readText(const Poco::Dynamic::Var& v, std::string& out)
{
    return readValue(v, out);
}

} // namespace

int readEnvelope(const std::string& text, const char* function, Envelope& env)
{
    Poco::Dynamic::Var parsed;
    try {
        Poco::JSON::Parser parser;
        parsed = parser.parse(text);
    } catch (const Poco::Exception& e) {
        return notJson(text, function, __LINE__, e.displayText());
    } catch (const std::exception& e) {
        return notJson(text, function, __LINE__, e.what());
    }
    if (parsed.isEmpty()) {
        logError("TQP", "[%s %d] OvaroMessage::toObject varParserResult.isEmpty !!!", std::string(function), __LINE__);
        return OVARO_MSG_NOT_JSON;
    }
    if (parsed.type() != typeid(Poco::JSON::Object::Ptr))
        return notJson(text, function, __LINE__, "the text is not a JSON object");
    env.root = parsed.extract<Poco::JSON::Object::Ptr>();
    if (env.root.isNull()) {
        logError("TQP", "[%s %d] OvaroMessage::toObject pobjJsonRootObject.isNull !!!", std::string(function), __LINE__);
        return OVARO_MSG_NOT_JSON;
    }
    const Poco::JSON::Object& root = *env.root;
    for (const char* key : {"Version", "Cmd"}) {
        if (!root.has(key) || root.isNull(key))
            return missingKey(key);
    }
    if (!readText(root.get("Version"), env.version))
        return badValue("Version");
    if (!readText(root.get("Cmd"), env.cmd))
        return badValue("Cmd");
    env.hasCode = root.has("Code") && !root.isNull("Code");
    if (env.hasCode && !readValue(root.get("Code"), env.code))
        return badValue("Code");
    return OVARO_MSG_OK;
}

int buildMessage(const std::string& text, const char* function, OvaroMessageRegistry& (*registry)(),
                 OvaroMessage*& out)
{
    Envelope env;
    int rc = readEnvelope(text, function, env);
    if (rc != OVARO_MSG_OK)
        return rc;
    out = registry().find(env.cmd, !env.hasCode);
    if (!out)
        return OVARO_MSG_NO_CLASS;
    out->m_strCmd = env.cmd;
    out->m_strVersion = env.version;
    if (env.hasCode)
        out->m_nCode = env.code;
    try {
        return out->parse(text, env.root);
    } catch (const Poco::Exception& e) {
        logError("MSG", "[%s] %s body of %s failed: %s", std::string(function), env.cmd, out->getClassName(),
                 e.displayText());
        return OVARO_MSG_BAD_VALUE;
    }
}

const std::string& typeName(const std::type_info& type)
{
    static std::shared_mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<std::string>> names;
    {
        std::shared_lock<std::shared_mutex> lock(mutex);
        auto it = names.find(type);
        if (it != names.end())
            return *it->second;
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    auto name = std::make_unique<std::string>(status == 0 && demangled ? demangled.get() : type.name());
    std::unique_lock<std::shared_mutex> lock(mutex);
    auto& slot = names[type];
    if (!slot)
        slot = std::move(name);
    return *slot;
}

} // namespace ovaro::msg
