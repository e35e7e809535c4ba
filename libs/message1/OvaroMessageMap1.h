#pragma once
#include "OvaroMessageMap.h"

// The registry of the second-generation message library.
class OvaroMessageMap1 : public OvaroMessageRegistry {
public:
    static OvaroMessageMap1& getInstance();
    static OvaroMessageRegistry& registry() { return getInstance(); }

private:
    OvaroMessageMap1();
    void Init();
};

namespace ovaro::registration {
// Every command of the second message library, in subsystem order.
void registerMessageMap1(OvaroMessageRegistry& map);
} // namespace ovaro::registration
