#pragma once
// "get_role_channel" and "get_user_channel": the devices, channels and channel
// privileges of a role or of a user, page by page. The reply carries them as
// the "PUList" text (OvaroPrivilegeDeviceList.h) and holds them as records.

#include "LoginJson.h"
#include "OvaroMessage.h"
#include "OvaroUser.h"

class OvaroGetRoleChannelRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetRoleChannelRequestMessage();
    ~OvaroGetRoleChannelRequestMessage() override;

    int getID() const { return m_nID; }
    void setID(int id) { m_nID = id; }
    int getOrgID() const { return m_nOrgID; }
    void setOrgID(int id) { m_nOrgID = id; }
    int getQueryType() const { return m_nQueryType; }
    void setQueryType(int type) { m_nQueryType = type; }
    int getPage() const { return m_nPage; }
    void setPage(int page) { m_nPage = page; }
    int getPageSize() const { return m_nPageSize; }
    void setPageSize(int size) { m_nPageSize = size; }

    int m_nID = -99999;
    int m_nOrgID = -99999;
    int m_nQueryType = 0;
    int m_nPage = -99999;
    int m_nPageSize = -99999;

    OVARO_MESSAGE_BODY(OvaroGetRoleChannelRequestMessage);
};

// Its id is a user id.
class OvaroGetUserChannelRequestMessage : public OvaroGetRoleChannelRequestMessage {
public:
    OvaroGetUserChannelRequestMessage();
    ~OvaroGetUserChannelRequestMessage() override;
};

class OvaroGetRoleChannelResponseMessage : public OvaroResponseMessage, public OvaroDeviceChannelPrivilege {
public:
    OvaroGetRoleChannelResponseMessage();
    ~OvaroGetRoleChannelResponseMessage() override;
    OvaroGetRoleChannelResponseMessage(const OvaroGetRoleChannelResponseMessage&) = default;
    OvaroGetRoleChannelResponseMessage& operator=(const OvaroGetRoleChannelResponseMessage&) = default;

    // Replaces the three containers with the argument's; paging and code stay.
    OvaroGetRoleChannelResponseMessage& operator=(const OvaroDeviceChannelPrivilege& holder);

    // Appends the reply's records to what the object holds: 0, -1103 for a
    // missing key, -1 when "PUList" is not a complete device list.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    // The whole message as JSON text with the device list as nested objects
    // instead of the protobuf text; `text` stays as it was when writing fails.
    void convertProtobufToJson(std::string& text);

    int getPage() const { return m_nPage; }
    void setPage(int v) { m_nPage = v; }
    int getPages() const { return m_nPages; }
    void setPages(int v) { m_nPages = v; }
    int getPageSize() const { return m_nPageSize; }
    void setPageSize(int v) { m_nPageSize = v; }
    int getSelfSize() const { return m_nSelfSize; }
    void setSelfSize(int v) { m_nSelfSize = v; }
    int getTotalSize() const { return m_nTotalSize; }
    void setTotalSize(int v) { m_nTotalSize = v; }

    int m_nPage = -99999;
    int m_nPages = -99999;
    int m_nPageSize = -99999;
    int m_nSelfSize = -99999;
    int m_nTotalSize = -99999;

private:
    Poco::JSON::Object::Ptr pageInfo() const;
};

class OvaroGetUserChannelResponseMessage : public OvaroGetRoleChannelResponseMessage {
public:
    OvaroGetUserChannelResponseMessage();
    ~OvaroGetUserChannelResponseMessage() override;
    OvaroGetUserChannelResponseMessage(const OvaroGetUserChannelResponseMessage&) = default;
    OvaroGetUserChannelResponseMessage& operator=(const OvaroGetUserChannelResponseMessage&) = default;
    OvaroGetUserChannelResponseMessage& operator=(const OvaroDeviceChannelPrivilege& holder);
};
