#pragma once
// Reading of the envelope, shared by every form of toObject.
#include <Poco/JSON/Object.h>

#include <string>

class OvaroMessage;
class OvaroMessageRegistry;

namespace ovaro::msg {

struct Envelope {
    Poco::JSON::Object::Ptr root;
    std::string version;
    std::string cmd;
    bool hasCode = false;
    int code = 0;
};

// Parses text and reads "Version", "Cmd" and "Code". function names the
// caller in the log lines. 0, -1101 (not a JSON object), -1103 ("Version" or
// "Cmd" missing) or -1104 (one of them of a type that is no text or number).
int readEnvelope(const std::string& text, const char* function, Envelope& envelope);

// The creating form of toObject over one registry.
int buildMessage(const std::string& text, const char* function, OvaroMessageRegistry& (*registry)(),
                 OvaroMessage*& out);

// The exact, demangled name of a class.
const std::string& typeName(const std::type_info& type);

} // namespace ovaro::msg
