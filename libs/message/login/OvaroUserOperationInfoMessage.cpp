#include "OvaroUserOperationInfoMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(menuViewSchema, ST_MSGMenuViewInfo,
    OVARO_KEY("Name", name, Req),
    OVARO_KEY("ID", id, Req),
    OVARO_KEY("Code", code, Req))

OVARO_DEFINE_RECORD_SCHEMA(operationChannelSchema, ST_MSGDevChannelInfo,
    OVARO_KEY("UID", uid, Req),
    OVARO_KEY("ID", id, Req),
    OVARO_KEY("StreamID", stream_id, Req))

OVARO_DEFINE_RECORD_SCHEMA(operationInfoSchema, ST_MSGOperationInfo,
    OVARO_KEY("UserName", user_name, Req),
    OVARO_KEY("UserID", user_id, Req),
    OVARO_RECORD("MenuViewInfo", menu_view, menuViewSchema(), Req),
    OVARO_KEY("OperationType", operation_type, Req),
    OVARO_KEY("Times", times, Req),
    OVARO_RECORDS("ChannelInfoList", channels, operationChannelSchema(), Req))

} // namespace

OvaroGetUserOperationInfoRequestMessage::OvaroGetUserOperationInfoRequestMessage()
{
    m_strCmd = "get_user_operation_info";
}
OvaroGetUserOperationInfoRequestMessage::~OvaroGetUserOperationInfoRequestMessage() = default;

int OvaroGetUserOperationInfoRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr info = newObject();
    operationInfoSchema().write(m_info, *info);
    JsonObject::Ptr data = newObject();
    data->set("OperationInfo", info);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroGetUserOperationInfoRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"OperationInfo"})
                 .keys({"Data", "OperationInfo"},
                       {"UserName", "UserID", "MenuViewInfo", "OperationType", "Times", "ChannelInfoList"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr info = root->getObject("Data")->getObject("OperationInfo");
    ST_MSGOperationInfo top = m_info;
    JsonObject::Ptr view;
    JsonArray::Ptr channels;
    if ((rc = takeValue(*info, "UserName", top.user_name)) != OVARO_MSG_OK ||
        (rc = takeValue(*info, "UserID", top.user_id)) != OVARO_MSG_OK ||
        (rc = takeValue(*info, "OperationType", top.operation_type)) != OVARO_MSG_OK ||
        (rc = takeValue(*info, "Times", top.times)) != OVARO_MSG_OK ||
        (rc = takeObject(*info, "MenuViewInfo", view)) != OVARO_MSG_OK ||
        (rc = childArray(*info, "ChannelInfoList", channels)) != OVARO_MSG_OK)
        return rc;
    m_info.user_name = top.user_name;
    m_info.user_id = top.user_id;
    m_info.operation_type = top.operation_type;
    m_info.times = top.times;

    ST_MSGMenuViewInfo menu = m_info.menu_view;
    if ((rc = KeyCheck(*view).keys({}, {"Name", "ID", "Code"}).result()) != OVARO_MSG_OK ||
        (rc = menuViewSchema().read(menu, *view)) != OVARO_MSG_OK)
        return rc;
    m_info.menu_view = menu;

    for (std::size_t i = 0; i < channels->size(); ++i) {
        JsonObject::Ptr item;
        ST_MSGDevChannelInfo channel;
        if ((rc = elementObject(*channels, i, "ChannelInfoList", item)) != OVARO_MSG_OK ||
            (rc = KeyCheck(*item).keys({}, {"UID", "ID", "StreamID"}).result()) != OVARO_MSG_OK ||
            (rc = operationChannelSchema().read(channel, *item)) != OVARO_MSG_OK)
            return rc;
        m_info.channels.push_back(channel);
    }
    return OVARO_MSG_OK;
}

OvaroGetUserOperationInfoResponseMessage::OvaroGetUserOperationInfoResponseMessage()
{
    m_strCmd = "get_user_operation_info";
}
OvaroGetUserOperationInfoResponseMessage::~OvaroGetUserOperationInfoResponseMessage() = default;

OvaroUserOperationInfoNotifyMessage::OvaroUserOperationInfoNotifyMessage() { m_strCmd = "user_operation_info_notify"; }
OvaroUserOperationInfoNotifyMessage::~OvaroUserOperationInfoNotifyMessage() = default;
