#pragma once
// The persons of the person library: "add_person", "modify_person",
// "del_person", the paged query "get_person" and the person type
// dictionary "get_person_type".

#include "OvaroDelRequestMessage.h"
#include "OvaroMessage.h"
#include "OvaroPerson.h"

#include <string>
#include <vector>

// "PersonInfo" is the person ("ID" and "PersonType" only when above 0);
// "PersonFaces" the face pictures, as texts.
class OvaroAddPersonRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddPersonRequestMessage();
    ~OvaroAddPersonRequestMessage() override;

    void setPerson(const OvaroPerson& person) { m_person = person; }
    OvaroPerson getPerson() const { return m_person; }
    void addPersonFace(const std::string& face) { m_vecPersonFaces.push_back(face); }

    OvaroPerson m_person;
    std::vector<std::string> m_vecPersonFaces;

    OVARO_MESSAGE_BODY(OvaroAddPersonRequestMessage);
};

class OvaroAddPersonResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddPersonResponseMessage();
    ~OvaroAddPersonResponseMessage() override;
};

class OvaroModifyPersonRequestMessage : public OvaroAddPersonRequestMessage {
public:
    OvaroModifyPersonRequestMessage();
    ~OvaroModifyPersonRequestMessage() override;
};

class OvaroModifyPersonResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyPersonResponseMessage();
    ~OvaroModifyPersonResponseMessage() override;
};

class OvaroDelPersonRequestMessage : public OvaroDelRequestMessage {
public:
    OvaroDelPersonRequestMessage();
    ~OvaroDelPersonRequestMessage() override;
};

class OvaroDelPersonResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelPersonResponseMessage();
    ~OvaroDelPersonResponseMessage() override;
};

// The criteria in "QueryInfo", the page in "PageInfo".
class OvaroGetPersonRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetPersonRequestMessage();
    ~OvaroGetPersonRequestMessage() override;

    std::string m_strStartTime;
    std::string m_strEndTime;
    std::vector<int> m_vecGroupID;
    int m_nPersonID = -99999;
    int m_nPersonType = -99999;
    std::string m_strPersonName;
    std::string m_strCertificateNo;
    int m_nGender = -99999;
    int m_nIsValid = -99999;
    int m_nIsShowSubOrg = -99999;
    int m_nUserID = -99999;

    OVARO_MESSAGE_BODY(OvaroGetPersonRequestMessage);
};

class OvaroGetPersonResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetPersonResponseMessage();
    ~OvaroGetPersonResponseMessage() override;
};

class OvaroGetPersonTypeRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetPersonTypeRequestMessage();
    ~OvaroGetPersonTypeRequestMessage() override;

    int m_nUserId = -99999;

    OVARO_MESSAGE_BODY(OvaroGetPersonTypeRequestMessage);
};

class OvaroGetPersonTypeResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetPersonTypeResponseMessage();
    ~OvaroGetPersonTypeResponseMessage() override;
};
