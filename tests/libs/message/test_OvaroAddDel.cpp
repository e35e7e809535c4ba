#include "LogCapture.h"
#include "OvaroAddResponseMessage.h"
#include "OvaroDelRequestMessage.h"

#include <gtest/gtest.h>

using kestrow::test::LogCapture;

namespace {

std::string wire(OvaroMessage& m)
{
    std::string text;
    EXPECT_EQ(0, m.toString(text));
    return text;
}

class OvaroTestAddRoleResponseMessage : public OvaroAddResponseMessage {
public:
    OvaroTestAddRoleResponseMessage() { m_strCmd = "add_role"; }
};

class OvaroTestDelRoleRequestMessage : public OvaroDelRequestMessage {
public:
    OvaroTestDelRoleRequestMessage() { m_strCmd = "del_role"; }
};

// A delete request with one more key, as the archive deletions carry.
class OvaroTestDelArchiveRequestMessage : public OvaroDelRequestMessage {
public:
    OvaroTestDelArchiveRequestMessage() { m_strCmd = "del_archive"; }
    int parseChild(Poco::JSON::Object::Ptr data) override
    {
        if (!data->has("GroupID"))
            return ovaro::msg::missingKey("GroupID");
        return ovaro::msg::readValue(data->get("GroupID"), m_nGroupID) ? 0 : ovaro::msg::badValue("GroupID");
    }
    void toChildJson(Poco::JSON::Object& data) override { data.set("GroupID", m_nGroupID); }
    int m_nGroupID = -99999;
};

} // namespace

TEST(OvaroAddResponseMessage, WritesDMCodeOnlyWhenGiven)
{
    OvaroTestAddRoleResponseMessage m;
    m.m_nID = 12;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"add_role","Code":0,"Data":{"ID":12}})", wire(m));
    m.m_strDMCode = "D7";
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"add_role","Code":0,"Data":{"ID":12,"DMCode":"D7"}})", wire(m));
}

TEST(OvaroAddResponseMessage, Reading)
{
    OvaroTestAddRoleResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"add_role","Code":0,"Data":{"ID":5,"DMCode":""}})", m, false));
    EXPECT_EQ(5, m.m_nID);
    EXPECT_EQ("", m.m_strDMCode);

    LogCapture log({"MSG"});
    OvaroTestAddRoleResponseMessage missing;
    EXPECT_EQ(-1103, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"add_role","Code":0,"Data":{"DMCode":"x"}})", missing, false));
    EXPECT_EQ(-99999, missing.m_nID);
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY ID miss match!"));
    EXPECT_EQ(-1103, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"add_role","Code":0})", missing, false));
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY Data miss match!"));
}

TEST(OvaroDelRequestMessage, WritesTheIdsInOrder)
{
    OvaroTestDelRoleRequestMessage m;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"del_role","Data":{"List":[]}})", wire(m));
    m.addID(5);
    m.addID(5);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"del_role","Data":{"List":[5,5]}})", wire(m));
    std::vector<int> ids{3, 7};
    m.setListID(ids);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"del_role","Data":{"List":[3,7]}})", wire(m));
    std::vector<int> out{9};
    EXPECT_EQ(2, m.getIDList(out));
    EXPECT_EQ(ids, out);
}

TEST(OvaroDelRequestMessage, ReadingAppendsAfterTheIdsAlreadyHeld)
{
    OvaroTestDelRoleRequestMessage m;
    m.addID(1);
    m.addID(2);
    ASSERT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"del_role","Data":{"List":[3]}})", m, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), m.m_vecID);

    LogCapture log({"MSG"});
    EXPECT_EQ(-1103, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"del_role","Data":{}})", m, false));
    EXPECT_TRUE(log.contains("MSG", "List miss match"));
    EXPECT_EQ(-1104, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"del_role","Data":{"List":[4,"x"]}})", m, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), m.m_vecID);
}

TEST(OvaroDelRequestMessage, ChildKeysPrecedeTheListAndTheirFailureIsReported)
{
    OvaroTestDelArchiveRequestMessage m;
    m.m_nGroupID = 4;
    m.addID(8);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"del_archive","Data":{"GroupID":4,"List":[8]}})", wire(m));

    OvaroTestDelArchiveRequestMessage back;
    EXPECT_EQ(-1103, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"del_archive","Data":{"List":[1,2]}})", back, false));
    EXPECT_EQ((std::vector<int>{1, 2}), back.m_vecID); // the ids are read all the same
}
