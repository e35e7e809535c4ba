// The flat face of the SDK against the test platform: what each request
// function sends, the text it hands back, failures, the conversions and the
// two callback adapters.
#include "LogCapture.h"
#include "OvaroUser.h"
#include "OvaroPrivilegeDeviceList.h"
#include "PlatformProcess.h"
#include "TQPClientCSDK.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/JSON/ParseHandler.h>
#include <Poco/JSON/Parser.h>
#include <Poco/JSON/Stringifier.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using kestrow::test::PlatformProcess;
using kestrow::test::TempDir;

constexpr const char* kUsers = R"("users": [{"name": "admin", "password": "Adm1n-pass", "id": 1}])";

bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 20000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// JSON parsed with its keys in their order; null when it is not an object.
Poco::JSON::Object::Ptr parseObject(const std::string& text)
{
    try {
        Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
        Poco::Dynamic::Var v = parser.parse(text);
        return v.type() == typeid(Poco::JSON::Object::Ptr) ? v.extract<Poco::JSON::Object::Ptr>() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

std::string compact(const Poco::Dynamic::Var& value)
{
    std::ostringstream out;
    Poco::JSON::Stringifier::condense(value, out);
    return out.str();
}

// A text in one spelling: parsed and written again.
std::string normalised(const std::string& json)
{
    Poco::JSON::Object::Ptr object = parseObject(R"({"v":)" + json + "}");
    return object ? compact(object->get("v")) : "not JSON: " + json;
}

// Everything the callbacks saw.
struct Seen {
    std::mutex lock;
    std::vector<std::string> notices;
    std::vector<std::pair<int, long>> firstStates;
    std::vector<std::pair<int, long>> secondStates;
};

Seen& seen()
{
    static Seen instance;
    return instance;
}

int onNotice(long, const char* json, void* userData)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().notices.push_back(std::string(json) + "|" + static_cast<const char*>(userData));
    return 0;
}

int onFirstState(TQPSocketEventType event, long handle)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().firstStates.emplace_back(static_cast<int>(event), handle);
    return 0;
}

int onSecondState(TQPSocketEventType event, long handle)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().secondStates.emplace_back(static_cast<int>(event), handle);
    return 0;
}

// The owner of a result text.
struct Result {
    char* text = nullptr;
    ~Result() { TQP_CSDK_FreeResult(text); }
    std::string str() const { return text ? std::string(text) : std::string("<null>"); }
};

// One platform, the SDK started through the flat face and logged in, for a
// whole suite.
class CSDKPlatform {
public:
    explicit CSDKPlatform(const std::string& replies)
        : m_platform(std::string("{") + kUsers + R"(, "replies": {)" + replies + "}}")
    {
        m_dir.useAsDataDirectory();
        if (!m_platform.ready())
            return;
        Result uid;
        if (TQP_CSDK_GenerateUID(&uid.text) != 0 || TQP_CSDK_Init(uid.text, nullptr, nullptr) != 0)
            return;
        m_loginResult = TQP_CSDK_Login("127.0.0.1", m_platform.port(), "admin", "Adm1n-pass", &m_handle, &m_userId, 0);
    }
    ~CSDKPlatform()
    {
        TQP_CSDK_Logout("admin", m_handle);
        TQP_CSDK_UnInit();
    }

    bool ready() const { return m_loginResult == 0; }
    long handle() const { return m_handle; }
    long userId() const { return m_userId; }
    PlatformProcess& platform() { return m_platform; }

    std::string control(const std::string& json)
    {
        std::string reply = m_platform.command(json);
        EXPECT_TRUE(PlatformProcess::ok(reply)) << json << " -> " << reply;
        return reply;
    }
    // The bodies of the requests of cmd that the platform received, in order.
    std::vector<Poco::JSON::Object::Ptr> received(const std::string& cmd)
    {
        std::vector<Poco::JSON::Object::Ptr> out;
        Poco::JSON::Object::Ptr root = parseObject(m_platform.command(R"({"cmd": "log"})"));
        Poco::JSON::Array::Ptr entries = root ? root->getArray("entries") : nullptr;
        for (size_t i = 0; entries && i < entries->size(); ++i) {
            Poco::JSON::Object::Ptr e = entries->getObject(static_cast<unsigned>(i));
            if (!e || e->getValue<std::string>("event") != "message" || !e->has("cmd") || e->isNull("cmd") ||
                e->getValue<std::string>("cmd") != cmd)
                continue;
            Poco::JSON::Object::Ptr head = e->getObject("head");
            if (head && head->getValue<std::string>("type_name") != "request")
                continue;
            out.push_back(e->getObject("body"));
        }
        return out;
    }

private:
    TempDir m_dir;
    PlatformProcess m_platform;
    long m_handle = 0;
    long m_userId = 0;
    int m_loginResult = -1;
};

// ---- the request functions ----

struct Call {
    const char* name;
    const char* cmd;
    std::function<int(long, char**)> call;
    std::string data; // the request's "Data" as the platform received it; "" for none
};

const std::vector<Call>& calls()
{
    static const std::vector<Call> table = {
        {"GetOvaroTypes", "get_ovaro_type", [](long c, char** o) { return TQP_CSDK_GetOvaroTypes(c, o); }, ""},
        {"GetOrgas", "get_organization", [](long c, char** o) { return TQP_CSDK_GetOrgas(c, 7, o); },
         R"({"QueryInfo":{"UserID":7}})"},
        {"GetPersonGroup: the two further integers are not sent", "get_person_group",
         [](long c, char** o) { return TQP_CSDK_GetPersonGroup(c, 7, 55, 66, o); },
         R"({"UserId":7,"RoleId":-99999})"},
        {"AddPersonGroup: no parent, no id", "add_person_group",
         [](long c, char** o) { return TQP_CSDK_AddPersonGroup(c, "Staff", "day", "S-1", 0, o); },
         R"({"Name":"Staff","Code":"S-1","Note":"day"})"},
        {"DeletePersonGroup: the count given", "del_person_group",
         [](long c, char** o) {
             const int ids[] = {4, 5, 6};
             return TQP_CSDK_DeletePersonGroup(c, ids, 3, o);
         },
         R"({"List":[4,5,6]})"},
        {"UpdatePersonGroup", "modify_person_group",
         [](long c, char** o) { return TQP_CSDK_UpdatePersonGroup(c, 3, "Staff", "", "", 2, o); },
         R"({"Name":"Staff","ID":3,"ParentID":2})"},
        {"GetTemperatureStatisticsOfGroups", "get_temperature_statistics_of_groups",
         [](long c, char** o) { return TQP_CSDK_GetTemperatureStatisticsOfGroups(c, 1, 2, 3, 4, "s", "e", {8, 9}, o); },
         R"({"UserId":1,"QueryType":2,"OrderType":3,"OrgQueryType":4,"StartTime":"s","EndTime":"e",)"
         R"("PersonGorupIDList":[8,9]})"},
        {"GetTemperatureStatisticsOfGroup", "get_temperature_statistics_of_group",
         [](long c, char** o) { return TQP_CSDK_GetTemperatureStatisticsOfGroup(c, 1, 2, 4, "s", "e", 8, o); },
         R"({"UserId":1,"QueryType":2,"OrgQueryType":4,"StartTime":"s","EndTime":"e","PersonGroupID":8})"},
        {"GetTemperatureStatisticsDistributionOfGroups", "get_temperature_statistics_distribution_of_groups",
         [](long c, char** o) {
             return TQP_CSDK_GetTemperatureStatisticsDistributionOfGroups(c, 1, 2, 3, 4, 5, "s", "e", {8}, o);
         },
         R"({"UserId":1,"QueryType":2,"OrderType":3,"OrgQueryType":4,"DistributionType":5,"StartTime":"s",)"
         R"("EndTime":"e","PersonGorupIDList":[8]})"},
        {"GetTemperatureStatisticsOfPersons", "get_temperature_statistics_of_persons",
         [](long c, char** o) {
             return TQP_CSDK_GetTemperatureStatisticsOfPersons(c, 1, 2, 3, "s", "e", 8, 1, 20, o);
         },
         R"({"Page":1,"PageSize":20,"UserId":1,"QueryType":2,"OrderType":3,"StartTime":"s","EndTime":"e",)"
         R"("PersonGroupId":8})"},
        {"GetTemperatureStatisticsOfPerson", "get_temperature_statistics_of_person",
         [](long c, char** o) { return TQP_CSDK_GetTemperatureStatisticsOfPerson(c, 2, 77, "s", "e", o); },
         R"({"PersonId":77,"QueryType":2,"StartTime":"s","EndTime":"e"})"},
        {"GetSnapCompareResult", "get_snap_compare_result",
         [](long c, char** o) { return TQP_CSDK_GetSnapCompareResult(c, 1, 8, 2, 1, "C-1", "s", "e", 3, 30, o); },
         R"({"QueryInfo":{"UserID":1,"PersonType":2,"PersonGroupId":8,"Temperature":1,"CertificateNo":"C-1",)"
         R"("StartTime":"s","EndTime":"e"},"PageInfo":{"Page":3,"PageSize":30}})"},
        {"GetPersonType", "get_person_type", [](long c, char** o) { return TQP_CSDK_GetPersonType(c, 1, o); },
         R"({"UserId":1})"},
        {"AddPerson: certificate type 4, no id", "add_person",
         [](long c, char** o) { return TQP_CSDK_AddPerson(c, "Ada", 2, "1990-05-01", "C-77", 3, 8, "Quay", {"f1", "f2"}, o); },
         R"({"PersonInfo":{"Name":"Ada","Gender":2,"Birthday":"1990-05-01","CertificateNo":"C-77","PersonType":3,)"
         R"("GroupID":8,"CertificateType":4,"Address":"Quay"},"PersonFaces":["f1","f2"]})"},
        {"DelPerson", "del_person", [](long c, char** o) { return TQP_CSDK_DelPerson(c, {12, 13}, o); },
         R"({"List":[12,13]})"},
        {"UpdatePerson: certificate type 4, no address", "modify_person",
         [](long c, char** o) { return TQP_CSDK_UpdatePerson(c, 12, "Ada", 2, "1990-05-01", "C-77", 3, 8, {}, o); },
         R"({"PersonInfo":{"ID":12,"Name":"Ada","Gender":2,"Birthday":"1990-05-01","CertificateNo":"C-77",)"
         R"("PersonType":3,"GroupID":8,"CertificateType":4,"Address":""},"PersonFaces":[]})"},
        {"GetPerson: only valid persons", "get_person",
         [](long c, char** o) { return TQP_CSDK_GetPerson(c, {8}, 12, 3, "Ada", "C-77", "s", "e", 1, 10, o); },
         R"({"QueryInfo":{"StartTime":"s","EndTime":"e","GroupID":[8],"PersonID":12,"PersonType":3,)"
         R"("PersonName":"Ada","CertificateNo":"C-77","Gender":-99999,"IsValid":1,"IsShowSubOrg":-99999,)"
         R"("UserID":-99999},"PageInfo":{"Page":1,"PageSize":10}})"},
        {"GetServer", "get_domain_server", [](long c, char** o) { return TQP_CSDK_GetServer(c, o); }, ""},
        {"AddLog: no module name", "add_user_log",
         [](long c, char** o) {
             return TQP_CSDK_AddLog(c, "admin", "2026-01-01 08:00:00", "opened", static_cast<TQP_CSDK_LogTypeOption>(31), o);
         },
         R"({"User":"admin","Time":"2026-01-01 08:00:00","Action":31,"Note":"opened","ModuleName":""})"},
        {"GetAttendanceRules", "get_attendance_strategy", [](long c, char** o) { return GetAttendanceRules(c, o); }, ""},
        {"SetAttendanceRules", "set_attendance_strategy",
         [](long c, char** o) { return SetAttendanceRules(c, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, o); },
         R"({"AttendanceStrategy":{"ID":1,"ClockInTime":2,"ClockInTimeMin":3,"ClockInTimeMax":4,"ClockOutTime":5,)"
         R"("ClockOutTimeMin":6,"ClockOutTimeMax":7,"WorkingDay":8,"AbsenteeismWithoutClockIn":9,)"
         R"("AbsenteeismWithoutClockOut":10}})"},
        {"GetAttendanceStatisticInfo", "get_attendance_statistic",
         [](long c, char** o) { return GetAttendanceStatisticInfo(c, {2}, {5, 6}, "b", "e", 1, 50, o); },
         R"({"BeginTime":"b","EndTime":"e","UserID":-99999,"GroupIdList":[2],"PersonIdList":[5,6],)"
         R"("PageInfo":{"Page":1,"PageSize":50}})"},
        {"GetAttendanceDetail", "get_attendance_detail",
         [](long c, char** o) { return GetAttendanceDetail(c, {}, {5}, "b", "e", 2, 50, o); },
         R"({"BeginTime":"b","EndTime":"e","UserID":-99999,"GroupIdList":[],"PersonIdList":[5],)"
         R"("PageInfo":{"Page":2,"PageSize":50}})"},
        {"SearchSnapFace: mask state unset", "search_snap_face",
         [](long c, char** o) { return TQP_CSDK_SearchSnapFace(c, 1, 20, 80, "s", "e", {"u1"}, {"CH_1"}, 30.5f, 1, 0, o); },
         R"({"StartTime":"s","EndTime":"e","Similarity":80,"FaceURLList":["u1"],"ChannelList":["CH_1"],"Age":30.5,)"
         R"("Gender":1,"Glasses":0,"MaskState":-99999,"Page":1,"PageSize":20})"},
        {"GetIAUServers", "get_iau", [](long c, char** o) { return TQP_CSDK_GetIAUServers(c, o); }, ""},
        {"AddHealthArchive", "add_health_Archive",
         [](long c, char** o) { return TQP_CSDK_AddHealthArchive(c, 21, 172.5f, 64.0f, 1.25f, 0.75f, "none", "asthma", o); },
         R"({"HealthArchiveInfo":{"PAID":21,"Height":172.5,"Weight":64,"LeftEyesight":1.25,"RightEyesight":0.75,)"
         R"("PastMedical":"none","familyMedical":"asthma"}})"},
        {"ModifyHealthArchive", "modify_health_archive",
         [](long c, char** o) {
             return TQP_CSDK_ModifyHealthArchive(c, 5, 21, 172.5f, 64.0f, 1.25f, 0.75f, "none", "asthma", "t", o);
         },
         R"({"HealthArchiveInfo":{"PAID":21,"Height":172.5,"Weight":64,"LeftEyesight":1.25,"RightEyesight":0.75,)"
         R"("PastMedical":"none","familyMedical":"asthma","ID":5,"updateTime":"t"}})"},
        {"DeleteHealthArchive", "del_health_archive", [](long c, char** o) { return TQP_CSDK_DeleteHealthArchive(c, 5, o); },
         R"({"List":[5]})"},
        {"GetHealthArchive: no search end", "get_health_archive",
         [](long c, char** o) { return TQP_CSDK_GetHealthArchive(c, {2, 3}, 21, 1, 0, "Ada", "C-1", "s", 1, 10, o); },
         R"({"QueryInfo":{"PAGroupIDList":[2,3],"PAID":21,"Name":"Ada","CertificateNo":"C-1","LastUpdatType":1,)"
         R"("TimequeryType":0,"SearchTime":"s","SearchTimeEnd":"","IsShowSubOrg":-99999,"UserID":-99999},)"
         R"("PageInfo":{"Page":1,"PageSize":10}})"},
        {"GetOvertempDiagnosis", "get_over_temp_diagnosis",
         [](long c, char** o) { return TQP_CSDK_GetOvertempDiagnosis(c, 21, "s", "e", 1, 5, o); },
         R"({"QueryInfo":{"PAID":21,"StartTime":"s","EndTime":"e"},"PageInfo":{"Page":1,"PageSize":5}})"},
        {"GetPersonTemp", "get_person_temp", [](long c, char** o) { return TQP_CSDK_GetPersonTemp(c, 21, 2, "s", "e", o); },
         R"({"QueryInfo":{"PAID":21,"Type":2,"StartTime":"s","EndTime":"e"}})"},
        {"AppCompareSubscribe", "add_mobile_app_compare_subscribe",
         [](long c, char** o) { return TQP_CSDK_AppCompareSubscribe(c, "app", "host", "key", 2, 1, {1, 3}, "Gate", o); },
         R"({"APPID":"app","APPType":2,"HostAddress":"host","AppServerKey":"key","DataType":1,"TitleName":"Gate",)"
         R"("SubscribeTypeList":[1,3]})"},
        {"AppCompareSubscribeDelete", "del_mobile_app_compare_subscribe",
         [](long c, char** o) { return TQP_CSDK_AppCompareSubscribeDelete(c, "app", "host", "key", {3}, o); },
         R"({"HostAddress":"host","AppServerKey":"key","APPID":"app","SubscribeTypeList":[3]})"},
        {"OverTemperatureAlarmQuery", "get_over_temperature_alarm_message",
         [](long c, char** o) { return TQP_CSDK_OverTemperatureAlarmQuery(c, 1, 8, 0, 2, 1, 10, "s", "e", o); },
         R"({"QueryInfo":{"UserID":1,"AlarmMessageId":-99999,"PersonGroupId":8,"AlarmStatus":0,"QueryType":2,)"
         R"("StartTime":"s","EndTime":"e","ChannelUidList":[]},"PageInfo":{"Page":1,"PageSize":10}})"},
        {"OverTemperatureAlarmDealWith: reset status and support unset", "set_over_temperature_alarm_message",
         [](long c, char** o) {
             return TQP_CSDK_OverTemperatureAlarmDealWith(c, 8, 2, 1, 0, 38.25, "t", "admin", "fever", o);
         },
         R"({"List":[{"ID":8,"Accepter":"admin","AcceptTime":"t","AlarmNote":"fever","AlarmStatus":2,)"
         R"("ResetAlarmStatus":-99999,"TemperatureAlarmInfo":{"Support":-99999,"Temperature":38.25,)"
         R"("AlarmConfirm":1,"AlarmReason":0}}]})"},
        {"GetAlarmInfo", "get_alarm_message",
         [](long c, char** o) { return TQP_CSDK_GetAlarmInfo(c, 1, 0, 2, 20, "gate", "op", "s", "e", {300}, {5, 9}, o); },
         R"({"UserID":1,"StartTime":"s","EndTime":"e","AlarmRank":-99999,"AlarmStatus":0,"Accepter":"op",)"
         R"("Keyword":"gate","AlarmTypeList":[5,9],"IDList":[300],"UIDList":[],"Page":2,"PageSize":20})"},
        {"SetAlarmInfo: one record per id", "set_alarm_message",
         [](long c, char** o) {
             return TQP_CSDK_SetAlarmInfo(c, {4, 5}, {2, 1}, {1, 3}, {"o4", "o5"}, {"a4", "a5"}, {"t4", "t5"},
                                          {"n4", "n5"}, o);
         },
         R"({"List":[{"ID":4,"AlarmStatus":2,"Occupier":"o4","Accepter":"a4","AcceptTime":"t4","AlarmNote":"n4",)"
         R"("AlarmRank":1,"ResetAlarmStatus":-99999},{"ID":5,"AlarmStatus":1,"Occupier":"o5","Accepter":"a5",)"
         R"("AcceptTime":"t5","AlarmNote":"n5","AlarmRank":3,"ResetAlarmStatus":-99999}]})"},
        {"GetTemperatureFilterParam", "get_temperature_param",
         [](long c, char** o) { return TQP_CSDK_GetTemperatureFilterParam(c, o); }, ""},
        {"SetTemperatureFilterParam: no abnormal alarm switch", "set_temperature_param",
         [](long c, char** o) { return TQP_CSDK_SetTemperatureFilterParam(c, 1, 35.5f, 37.5f, 36.0f, 37.25f, 30, o); },
         R"({"Id":1,"LowerTemperatureAlarmThreshold":35.5,"NormalTemperatureRangeMin":36,)"
         R"("NormalTemperatureRangeMax":37.25,"OverTemperatureAlarmThreshold":37.5,"AlarmInterval":30,)"
         R"("TemperatureAbnormalAlarmEnable":-99999})"},
    };
    return table;
}

// Each command answers with a body that names it, so that a reply can only
// have come from its own entry.
std::string tableReplies()
{
    std::string replies;
    for (const Call& c : calls()) {
        if (!replies.empty())
            replies += ", ";
        replies += std::string("\"") + c.cmd + R"(": {"reply": {"Code": 0, "Data": {"For": ")" + c.cmd + R"("}}})";
    }
    return replies;
}

class CSDKRequests : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_platform = new CSDKPlatform(tableReplies()); }
    static void TearDownTestSuite()
    {
        delete s_platform;
        s_platform = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_platform->ready());
        s_platform->control(R"({"cmd": "clear_log"})");
    }

    static CSDKPlatform* s_platform;
};

CSDKPlatform* CSDKRequests::s_platform = nullptr;

TEST_F(CSDKRequests, EachFunctionSendsItsRequestAndHandsBackTheReplyAsItArrived)
{
    for (const Call& c : calls()) {
        Result result;
        ASSERT_EQ(0, c.call(s_platform->handle(), &result.text)) << c.name;
        EXPECT_EQ(std::string(R"({"Version":"1.0","Cmd":")") + c.cmd + R"(","Code":0,"Data":{"For":")" + c.cmd + R"("}})",
                  result.str())
            << c.name;

        std::vector<Poco::JSON::Object::Ptr> bodies = s_platform->received(c.cmd);
        ASSERT_EQ(1u, bodies.size()) << c.name;
        ASSERT_TRUE(bodies[0]) << c.name;
        EXPECT_EQ("1.0", bodies[0]->getValue<std::string>("Version")) << c.name;
        if (c.data.empty())
            EXPECT_FALSE(bodies[0]->has("Data")) << c.name;
        else
            EXPECT_EQ(normalised(c.data), compact(bodies[0]->get("Data"))) << c.name;
    }
}

TEST_F(CSDKRequests, ANonZeroCodeIsReturnedAndTheOutPointerKept)
{
    s_platform->control(R"({"cmd": "set_reply", "command": "get_person_type", "reply": {"Code": -7005}})");
    // The channel reply is read whole before its code counts, so it comes complete.
    s_platform->control(R"({"cmd": "set_reply", "command": "get_user_channel", "reply": {"Code": -7006, "Data": )"
                        R"({"PUList": "", "PageInfo": {"Page": 1, "Pages": 0, "PageSize": 10, "SelfSize": 0, "TotalSize": 0}}}})");
    char marker[] = "kept";
    char* out = marker;
    EXPECT_EQ(-7005, TQP_CSDK_GetPersonType(s_platform->handle(), 1, &out));
    EXPECT_EQ(marker, out);
    EXPECT_EQ(-7006, TQP_CSDK_GetUserChannel(s_platform->handle(), 1, 1, 10, &out));
    EXPECT_EQ(marker, out);
    s_platform->control(R"({"cmd": "remove_reply", "command": "get_person_type"})");
    s_platform->control(R"({"cmd": "remove_reply", "command": "get_user_channel"})");
}

TEST_F(CSDKRequests, NoReplyInTimeGives4010)
{
    s_platform->control(R"({"cmd": "set_reply", "command": "get_iau", "never_reply": true})");
    char* out = nullptr;
    EXPECT_EQ(-4010, TQP_CSDK_GetIAUServers(s_platform->handle(), &out));
    EXPECT_EQ(nullptr, out);
    s_platform->control(R"({"cmd": "set_reply", "command": "get_iau", "reply": {"Code": 0, "Data": {"For": "get_iau"}}})");
}

TEST_F(CSDKRequests, UserChannelsComeBackWithTheirDeviceListDecoded)
{
    OvaroDeviceChannelPrivilege holder;
    OvaroDevice device;
    device.set_id(9);
    device.set_device_name("nvr");
    holder.AddDevice(device);
    OvaroChannel channel;
    channel.set_id(90);
    channel.set_device_id(9);
    channel.set_channel_name("door");
    holder.AddChannel(9, channel);
    OvaroChannelPrivilege privilege;
    privilege.set_id(3);
    holder.AddChannelPrivilege(90, privilege);
    const std::string list = ovaro::login::encodePrivilegeDeviceList(holder);
    s_platform->control(R"({"cmd": "set_reply", "command": "get_user_channel", "reply": {"Code": 0, "Data": {"PUList": ")" +
                        list + R"(", "PageInfo": {"Page": 2, "Pages": 3, "PageSize": 10, "SelfSize": 1, "TotalSize": 21}}}})");

    Result result;
    ASSERT_EQ(0, TQP_CSDK_GetUserChannel(s_platform->handle(), 5, 2, 10, &result.text));
    std::vector<Poco::JSON::Object::Ptr> sent = s_platform->received("get_user_channel");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(normalised(R"({"QueryInfo":{"ID":5,"OrgID":-99999,"QueryType":0},"PageInfo":{"Page":2,"PageSize":10}})"),
              compact(sent[0]->get("Data")));

    Poco::JSON::Object::Ptr reply = parseObject(result.str());
    ASSERT_TRUE(reply) << result.str();
    EXPECT_EQ("get_user_channel", reply->getValue<std::string>("Cmd"));
    EXPECT_EQ(0, reply->getValue<int>("Code"));
    Poco::JSON::Object::Ptr data = reply->getObject("Data");
    ASSERT_TRUE(data);
    Poco::JSON::Array::Ptr devices = data->getArray("PUList");
    ASSERT_TRUE(devices) << result.str();
    ASSERT_EQ(1u, devices->size());
    Poco::JSON::Object::Ptr d = devices->getObject(0);
    EXPECT_EQ(9, d->getValue<int>("ID"));
    EXPECT_EQ("nvr", d->getValue<std::string>("Name"));
    Poco::JSON::Array::Ptr channels = d->getArray("ChannelList");
    ASSERT_TRUE(channels && channels->size() == 1) << result.str();
    EXPECT_EQ("door", channels->getObject(0)->getValue<std::string>("Name"));
    Poco::JSON::Array::Ptr privileges = channels->getObject(0)->getArray("PrivilegeList");
    ASSERT_TRUE(privileges && privileges->size() == 1) << result.str();
    EXPECT_EQ(3, privileges->getObject(0)->getValue<int>("ID"));
    EXPECT_EQ(21, data->getObject("PageInfo")->getValue<int>("TotalSize"));
}

TEST_F(CSDKRequests, DeletePersonGroupSendsTheCountItIsGivenAndRefusesANullArray)
{
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Result ten;
    ASSERT_EQ(0, TQP_CSDK_DeletePersonGroup(s_platform->handle(), ids, 10, &ten.text));
    Result none;
    ASSERT_EQ(0, TQP_CSDK_DeletePersonGroup(s_platform->handle(), nullptr, 0, &none.text));
    char* out = nullptr;
    EXPECT_EQ(-1, TQP_CSDK_DeletePersonGroup(s_platform->handle(), nullptr, 2, &out));
    EXPECT_EQ(-1, TQP_CSDK_DeletePersonGroup(s_platform->handle(), ids, -1, &out));
    EXPECT_EQ(nullptr, out);

    std::vector<Poco::JSON::Object::Ptr> sent = s_platform->received("del_person_group");
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(R"({"List":[1,2,3,4,5,6,7,8,9,10]})", compact(sent[0]->get("Data")));
    EXPECT_EQ(R"({"List":[]})", compact(sent[1]->get("Data")));
}

TEST_F(CSDKRequests, SetAlarmInfoWithAShortListSendsNothing)
{
    char* out = nullptr;
    // Each companion list in turn one entry short.
    for (int shortList = 0; shortList < 6; ++shortList) {
        std::vector<int> statuses{2, 1}, ranks{1, 3};
        std::vector<std::string> occupiers{"o", "o"}, accepters{"a", "a"}, times{"t", "t"}, notes{"n", "n"};
        switch (shortList) {
        case 0: statuses.pop_back(); break;
        case 1: ranks.pop_back(); break;
        case 2: occupiers.pop_back(); break;
        case 3: accepters.pop_back(); break;
        case 4: times.pop_back(); break;
        default: notes.pop_back(); break;
        }
        EXPECT_EQ(-1, TQP_CSDK_SetAlarmInfo(s_platform->handle(), {4, 5}, statuses, ranks, occupiers, accepters,
                                            times, notes, &out))
            << shortList;
    }
    EXPECT_EQ(nullptr, out);
    // An empty id list is a request all the same.
    Result empty;
    ASSERT_EQ(0, TQP_CSDK_SetAlarmInfo(s_platform->handle(), {}, {}, {}, {}, {}, {}, {}, &empty.text));
    std::vector<Poco::JSON::Object::Ptr> sent = s_platform->received("set_alarm_message");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(R"({"List":[]})", compact(sent[0]->get("Data")));
}

TEST_F(CSDKRequests, NullTextsAndResultPointersSendNothing)
{
    EXPECT_EQ(-1, TQP_CSDK_AddPersonGroup(s_platform->handle(), nullptr, "", "", 0, nullptr));
    char* out = nullptr;
    EXPECT_EQ(-1, TQP_CSDK_AddPersonGroup(s_platform->handle(), "A", nullptr, "", 0, &out));
    EXPECT_EQ(-1, TQP_CSDK_UpdatePersonGroup(s_platform->handle(), 1, "A", "", nullptr, 0, &out));
    EXPECT_EQ(-1, TQP_CSDK_GetPersonType(s_platform->handle(), 1, nullptr));
    EXPECT_EQ(-1, TQP_CSDK_GetUserChannel(s_platform->handle(), 1, 1, 1, nullptr));
    EXPECT_TRUE(s_platform->received("add_person_group").empty());
    EXPECT_TRUE(s_platform->received("modify_person_group").empty());
    EXPECT_TRUE(s_platform->received("get_person_type").empty());
    EXPECT_TRUE(s_platform->received("get_user_channel").empty());
}

TEST_F(CSDKRequests, PostedNotificationsReachTheCallbackAsJsonText)
{
    static char tag[] = "tag";
    ASSERT_EQ(0, TQP_CSDK_SetDefaultNotifyCallbackFun(&onNotice, tag));
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        seen().notices.clear();
    }
    s_platform->control(R"({"cmd": "post", "body": {"Version": "1.0", "Cmd": "server_param_notify_message",)"
                        R"( "Data": {"Disk": 12, "UID": "NRU_1"}}})");
    ASSERT_TRUE(waitUntil([] {
        std::lock_guard<std::mutex> guard(seen().lock);
        return !seen().notices.empty();
    }));
    std::lock_guard<std::mutex> guard(seen().lock);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"server_param_notify_message","Data":{"Disk":12,"UID":"NRU_1"}}|tag)",
              seen().notices.at(0));
}

struct FileStates {
    std::mutex lock;
    std::vector<int> states;

    static int record(long, long, TQPFileTransferState state, long long, void* user)
    {
        auto* self = static_cast<FileStates*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->states.push_back(state);
        return 0;
    }
    bool has(int state)
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::find(states.begin(), states.end(), state) != states.end();
    }
};

TEST_F(CSDKRequests, FilesMoveThroughTheFileFunctions)
{
    TempDir dir;
    const std::string local = dir.write("up.bin", "payload of the upload");
    s_platform->control(R"({"cmd": "set_reply", "command": "upload_file", "reply": {"Code": 0}})");
    s_platform->control(R"({"cmd": "set_reply", "command": "download_file", "reply": {"Code": -1205, )"
                        R"("Data": {"FileSize": 0, "MD5": ""}}})");
    FileStates states;
    long upload = 0;
    ASSERT_EQ(0, TQP_CSDK_UploadFileOpen(s_platform->handle(), local, "in/up.bin", &FileStates::record, &states, upload));
    EXPECT_NE(0, upload);
    EXPECT_TRUE(waitUntil([&] { return states.has(TQPFileTransferState_Finished); }));
    std::vector<Poco::JSON::Object::Ptr> sent = s_platform->received("upload_file");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("in/up.bin", sent[0]->getObject("Data")->getValue<std::string>("URL"));
    TQP_CSDK_UploadFileClose(upload);

    long download = 0;
    long long size = -1;
    const std::string target = dir.path() + "down.bin";
    EXPECT_EQ(-1205, TQP_CSDK_DownloadFileOpen(s_platform->handle(), target.c_str(), "pics/a.jpg", &FileStates::record,
                                               &states, &download, &size));
    sent = s_platform->received("download_file");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("pics/a.jpg", sent[0]->getObject("Data")->getValue<std::string>("URL"));
    TQP_CSDK_DownloadFileClose(download);

    EXPECT_EQ(-1, TQP_CSDK_DownloadFileOpen(s_platform->handle(), nullptr, "a", &FileStates::record, &states, &download,
                                            &size));
    EXPECT_EQ(-1, TQP_CSDK_DownloadFileOpen(s_platform->handle(), target.c_str(), "a", &FileStates::record, &states,
                                            nullptr, &size));
    EXPECT_EQ(1u, s_platform->received("download_file").size());
}

// ---- conversions: no platform ----

TEST(CSDKConversions, GenerateUidGivesSixteenCharactersAndANul)
{
    Result uid;
    ASSERT_EQ(0, TQP_CSDK_GenerateUID(&uid.text));
    ASSERT_NE(nullptr, uid.text);
    EXPECT_EQ(16u, std::strlen(uid.text));
    Result other;
    ASSERT_EQ(0, TQP_CSDK_GenerateUID(&other.text));
    EXPECT_STRNE(uid.text, other.text);
    EXPECT_EQ(-1, TQP_CSDK_GenerateUID(nullptr));
}

TEST(CSDKConversions, EncipherAndDecipherRoundTrip)
{
    TempDir dir;
    dir.useAsDataDirectory();
    for (const char* text : {"admin", "Adm1n-pass", "a longer text, with spaces and punctuation: !?"}) {
        Result cipher;
        ASSERT_EQ(0, TQP_CSDK_TransEncrypt(text, &cipher.text)) << text;
        EXPECT_STRNE(text, cipher.text);
        Result plain;
        ASSERT_EQ(0, TQP_CSDK_TransDecrypt(cipher.text, &plain.text)) << text;
        EXPECT_STREQ(text, plain.text);
    }
}

TEST(CSDKConversions, EmptyAndNullTextsAreRefused)
{
    char marker[] = "kept";
    char* out = marker;
    EXPECT_EQ(-1, TQP_CSDK_TransEncrypt(nullptr, &out));
    EXPECT_EQ(-1, TQP_CSDK_TransDecrypt(nullptr, &out));
    EXPECT_EQ(-1, TQP_CSDK_TransDecrypt("", &out));
    EXPECT_EQ(-1, TQP_CSDK_TransEncrypt("x", nullptr));
    EXPECT_EQ(marker, out);
    TQP_CSDK_FreeResult(nullptr);
}

TEST(CSDKConversions, LoginRefusesNullArguments)
{
    long handle = 0;
    long user = 0;
    EXPECT_EQ(-1, TQP_CSDK_Login(nullptr, 1, "u", "p", &handle, &user, 0));
    EXPECT_EQ(-1, TQP_CSDK_Login("127.0.0.1", 1, nullptr, "p", &handle, &user, 0));
    EXPECT_EQ(-1, TQP_CSDK_Login("127.0.0.1", 1, "u", nullptr, &handle, &user, 0));
    EXPECT_EQ(-1, TQP_CSDK_Login("127.0.0.1", 1, "u", "p", nullptr, &user, 0));
    EXPECT_EQ(-1, TQP_CSDK_Login("127.0.0.1", 1, "u", "p", &handle, nullptr, 0));
    EXPECT_EQ(0, TQP_CSDK_SetTimeOut(handle, 1));
}

// ---- the connection state callback ----

class CSDKConnectionState : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_platform = new CSDKPlatform(""); }
    static void TearDownTestSuite()
    {
        delete s_platform;
        s_platform = nullptr;
    }
    static CSDKPlatform* s_platform;
};

CSDKPlatform* CSDKConnectionState::s_platform = nullptr;

// The SDK takes one connection state callback per process: this test only
// holds in a process where nothing registered one before.
TEST_F(CSDKConnectionState, LostAndRestoredConnectionsReachTheLatestCallback)
{
    ASSERT_TRUE(s_platform->ready());
    const int first = TQP_CSDK_SetConnectionStateCallBack(&onFirstState);
    if (first == -11)
        GTEST_SKIP() << "another connection state callback is registered in this process";
    ASSERT_EQ(0, first);
    const long handle = s_platform->handle();
    s_platform->control(R"({"cmd": "close"})");
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> guard(seen().lock);
        for (const auto& s : seen().firstStates)
            if (s.first == 4 && s.second == handle)
                return true;
        return false;
    }));
    // A second callback replaces the first; the registration underneath is there already.
    EXPECT_EQ(-11, TQP_CSDK_SetConnectionStateCallBack(&onSecondState));
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> guard(seen().lock);
        for (const auto& s : seen().secondStates)
            if (s.first == 0 && s.second == handle)
                return true;
        return false;
    }, 60000));
    std::lock_guard<std::mutex> guard(seen().lock);
    for (const auto& s : seen().firstStates)
        EXPECT_NE(0, s.first) << "the restored connection reached the replaced callback";
}

} // namespace
