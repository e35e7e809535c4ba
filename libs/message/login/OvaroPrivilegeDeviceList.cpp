#include "OvaroPrivilegeDeviceList.h"

#include "Codec.h"
#include "GetRoleChannelResponse.pb.h"

#include <Poco/Logger.h>

#include <cerrno>
#include <cstdlib>
#include <climits>

namespace ovaro::login {

namespace {

bool isBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// A whole piece of a privilege text as a signed decimal int.
bool parsePrivilegeId(const std::string& piece, int& out)
{
    std::size_t i = (!piece.empty() && (piece[0] == '-' || piece[0] == '+')) ? 1 : 0;
    if (i == piece.size())
        return false;
    for (std::size_t k = i; k < piece.size(); ++k)
        if (piece[k] < '0' || piece[k] > '9')
            return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(piece.c_str(), &end, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

void addPrivileges(int channelId, const std::string& text, OvaroDeviceChannelPrivilege& holder)
{
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int id = 0;
        if (parsePrivilegeId(piece, id)) {
            OvaroChannelPrivilege privilege;
            privilege.set_id(id);
            holder.AddChannelPrivilege(channelId, privilege);
        } else {
            Poco::Logger::get("TQP").error("OvaroGetRoleChannelResponseMessage::parse channelPrivilege failed!");
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

OvaroDevice toDevice(const ProtoDevice& p)
{
    OvaroDevice d;
    d.set_id(p.id());
    d.set_device_uid(p.uid());
    d.set_device_state(p.state());
    d.set_device_type_id(p.type());
    d.set_group_id(p.orgid());
    d.set_device_ip(p.ip());
    d.set_device_port(p.port());
    d.set_device_authname(p.authname());
    d.set_device_authpassword(p.authpassword());
    d.set_device_name(p.name());
    d.set_access_protocol(p.protocol());
    d.set_nru_id(p.nruid());
    d.set_doz_id(p.dozid());
    d.set_iau_id(p.iauid());
    d.set_http_port(static_cast<int>(p.httpport()));
    d.set_device_mac(p.mac());
    d.set_ai_detect(p.aidetect());
    d.set_capability_code(p.capabilitycode());
    d.set_device_provider(p.deviceprovider());
    return d;
}

OvaroChannel toChannel(const ProtoChannel& p)
{
    OvaroChannel c;
    c.set_id(p.id());
    c.set_channel_uid(p.uid());
    c.set_channel_state(p.state());
    c.set_channel_type_id(p.type());
    c.set_map_id(p.mapid());
    c.set_position(p.position());
    c.set_point1(p.point1());
    c.set_point2(p.point2());
    c.set_device_id(p.deviceid());
    c.set_channel_name(p.name());
    c.set_channel_ip(p.ip());
    c.set_channel_mac(p.mac());
    c.set_channel_recordState(p.recordstate());
    c.set_channel_latestRecordTime(p.latestrecordtime());
    c.set_channel_ai_detect(p.channelaidetect());
    c.set_channel_port(p.channelport());
    c.set_capability_code(p.capabilitycode());
    c.set_distance_measure_range(p.distancemeasurerange());
    c.set_beam_width(p.beamwidth());
    c.set_channel_device_uid(p.channeldeviceuid());
    return c;
}

void fromDevice(OvaroDevice d, ProtoDevice& p)
{
    p.set_id(d.get_id());
    p.set_uid(d.get_device_uid());
    p.set_state(d.get_device_state());
    p.set_type(d.get_device_type_id());
    p.set_orgid(d.get_group_id());
    p.set_ip(d.get_device_ip());
    p.set_port(d.get_device_port());
    p.set_authname(d.get_device_authname());
    p.set_authpassword(d.get_device_authpassword());
    p.set_name(d.get_device_name());
    p.set_protocol(d.get_access_protocol());
    p.set_nruid(d.get_nru_id());
    p.set_dozid(d.get_doz_id());
    p.set_iauid(d.get_iau_id());
    p.set_httpport(static_cast<std::uint32_t>(d.get_http_port()));
    p.set_mac(d.get_device_mac());
    p.set_aidetect(d.get_ai_detect());
    p.set_capabilitycode(d.get_capability_code());
    p.set_deviceprovider(d.get_device_provider());
}

// The channel's server ids are not part of this list and stay absent.
void fromChannel(OvaroChannel c, ProtoChannel& p)
{
    p.set_id(c.get_id());
    p.set_uid(c.get_channel_uid());
    p.set_state(c.get_channel_state());
    p.set_type(c.get_channel_type_id());
    p.set_mapid(c.get_map_id());
    p.set_position(c.get_position());
    p.set_point1(c.get_point1());
    p.set_point2(c.get_point2());
    p.set_deviceid(c.get_device_id());
    p.set_name(c.get_channel_name());
    p.set_ip(c.get_channel_ip());
    p.set_mac(c.get_channel_mac());
    p.set_recordstate(c.get_channel_recordState());
    p.set_latestrecordtime(c.get_channel_latestRecordTime());
    p.set_channelaidetect(c.get_channel_ai_detect());
    p.set_channelport(c.get_channel_port());
    p.set_capabilitycode(c.get_capability_code());
    p.set_distancemeasurerange(c.get_distance_measure_range());
    p.set_beamwidth(c.get_beam_width());
    p.set_channeldeviceuid(c.get_channel_device_uid());
}

} // namespace

bool isCompleteBase64(const std::string& text)
{
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i)
        if (!isBase64Char(text[i]))
            return false;
    return true;
}

int decodePrivilegeDeviceList(const std::string& text, OvaroDeviceChannelPrivilege& holder)
{
    // base64Decode stops quietly at the first foreign character; a cut or
    // damaged text would otherwise come through as a shorter list.
    if (!isCompleteBase64(text))
        return -1;
    ProtoDeviceList list;
    if (!list.ParseFromString(base64Decode(text)))
        return -1;
    for (const ProtoDevice& device : list.device()) {
        holder.AddDevice(toDevice(device));
        for (const ProtoChannel& channel : device.channel()) {
            holder.AddChannel(device.id(), toChannel(channel));
            if (channel.has_channelprivileges() && !channel.channelprivileges().empty())
                addPrivileges(channel.id(), channel.channelprivileges(), holder);
        }
    }
    return 0;
}

std::string encodePrivilegeDeviceList(const OvaroDeviceChannelPrivilege& holder)
{
    ProtoDeviceList list;
    for (const OvaroDevice& device : holder.m_vecDevice) {
        ProtoDevice* p = list.add_device();
        fromDevice(device, *p);
        auto channels = holder.m_mapDeviceChannel.find(p->id());
        if (channels == holder.m_mapDeviceChannel.end())
            continue;
        for (const OvaroChannel& channel : channels->second) {
            ProtoChannel* c = p->add_channel();
            fromChannel(channel, *c);
            auto privileges = holder.m_mapChannelPrivilege.find(c->id());
            if (privileges == holder.m_mapChannelPrivilege.end())
                continue;
            std::string ids;
            for (OvaroChannelPrivilege privilege : privileges->second) {
                if (!ids.empty())
                    ids += ',';
                ids += std::to_string(privilege.get_id());
            }
            c->set_channelprivileges(ids);
        }
    }
    std::string bytes = list.SerializeAsString();
    return base64Encode(bytes.data(), static_cast<unsigned>(bytes.size()));
}

} // namespace ovaro::login
