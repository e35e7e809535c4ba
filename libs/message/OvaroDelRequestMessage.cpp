#include "OvaroDelRequestMessage.h"

using namespace ovaro::msg;

OvaroDelRequestMessage::OvaroDelRequestMessage() = default;
OvaroDelRequestMessage::~OvaroDelRequestMessage() = default;

int OvaroDelRequestMessage::parseChild(Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

void OvaroDelRequestMessage::toChildJson(Poco::JSON::Object&) {}

int OvaroDelRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr data = newObject();
    toChildJson(*data);
    data->set("List", writeValue(m_vecID));
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroDelRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull() || !root->has("Data") || root->isNull("Data"))
        return missingKey("Data");
    JsonObject::Ptr data;
    if (!readValue(root->get("Data"), data))
        return badValue("Data");
    if (!data->has("List") || data->isNull("List"))
        return missingKey("List");
    int child = parseChild(data);
    // The ids are read in full or not at all.
    std::vector<int> ids;
    if (!readValue(data->get("List"), ids))
        return badValue("List");
    m_vecID.insert(m_vecID.end(), ids.begin(), ids.end());
    return child;
}
