#include "OvaroVoiceBroadcastMessage.h"

using namespace ovaro::msg;

namespace {

const char* const kList = "VoiceBroadcastList";

// The list of a parsed body, read whole before anything is stored.
int readList(const JsonObject& data, bool request, std::vector<ST_MSG1VoiceBroadcast>& out)
{
    if (!present(data, kList))
        return OVARO_MSG_OK;
    JsonArray::Ptr array;
    int ret = childArray(data, kList, array);
    if (ret != OVARO_MSG_OK)
        return ret;
    std::vector<ST_MSG1VoiceBroadcast> list;
    for (std::size_t i = 0; i < array->size(); ++i) {
        JsonObject::Ptr entry;
        ret = elementObject(*array, i, kList, entry);
        if (ret != OVARO_MSG_OK)
            return ret;
        ST_MSG1VoiceBroadcast item;
        if (request) {
            ret = requireKeys(*entry, {"ChannelUID", "AudioWorkModel"});
            if (ret == OVARO_MSG_OK)
                ret = readKey(*entry, "ChannelUID", item.ChannelUID);
            short model = 0;
            if (ret == OVARO_MSG_OK && (ret = readKey(*entry, "AudioWorkModel", model)) == OVARO_MSG_OK)
                item.AudioWorkModel = model;
        } else {
            ret = requireKeys(*entry, {"ChannelUID", "ChannelStatus"});
            if (ret == OVARO_MSG_OK)
                ret = readKey(*entry, "ChannelUID", item.ChannelUID);
            int status = 0;
            if (ret == OVARO_MSG_OK && (ret = readKey(*entry, "ChannelStatus", status)) == OVARO_MSG_OK)
                item.ChannelStatus = status;
        }
        if (ret != OVARO_MSG_OK)
            return ret;
        list.push_back(std::move(item));
    }
    out.insert(out.end(), list.begin(), list.end());
    return OVARO_MSG_OK;
}

JsonArray::Ptr writeList(const std::vector<ST_MSG1VoiceBroadcast>& list, bool request)
{
    JsonArray::Ptr array = new JsonArray;
    for (const auto& item : list) {
        JsonObject::Ptr entry = newObject();
        entry->set("ChannelUID", item.ChannelUID);
        if (request)
            entry->set("AudioWorkModel", static_cast<int>(item.AudioWorkModel));
        else
            entry->set("ChannelStatus", static_cast<int>(item.ChannelStatus));
        array->add(entry);
    }
    return array;
}

} // namespace

OvaroVoiceBroadcastRequestMessage::OvaroVoiceBroadcastRequestMessage()
{
    m_strCmd = "voice_broadcast";
}

OvaroVoiceBroadcastRequestMessage::~OvaroVoiceBroadcastRequestMessage() = default;

int OvaroVoiceBroadcastRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int ret = dataObject(root, data);
    if (ret != OVARO_MSG_OK)
        return ret;
    ret = requireKeys(*data, {"Action"});
    if (ret != OVARO_MSG_OK)
        return ret;
    unsigned action = 0;
    if (!readValue(data->get("Action"), action) || action > 0xFFFF)
        return badValue("Action");
    int rank = Rank;
    int encode = AudioEncodeType;
    if ((ret = readOptionalKey(*data, "Rank", rank)) != OVARO_MSG_OK ||
        (ret = readOptionalKey(*data, "AudioEncodeType", encode)) != OVARO_MSG_OK)
        return ret;
    std::vector<ST_MSG1VoiceBroadcast> list;
    if ((ret = readList(*data, true, list)) != OVARO_MSG_OK)
        return ret;
    Action = static_cast<uint16_t>(action);
    Rank = rank;
    AudioEncodeType = encode;
    VoiceBroadcastList.insert(VoiceBroadcastList.end(), list.begin(), list.end());
    return OVARO_MSG_OK;
}

int OvaroVoiceBroadcastRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("Action", static_cast<int>(Action));
    data->set("Rank", Rank);
    data->set("AudioEncodeType", AudioEncodeType);
    data->set(kList, writeList(VoiceBroadcastList, true));
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

OvaroVoiceBroadcastResponseMessage::OvaroVoiceBroadcastResponseMessage()
{
    m_strCmd = "voice_broadcast";
}

OvaroVoiceBroadcastResponseMessage::~OvaroVoiceBroadcastResponseMessage() = default;

int OvaroVoiceBroadcastResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull() || !present(*root, "Data"))
        return missingKey("Data");
    JsonObject::Ptr data;
    int ret = childObject(*root, "Data", data);
    if (ret != OVARO_MSG_OK)
        return ret;
    return readList(*data, false, VoiceBroadcastList);
}

int OvaroVoiceBroadcastResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set(kList, writeList(VoiceBroadcastList, false));
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}
