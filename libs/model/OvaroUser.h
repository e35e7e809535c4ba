#pragma once
// Users, roles, levels, menu and channel privileges, the link records between
// them, and the aggregate of a user's or role's devices, channels and channel
// privileges.

#include "OvaroDevice.h"
#include "OvaroRecord.h"

class OvaroUser {
public:
    virtual ~OvaroUser() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, user_name);
    OVARO_FIELD(std::string, user_pwd);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(int, level_id);
    OVARO_FIELD(int, role_id);
    OVARO_FIELD(std::string, user_phone);
    OVARO_FIELD(std::string, user_mobile);
    OVARO_FIELD(int, validTime);
    OVARO_FIELD(std::string, time_begin);
    OVARO_FIELD(std::string, time_end);
    OVARO_FIELD(int, lock_state);
    OVARO_FIELD(int, online_state);
    OVARO_FIELD(std::string, user_note);
    OVARO_FIELD(std::string, validDate);
    OVARO_FIELD(std::string, owner);
    OVARO_FIELD_INIT(int, authentication_type, 0);
    OVARO_FIELD(float, playback_limit_time);
};

class OvaroUserOnline {
public:
    virtual ~OvaroUserOnline() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, user_name);
    OVARO_FIELD(std::string, user_login_time);
    OVARO_FIELD(std::string, user_logout_time);
    OVARO_FIELD(std::string, login_ip);
    OVARO_FIELD(int, login_port);
};

class OvaroUserAppSubscribe {
public:
    virtual ~OvaroUserAppSubscribe() = default;
    OVARO_CFIELD(int, id);
    OVARO_CFIELD(std::string, user_name);
    OVARO_CFIELD(int, user_id);
    OVARO_CFIELD(std::string, update_time);
    OVARO_CFIELD(std::string, app_id);
    OVARO_CFIELD(int, app_type);
    OVARO_CFIELD(std::string, subscribe_type);
    OVARO_CFIELD(std::string, host_address);
    OVARO_CFIELD(std::string, app_server_key);
    OVARO_CFIELD(int, data_type);
};

class OvaroLevel {
public:
    virtual ~OvaroLevel() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, level_name);
    OVARO_FIELD(int, level_code);
};

class OvaroRole {
public:
    virtual ~OvaroRole() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, role_name);
    OVARO_FIELD(std::string, role_note);
    OVARO_FIELD(int, is_default);
    OVARO_FIELD(int, create_user_id);
    OVARO_FIELD(int, group_id);
    OVARO_FIELD(int, auto_channel_privilege);
    OVARO_FIELD(std::string, code);
};

class OvaroMenuPrivilege {
public:
    virtual ~OvaroMenuPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, menu_privilege_name);
    OVARO_FIELD(std::string, menu_privilege_code);
    OVARO_FIELD(int, menu_privilege_class);
    OVARO_FIELD(std::string, menu_privilege_note);
    OVARO_FIELD(int, menu_privilege_type);
    OVARO_FIELD(int, menu_privilege_order);
};

class OvaroChannelPrivilege {
public:
    virtual ~OvaroChannelPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, channel_privilege_name);
    OVARO_FIELD(std::string, channel_privilege_code);
    OVARO_FIELD(std::string, channel_privilege_note);
};

namespace ovaro {

// Appends a copy of the privilege to the list under the key (made when
// missing) unless the list holds one with the same id already.
template <class Map>
void appendChannelPrivilegeOnce(Map& map, int key, const OvaroChannelPrivilege& privilege)
{
    OvaroChannelPrivilege copy = privilege;
    auto& list = map[key];
    for (auto& held : list) {
        if (held.get_id() == copy.get_id())
            return;
    }
    list.push_back(std::move(copy));
}

} // namespace ovaro

class OvaroUserMenuPrivilege {
public:
    virtual ~OvaroUserMenuPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, menu_privilege_id);
    OVARO_FIELD(int, menu_privilege_type);
    OVARO_FIELD(int, menu_privilege_order);
};

class OvaroMenuChannelPrivilege {
public:
    virtual ~OvaroMenuChannelPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, menu_privilege_id);
    OVARO_FIELD(int, channel_privilege_id);
};

class OvaroRoleMenuPrivilege {
public:
    virtual ~OvaroRoleMenuPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, role_id);
    OVARO_FIELD(int, menu_privilege_id);
};

class OvaroRoleChannel {
public:
    virtual ~OvaroRoleChannel() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, role_id);
    OVARO_FIELD(int, channel_id);
};

class OvaroRoleChannelPrivilege {
public:
    virtual ~OvaroRoleChannelPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, role_channel_id);
    OVARO_FIELD(int, channel_privilege_id);
};

class OvaroRoleArchiveGroup {
public:
    virtual ~OvaroRoleArchiveGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, role_id);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(int, archive_group_privilege);
};

class OvaroRolePersonGroup {
public:
    virtual ~OvaroRolePersonGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, role_id);
    OVARO_FIELD(int, person_group_id);
    OVARO_FIELD(int, person_group_privilege);
};

class OvaroUserChannel {
public:
    virtual ~OvaroUserChannel() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, channel_id);
};

class OvaroUserChannelPrivilege {
public:
    virtual ~OvaroUserChannelPrivilege() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_channel_id);
    OVARO_FIELD(int, channel_privilege_id);
};

class OvaroUserArchiveGroup {
public:
    virtual ~OvaroUserArchiveGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(int, archive_group_privilege);
};

class OvaroUserPersonGroup {
public:
    virtual ~OvaroUserPersonGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, person_group_id);
    OVARO_FIELD(int, person_group_privilege);
};

// A user's or role's devices, the channels of each device (keyed by the
// device's id) and the channel privileges of each channel (keyed by the
// channel's id). A plain value: no virtual members, copied member-wise.
struct OvaroDeviceChannelPrivilege {
    using ChannelMap = std::map<int, std::vector<OvaroChannel>>;
    using PrivilegeMap = std::map<int, std::vector<OvaroChannelPrivilege>>;

    std::vector<OvaroDevice> m_vecDevice;
    ChannelMap m_mapDeviceChannel;
    PrivilegeMap m_mapChannelPrivilege;

    void AddDevice(const OvaroDevice& device);
    void AddDevice(const std::vector<OvaroDevice>& devices);
    int GetDevice(std::vector<OvaroDevice>& out) const;

    void AddChannel(int deviceId, const OvaroChannel& channel);
    void AddChannel(int deviceId, const std::vector<OvaroChannel>& channels);
    int GetChannel(int deviceId, std::vector<OvaroChannel>& out) const;
    // Replaces the channels of a device already present; never adds a device.
    bool SetChannel(int deviceId, const std::vector<OvaroChannel>& channels);

    void AddChannelPrivilege(int channelId, const OvaroChannelPrivilege& privilege);
    void AddChannelPrivilege(int channelId, const std::vector<OvaroChannelPrivilege>& privileges);
    int GetChannelPrivilege(int channelId, std::vector<OvaroChannelPrivilege>& out) const;

    void clear();
};

namespace ovaro {

// Kind 0 needs no privilege; any other kind is held when the channel's
// privilege list has a privilege with that id.
bool holdsChannelPrivilege(const OvaroDeviceChannelPrivilege& privileges, int channelId, int kind);

// How far back a user with the given look-back limit (hours) may play back or
// download, in seconds before the server's time; 0 means no limit. Limits of
// 0.00001 hours and below (the unset value included) mean no limit.
long long playbackLimitSeconds(float limitHours);

} // namespace ovaro
