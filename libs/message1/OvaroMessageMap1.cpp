#include "OvaroMessageMap1.h"
#include "OvaroMessage1.h"

OvaroMessageMap1::OvaroMessageMap1() : OvaroMessageRegistry("OvaroMessageMap1")
{
    Init();
}

OvaroMessageMap1& OvaroMessageMap1::getInstance()
{
    static OvaroMessageMap1 instance;
    return instance;
}

void OvaroMessageMap1::Init()
{
    ovaro::registration::registerMessageMap1(*this);
}

int OvaroMessage1::toObject1(const std::string& text, OvaroMessage*& out)
{
    return ovaro::msg::buildMessage(text, "toObject1", &OvaroMessageMap1::registry, out);
}

namespace ovaro::registration {

void registerMessageMap1(OvaroMessageRegistry& map)
{
    // The second-generation message subsystems add their calls here, in
    // subsystem order, as their libraries are written.
    (void)map;
}

} // namespace ovaro::registration
