#pragma once
#include "OvaroMessage.h"

// The reply of the add_ commands: the new entry's id and, when the server
// gives one, a further code of it.
class OvaroAddResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddResponseMessage();
    ~OvaroAddResponseMessage() override;

    int getID() const { return m_nID; }
    void setID(int id) { m_nID = id; }
    const std::string& getDMCode() const { return m_strDMCode; }
    void setDMCode(const std::string& code) { m_strDMCode = code; }

    int m_nID;
    std::string m_strDMCode;

    OVARO_MESSAGE_BODY(OvaroAddResponseMessage);
};
