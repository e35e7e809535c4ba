// Feeds arbitrary text to every way a received message is read: the creating
// form through both registries, and the form that fills an existing reply.
// Whatever is read must also write back without failing.
#include "OvaroMessage1.h"
#include "OvaroMessageMap.h"
#include "TestMessages.h"

#include <Poco/Logger.h>
#include <Poco/NullChannel.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Poco::Logger::root().setChannel(new Poco::NullChannel);
    for (const char* name : {"MSG", "TQP"})
        Poco::Logger::get(name).setLevel(0);
    registerTestMessages();
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string wire;

    OvaroMessage* created = nullptr;
    int rc = OvaroMessage::toObject(text, created);
    if (rc == OVARO_MSG_NO_CLASS)
        rc = OvaroMessage1::toObject1(text, created);
    std::unique_ptr<OvaroMessage> owned(created);
    if (owned && owned->toString(wire) != 0)
        std::abort();

    OvaroTestUserResponseMessage user;
    if (OvaroMessage::toObject(text, user, false) == 0 && user.toString(wire) != 0)
        std::abort();
    OvaroTestLogResponseMessage log;
    if (OvaroMessage::toObject(text, log, false) == 0 && log.toString(wire) != 0)
        std::abort();
    return 0;
}
