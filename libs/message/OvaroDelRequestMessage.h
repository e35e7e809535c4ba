#pragma once
#include "OvaroMessage.h"

#include <vector>

// The request of the del_ commands: the ids to delete. Derived requests that
// carry more keys add them through parseChild() and toChildJson(); those keys
// precede "List" in "Data".
class OvaroDelRequestMessage : public OvaroRequestMessage {
public:
    OvaroDelRequestMessage();
    ~OvaroDelRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
    virtual int parseChild(Poco::JSON::Object::Ptr data);
    virtual void toChildJson(Poco::JSON::Object& data);

    void setListID(std::vector<int>& ids) { m_vecID = ids; }
    void addID(int id) { m_vecID.push_back(id); }
    int getIDList(std::vector<int>& out) const
    {
        out = m_vecID;
        return static_cast<int>(m_vecID.size());
    }

    std::vector<int> m_vecID;
};
