#pragma once
// The groups of the person library: "add_person_group", "modify_person_group",
// "del_person_group" and "get_person_group".

#include "OvaroDelRequestMessage.h"
#include "OvaroMessage.h"
#include "OvaroPerson.h"

// "Data" is the group itself: "Name" always, "ID" and "ParentID" when above
// 0, "Code" and "Note" when not empty.
class OvaroAddPersonGroupRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddPersonGroupRequestMessage();
    ~OvaroAddPersonGroupRequestMessage() override;

    void setGroup(const OvaroPersonGroup& group) { m_group = group; }
    OvaroPersonGroup getGroup() const { return m_group; }

    OvaroPersonGroup m_group;

    OVARO_MESSAGE_BODY(OvaroAddPersonGroupRequestMessage);
};

class OvaroAddPersonGroupResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddPersonGroupResponseMessage();
    ~OvaroAddPersonGroupResponseMessage() override;
};

// The same keys; the group's id names the group to change.
class OvaroModifyPersonGroupRequestMessage : public OvaroAddPersonGroupRequestMessage {
public:
    OvaroModifyPersonGroupRequestMessage();
    ~OvaroModifyPersonGroupRequestMessage() override;
};

class OvaroModifyPersonGroupResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyPersonGroupResponseMessage();
    ~OvaroModifyPersonGroupResponseMessage() override;
};

class OvaroDelPersonGroupRequestMessage : public OvaroDelRequestMessage {
public:
    OvaroDelPersonGroupRequestMessage();
    ~OvaroDelPersonGroupRequestMessage() override;
};

class OvaroDelPersonGroupResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelPersonGroupResponseMessage();
    ~OvaroDelPersonGroupResponseMessage() override;
};

// The groups a user may see ("UserId"), or those of a role ("RoleId").
class OvaroGetPersonGroupRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetPersonGroupRequestMessage();
    ~OvaroGetPersonGroupRequestMessage() override;

    void setUserId(int id) { m_nUserId = id; }
    void setRoleId(int id) { m_nRoleId = id; }

    int m_nUserId = -99999;
    int m_nRoleId = -99999;

    OVARO_MESSAGE_BODY(OvaroGetPersonGroupRequestMessage);
};

class OvaroGetPersonGroupResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetPersonGroupResponseMessage();
    ~OvaroGetPersonGroupResponseMessage() override;
};
