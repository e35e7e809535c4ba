#include "DeviceMessageFields.h"

namespace ovaro::device {

bool present(const JsonObject& object, const std::string& key)
{
    return object.has(key) && !object.isNull(key);
}

int requireKeys(const JsonObject& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (!present(object, key))
            return msg::missingKey(key);
    }
    return OVARO_MSG_OK;
}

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

int childObject(const JsonObject& object, const char* key, JsonObject::Ptr& out)
{
    if (!present(object, key))
        return msg::missingKey(key);
    if (!msg::readValue(object.get(key), out))
        return msg::badValue(key);
    return OVARO_MSG_OK;
}

int childArray(const JsonObject& object, const char* key, JsonArray::Ptr& out)
{
    if (!present(object, key))
        return msg::missingKey(key);
    if (!msg::readValue(object.get(key), out))
        return msg::badValue(key);
    return OVARO_MSG_OK;
}

int dataObject(const JsonObject::Ptr& root, JsonObject::Ptr& out)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    return childObject(*root, "Data", out);
}

int elementObject(const JsonArray& array, std::size_t i, const char* listKey, JsonObject::Ptr& out)
{
    if (!msg::readValue(array.get(static_cast<unsigned>(i)), out))
        return msg::badValue(listKey);
    return OVARO_MSG_OK;
}

} // namespace ovaro::device
