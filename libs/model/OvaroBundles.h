#pragma once
// Paged bundles of device, role and user lists with their keyed lists, the
// view over a caller's device, channel and privilege containers, and the
// request structures of those lists.

#include <cstdint>

#include "OvaroDevice.h"
#include "OvaroDmPage.h"
#include "OvaroLoginTypes.h"
#include "OvaroRecord.h"
#include "OvaroUser.h"

class OvaroDeviceResponse : public OvaroDmPage {
public:
    int online_count = 0;
    int offline_count = 0;

    void addDevice(const OvaroDevice& device);
    void addDevice(const std::vector<OvaroDevice>& devices);
    int getDevice(std::vector<OvaroDevice>& out) const;

private:
    std::vector<OvaroDevice> m_vecDevice;
};

class OvaroRoleResponse : public OvaroDmPage {
public:
    using MenuPrivilegeMap = std::map<int, std::vector<OvaroMenuPrivilege>>;
    using ChannelPrivilegeMap = std::map<int, std::vector<OvaroChannelPrivilege>>;

    void addRole(const OvaroRole& role);
    int getRole(std::vector<OvaroRole>& out) const;

    void addMenuPrivilege(int id, const OvaroMenuPrivilege& privilege);
    void addMenuPrivilege(int id, const std::vector<OvaroMenuPrivilege>& privileges);
    // 0 when the key exists, -1 when not; `out` is emptied first either way.
    int getMenuPrivilege(int id, std::vector<OvaroMenuPrivilege>& out) const;

    // Keeps one privilege per privilege id under a key.
    void addChannelPrivilege(int id, const OvaroChannelPrivilege& privilege);
    void addChannelPrivilege(int id, const std::vector<OvaroChannelPrivilege>& privileges);
    int getChannelPrivilege(int id, std::vector<OvaroChannelPrivilege>& out) const;

private:
    std::vector<OvaroRole> m_vecRole;
    MenuPrivilegeMap m_mapMenuPrivilege;
    ChannelPrivilegeMap m_mapChannelPrivilege;
};

class OvaroUserResponse : public OvaroDmPage {
public:
    using MenuPrivilegeMap = std::map<int, std::vector<ST_MSGUserMenuPrivilege>>;
    using ChannelPrivilegeMap = std::map<int, std::vector<OvaroChannelPrivilege>>;

    void addUser(const OvaroUser& user);
    int getUser(std::vector<OvaroUser>& out) const;

    void addMenuPrivilege(int id, const ST_MSGUserMenuPrivilege& privilege);
    void addMenuPrivilege(int id, const std::vector<ST_MSGUserMenuPrivilege>& privileges);
    // 0 when the key exists, -1 when not; `out` is emptied first either way.
    int getMenuPrivilege(int id, std::vector<ST_MSGUserMenuPrivilege>& out) const;

    // Keeps one privilege per privilege id under a key.
    void addChannelPrivilege(int id, const OvaroChannelPrivilege& privilege);
    void addChannelPrivilege(int id, const std::vector<OvaroChannelPrivilege>& privileges);
    int getChannelPrivilege(int id, std::vector<OvaroChannelPrivilege>& out) const;

private:
    std::vector<OvaroUser> m_vecUser;
    MenuPrivilegeMap m_mapMenuPrivilege;
    ChannelPrivilegeMap m_mapChannelPrivilege;
};

// Works on containers that the caller owns and binds; every operation on a
// container that is not bound does nothing.
class OvaroGetDeviceChannelPrivilegeResponse : public OvaroDmPage {
public:
    using ChannelMap = std::map<int, std::vector<OvaroChannel>>;
    using PrivilegeMap = std::map<int, std::vector<OvaroChannelPrivilege>>;

    void setDeviceList(std::vector<OvaroDevice>* devices) { m_pDeviceList = devices; }
    void setMapDeviceChannel(ChannelMap* channels) { m_pMapDeviceChannel = channels; }
    void setMapChannelAndChannelPrivilege(PrivilegeMap* privileges) { m_pMapChannelPrivilege = privileges; }

    void AddDevice(const std::vector<OvaroDevice>& devices);
    // -1 while no device list is bound, otherwise the number of devices.
    int GetDevice(std::vector<OvaroDevice>& out) const;
    void AddChannel(int deviceId, const OvaroChannel& channel);
    ChannelMap* GetChannel() const { return m_pMapDeviceChannel; }
    void AddChannelPrivilege(int channelId, const OvaroChannelPrivilege& privilege);
    void AddChannelPrivilege(int channelId, const std::vector<OvaroChannelPrivilege>& privileges);

private:
    std::vector<OvaroDevice>* m_pDeviceList = nullptr;
    ChannelMap* m_pMapDeviceChannel = nullptr;
    PrivilegeMap* m_pMapChannelPrivilege = nullptr;
};

struct OvaroDeviceRequest {
    int group_id = ovaro::kUnset;
    int device_type_id = ovaro::kUnset;
    int device_state = ovaro::kUnset;
    int access_protocol = ovaro::kUnset;
    std::string device_name;
    int query_type = ovaro::kUnset;
    bool include_sub_groups = false;
    int page = ovaro::kUnset;
    int page_size = ovaro::kUnset;
    std::vector<std::string> device_uid_list;
};

struct OvaroGetDeviceChannelPrivilegeRequest {
    int user_id = ovaro::kUnset;
    int role_id = ovaro::kUnset;
    int device_id = ovaro::kUnset;
    int page = ovaro::kUnset;
    int page_size = ovaro::kUnset;
};

struct OvaroRoleRequest {
    std::string role_name;
    int group_id = ovaro::kUnset;
    int user_id = ovaro::kUnset;
    int page = 0;
    int page_size = 0;
};

struct OvaroUserRequest {
    std::string user_name;
    int group_id = ovaro::kUnset;
    int role_id = ovaro::kUnset;
    int query_type = ovaro::kUnset;
    std::int64_t reserved = 0;
};
