#include "OvaroCustomizationFuncMessage.h"

#include <algorithm>

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroGetCustomizationFuncRequestMessage::OvaroGetCustomizationFuncRequestMessage()
{
    m_strCmd = "get_customization_func";
}
OvaroGetCustomizationFuncRequestMessage::~OvaroGetCustomizationFuncRequestMessage() = default;

OVARO_DEFINE_CHECKED_BODY(OvaroGetCustomizationFuncRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data", "PageInfo"}),
    OVARO_DATA(Req | CheckFirst, OVARO_PAGE_REQUEST(Req)))

OvaroGetCustomizationFuncResponseMessage::OvaroGetCustomizationFuncResponseMessage()
{
    m_strCmd = "get_customization_func";
}
OvaroGetCustomizationFuncResponseMessage::~OvaroGetCustomizationFuncResponseMessage() = default;

int OvaroGetCustomizationFuncResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"FuncList", "PageInfo"})
                 .keys({"Data", "PageInfo"}, {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr data = root->getObject("Data");
    int figures[5];
    JsonArray::Ptr list;
    if ((rc = readPageFigures(*data->getObject("PageInfo"), figures)) != OVARO_MSG_OK ||
        (rc = childArray(*data, "FuncList", list)) != OVARO_MSG_OK)
        return rc;
    // The whole list is read before the map changes: a broken element must not
    // leave half a set of switches behind.
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        JsonObject::Ptr item;
        std::string name;
        int value = 0;
        if ((rc = elementObject(*list, i, "FuncList", item)) != OVARO_MSG_OK ||
            (rc = takeValue(*item, "Name", name)) != OVARO_MSG_OK ||
            (rc = takeValue(*item, "Value", value)) != OVARO_MSG_OK)
            return rc;
        entries.emplace_back(std::move(name), value);
    }
    m_nPage = figures[0];
    m_nPages = figures[1];
    m_nPageSize = figures[2];
    m_nSelfSize = figures[3];
    m_nTotalSize = figures[4];
    for (auto& [name, value] : entries)
        m_mapFunc[name] = value;
    return OVARO_MSG_OK;
}

int OvaroGetCustomizationFuncResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonArray::Ptr list = new JsonArray;
    for (const auto& [name, value] : m_mapFunc) {
        JsonObject::Ptr item = newObject();
        item->set("Name", name);
        item->set("Value", value);
        list->add(item);
    }
    JsonObject::Ptr data = newObject();
    data->set("PageInfo", writePageFigures(m_nPage, m_nPages, m_nPageSize, m_nSelfSize, m_nTotalSize));
    data->set("FuncList", list);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

OvaroPasswordAgainAuthRequestMessage::OvaroPasswordAgainAuthRequestMessage() { m_strCmd = "password_again_auth"; }

OvaroPasswordAgainAuthRequestMessage::~OvaroPasswordAgainAuthRequestMessage() { wipeValue(); }

void OvaroPasswordAgainAuthRequestMessage::wipeValue()
{
    std::fill(m_strValue.begin(), m_strValue.end(), '\0');
    m_strValue.clear();
    if (m_objJson.has("Data")) {
        JsonObject::Ptr data = m_objJson.getObject("Data");
        if (!data.isNull() && data->has("Value"))
            data->set("Value", std::string());
    }
}

OVARO_DEFINE_CHECKED_BODY(OvaroPasswordAgainAuthRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("User", m_strUser, Req),
        OVARO_KEY("Value", m_strValue, Req),
        OVARO_KEY("Type", m_nType, Req)))

OvaroPasswordAgainAuthResponseMessage::OvaroPasswordAgainAuthResponseMessage() { m_strCmd = "password_again_auth"; }
OvaroPasswordAgainAuthResponseMessage::~OvaroPasswordAgainAuthResponseMessage() = default;
