#include "LogCapture.h"
#include "TestMessages.h"

#include <Poco/JSON/Parser.h>
#include <gtest/gtest.h>

using kestrow::test::LogCapture;
using namespace ovaro::msg;

namespace {

std::string wire(OvaroMessage& m)
{
    std::string text;
    EXPECT_EQ(0, m.toString(text));
    return text;
}

std::string userText(const std::string& data)
{
    return R"({"Version":"1.0","Cmd":"test_user","Code":0,"Data":{"Name":"n",)" + data + "}}";
}

} // namespace

TEST(OvaroMessageFields, WritesEveryKeyAndReadsItBack)
{
    OvaroTestUserResponseMessage m;
    m.m_strName = "Ann \"the\" /admin/";
    m.m_nAge = 41;
    m.m_uMask = 4000000000u;
    m.m_sLevel = -3;
    m.m_llSize = 1LL << 40;
    m.m_bOnline = true;
    m.m_fRatio = 0.25f;
    m.m_dWeight = 36.5;
    m.m_vecTags = {"a", "b/c"};
    m.m_vecIds = {1, -2};
    m.m_person.set_id(7);
    m.m_person.set_name("P");
    const std::string text = wire(m);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"test_user","Code":0,"Data":{"Name":"Ann \"the\" \/admin\/","Age":41,)"
              R"("Mask":4000000000,"Level":-3,"Size":1099511627776,"Online":true,"Ratio":0.25,"Weight":36.5,)"
              R"("Tags":["a","b\/c"],"Ids":[1,-2],"Person":{"ID":7,"Name":"P"}}})",
              text);

    OvaroTestUserResponseMessage back;
    ASSERT_EQ(0, OvaroMessage::toObject(text, back, false));
    EXPECT_EQ(m.m_strName, back.m_strName);
    EXPECT_EQ(41, back.m_nAge);
    EXPECT_EQ(4000000000u, back.m_uMask);
    EXPECT_EQ(-3, back.m_sLevel);
    EXPECT_EQ(1LL << 40, back.m_llSize);
    EXPECT_TRUE(back.m_bOnline);
    EXPECT_EQ(0.25f, back.m_fRatio);
    EXPECT_EQ(36.5, back.m_dWeight);
    EXPECT_EQ(m.m_vecTags, back.m_vecTags);
    EXPECT_EQ(m.m_vecIds, back.m_vecIds);
    EXPECT_EQ(7, back.m_person.get_id());
    EXPECT_EQ("P", back.m_person.get_name());
    EXPECT_EQ(-99999.0, back.m_person.get_temperature());
    EXPECT_EQ(text, wire(back));
}

TEST(OvaroMessageFields, UnsetFieldsMarkedOmitUnsetAreNotWritten)
{
    OvaroTestUserResponseMessage m;
    m.m_strName = "n";
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"test_user","Code":0,"Data":{"Name":"n","Age":-99999,"Mask":0,)"
              R"("Level":-1,"Size":-99999,"Online":false,"Person":{"ID":-99999,"Name":""}}})",
              wire(m));
}

TEST(OvaroMessageFields, NumbersConvertToTheFieldType)
{
    struct Case {
        std::string data;
        int rc;
    } cases[] = {
        {R"("Age":5)", 0},
        {R"("Age":5.9)", 0},  // truncated like any number read into an integer
        {R"("Age":-2147483648)", 0},
        {R"("Age":2147483648)", -1104},
        {R"("Age":"5")", 0},  // a text holding a decimal number is that number
        {R"("Age":"-5")", 0},
        {R"("Age":"5x")", -1104},
        {R"("Age":"5.5")", -1104},
        {R"("Age":" 5")", -1104},
        {R"("Age":"")", -1104},
        {R"("Age":"99999999999")", -1104},
        {R"("Age":true)", -1104},
        {R"("Age":[5])", -1104},
        {R"("Mask":-1)", -1104},
        {R"("Mask":4294967295)", 0},
        {R"("Level":40000)", -1104},
        {R"("Size":9223372036854775807)", 0},
        {R"("Online":1)", 0},
        {R"("Online":"yes")", -1104},
        {R"("Ratio":1e300)", -1104},
        {R"("Weight":36)", 0},
        {R"("Weight":"36.5")", 0},
        {R"("Weight":"warm")", -1104},
        {R"("Tags":["a",3])", 0},  // a number where a text is read becomes its decimal text
        {R"("Tags":["a",{}])", -1104},
        {R"("Ids":[1,"2"])", 0},
        {R"("Ids":[1,"two"])", -1104},
        {R"("Person":[])", -1104},
        {R"("Person":{"Name":"x"})", -1103},
    };
    for (const Case& c : cases) {
        OvaroTestUserResponseMessage m;
        EXPECT_EQ(c.rc, OvaroMessage::toObject(userText(c.data), m, false)) << c.data;
    }
    OvaroTestUserResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(userText(R"("Age":5.9,"Weight":"36.5","Tags":["a",3],"Online":1,"Ids":["-7"])"), m, false));
    EXPECT_EQ(5, m.m_nAge);
    EXPECT_EQ(36.5, m.m_dWeight);
    EXPECT_EQ((std::vector<int>{-7}), m.m_vecIds);
    EXPECT_EQ((std::vector<std::string>{"a", "3"}), m.m_vecTags);
    EXPECT_TRUE(m.m_bOnline);
}

TEST(OvaroMessageFields, OptionalKeysAbsentOrNullLeaveTheField)
{
    OvaroTestUserResponseMessage m;
    m.m_nAge = 3;
    m.m_vecTags = {"kept"};
    ASSERT_EQ(0, OvaroMessage::toObject(userText(R"("Age":null,"Tags":["more"])"), m, false));
    EXPECT_EQ(3, m.m_nAge);
    EXPECT_EQ((std::vector<std::string>{"kept", "more"}), m.m_vecTags);
}

TEST(OvaroMessageFields, WriteOrderCanDifferFromReadOrder)
{
    OvaroTestOrderRequestMessage m;
    m.m_nA = 1;
    m.m_nB = 2;
    m.m_nC = 3;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"test_order","Data":{"A":1,"B":2,"C":3}})", wire(m));

    LogCapture log({"MSG"});
    OvaroTestOrderRequestMessage empty;
    EXPECT_EQ(-1103, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"test_order","Data":{}})", empty, false));
    ASSERT_EQ(1u, log.texts("MSG").size());
    EXPECT_NE(std::string::npos, log.texts("MSG")[0].find(" B miss match!"));
}

TEST(OvaroMessageFields, PagedRequestAndReply)
{
    OvaroTestLogRequestMessage request;
    request.m_strUser = "u";
    request.m_nPage = 2;
    request.m_nPageSize = 20;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"test_log","Data":{"QueryInfo":{"User":"u","Type":-99999},)"
              R"("PageInfo":{"Page":2,"PageSize":20}}})",
              wire(request));

    OvaroTestLogResponseMessage reply;
    const std::string text = R"({"Version":"1.0","Cmd":"test_log","Code":0,"Data":{"PageInfo":{"Page":1,"Pages":3,)"
                             R"("PageSize":2,"SelfSize":2,"TotalSize":5},"List":[{"ID":1,"Name":"a"},)"
                             R"({"ID":2,"Name":"b","Temperature":36.6}]}})";
    ASSERT_EQ(0, OvaroMessage::toObject(text, reply, false));
    EXPECT_EQ(3, reply.m_nPages);
    EXPECT_EQ(5, reply.m_nTotalSize);
    ASSERT_EQ(2u, reply.m_vecPersons.size());
    EXPECT_EQ("b", reply.m_vecPersons[1].get_name());
    EXPECT_EQ(36.6, reply.m_vecPersons[1].get_temperature());
    EXPECT_EQ(text, wire(reply));
}

TEST(OvaroMessageFields, CheckFirstStoresNothingWhenARequiredKeyIsMissing)
{
    struct Case {
        std::string data;
        int rc;
        const char* logged;
    } cases[] = {
        {R"({"A":1,"Inner":{"B":2},"C":3})", 0, nullptr},
        {R"({"A":1,"Inner":{},"C":3})", -1103, " B miss match!"},
        {R"({"Inner":{"B":2},"C":3})", -1103, " A miss match!"},
        {R"({"A":1,"C":3})", -1103, " Inner miss match!"},
        {R"({"A":1,"Inner":{"B":2}})", 0, nullptr},
        // A wrong type is found while reading, after the keys before it.
        {R"({"A":1,"Inner":{"B":"x"}})", -1104, " B type mismatch!"},
    };
    for (const Case& c : cases) {
        LogCapture log({"MSG"});
        OvaroTestCheckedRequestMessage m;
        int rc = OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"test_checked","Data":)" + c.data + "}", m, false);
        EXPECT_EQ(c.rc, rc) << c.data;
        if (c.rc == -1103) {
            EXPECT_EQ(-99999, m.m_nA) << c.data;
            EXPECT_EQ(-99999, m.m_nC) << c.data;
        }
        if (c.logged) {
            ASSERT_EQ(1u, log.texts("MSG").size()) << c.data;
            EXPECT_NE(std::string::npos, log.texts("MSG")[0].find(c.logged)) << c.data;
        }
    }
}

TEST(OvaroMessageFields, CheckedBodyRunsItsCheckBeforeTheLines)
{
    struct Case {
        std::string data;
        int rc;
        const char* logged;
    } cases[] = {
        {R"({"A":1,"B":2})", 0, nullptr},
        {R"({})", -1103, " B miss match!"},  // the check's order, not the lines'
        {R"({"B":2})", -1103, " A miss match!"},
        {R"({"A":1,"B":null})", -1103, " B miss match!"},
        {R"("x")", -1104, " Data type mismatch!"},
    };
    for (const Case& c : cases) {
        LogCapture log({"MSG"});
        OvaroTestPrecheckedRequestMessage m;
        EXPECT_EQ(c.rc, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"test_prechecked","Data":)" + c.data + "}",
                                               m, false))
            << c.data;
        EXPECT_EQ(c.rc == 0 ? 1 : -99999, m.m_nA) << c.data;
        if (c.logged) {
            ASSERT_EQ(1u, log.texts("MSG").size()) << c.data;
            EXPECT_NE(std::string::npos, log.texts("MSG")[0].find(c.logged)) << c.data;
        }
    }
}

TEST(OvaroMessageFields, ReadersOfHandWrittenBodies)
{
    Poco::JSON::Parser parser;
    const JsonObject::Ptr root = parser
                                     .parse(R"({"Data":{"N":"7","S":"s","L":[1],"O":{},"Nil":null,"Items":[{},3]}})")
                                     .extract<JsonObject::Ptr>();
    JsonObject::Ptr data;
    ASSERT_EQ(0, dataObject(root, data));
    EXPECT_EQ(-1101, dataObject(nullptr, data));

    JsonObject::Ptr object;
    JsonArray::Ptr array;
    EXPECT_EQ(0, childObject(*data, "O", object));
    EXPECT_EQ(-1104, childObject(*data, "L", object));
    EXPECT_EQ(-1103, childObject(*data, "Nil", object));
    EXPECT_EQ(0, childArray(*data, "L", array));
    EXPECT_EQ(-1104, childArray(*data, "O", array));
    EXPECT_EQ(-1103, childArray(*data, "Gone", array));

    JsonArray::Ptr items;
    ASSERT_EQ(0, childArray(*data, "Items", items));
    EXPECT_EQ(0, elementObject(*items, 0, "Items", object));
    EXPECT_EQ(-1104, elementObject(*items, 1, "Items", object));

    EXPECT_EQ(0, requireKeys(*data, {"N", "S"}));
    EXPECT_EQ(-1103, requireKeys(*data, {"N", "Nil", "Gone"}));
    EXPECT_EQ(-1103, requireKeys(*data, std::vector<std::string>{"Gone"}));

    int n = 0;
    EXPECT_EQ(0, readKey(*data, "N", n));
    EXPECT_EQ(7, n);
    EXPECT_EQ(-1104, readKey(*data, "S", n));
    EXPECT_EQ(-1103, readKey(*data, "Nil", n));
    EXPECT_EQ(0, readOptionalKey(*data, "Nil", n));
    EXPECT_EQ(7, n);
    for (const char* text : {"12abc", "1.5x", "7 "}) {
        int kept = 5;
        double keptDouble = 5;
        EXPECT_FALSE(readValue(Var(std::string(text)), kept)) << text;
        EXPECT_FALSE(readValue(Var(std::string(text)), keptDouble)) << text;
        EXPECT_EQ(5, kept) << text;  // a refused text leaves the field as it was
        EXPECT_EQ(5.0, keptDouble) << text;
    }
    std::vector<int> list = {0};
    EXPECT_EQ(0, readKey(*data, "L", list));
    EXPECT_EQ((std::vector<int>{0, 1}), list);
}
