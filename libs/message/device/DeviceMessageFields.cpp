#include "DeviceMessageFields.h"

namespace ovaro::device {

int requireKeysIn(const JsonObject& root, std::initializer_list<const char*> path,
                  std::initializer_list<const char*> keys)
{
    const JsonObject* level = &root;
    JsonObject::Ptr hold;
    for (const char* step : path) {
        int rc = childObject(*level, step, hold);
        if (rc != OVARO_MSG_OK)
            return rc;
        level = hold.get();
    }
    return requireKeys(*level, keys);
}

} // namespace ovaro::device
