#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroCustomizationFuncMessage.h"
#include "OvaroCustomizationFuncSet.h"
#include "OvaroSetUserMenuOrderRequestMessage.h"
#include "OvaroSubscribeClientRequestMessage.h"
#include "OvaroUserOperationInfoMessage.h"

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

template <class Message>
void expectMissing(const std::string& text, const std::string& key, Message& m)
{
    LogCapture log({"MSG"});
    EXPECT_EQ(-1103, OvaroMessage::toObject(text, m, false)) << text;
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY " + key + " miss match!")) << text;
}

} // namespace

TEST(OvaroSubscribeClientRequestMessage, WireTexts)
{
    OvaroSubscribeClientRequestMessage fresh;
    EXPECT_EQ(request("subscribe_client_message", R"({"UserName":"","SubjectList":[],"SubjectUIDList":[],"EventList":[]})"), wire(fresh));

    OvaroSubscribeClientRequestMessage m;
    m.addSubject(1);
    m.addSubject(2);
    const std::string text = request("subscribe_client_message", R"({"UserName":"ann","SubjectList":[3],"SubjectUIDList":["u1","u1"],"EventList":[9]})");
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), m.m_vecSubject);
    EXPECT_EQ(request("subscribe_client_message", R"({"UserName":"ann","SubjectList":[1,2,3],"SubjectUIDList":["u1","u1"],"EventList":[9]})"),
              wire(m));

    OvaroSubscribeClientRequestMessage noEvents;
    expectMissing(request("subscribe_client_message", R"({"UserName":"x","SubjectList":[1],"SubjectUIDList":[]})"), "EventList", noEvents);
    EXPECT_EQ("", noEvents.m_strUserName);
    EXPECT_TRUE(noEvents.m_vecSubject.empty());
    expectMissing(R"({"Version":"1.0","Cmd":"subscribe_client_message"})", "Data", noEvents);
    EXPECT_GT(0, OvaroMessage::toObject(request("subscribe_client_message", R"({"UserName":"","SubjectList":["a"],"SubjectUIDList":[],"EventList":[]})"),
                                        noEvents, false));

    OvaroUnSubscribeClientRequestMessage unsubscribe;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"unsubscribe_client_message","Code":0})", wire(unsubscribe));
}

namespace {

const std::string kOperation = request("user_operation_info_notify",
    R"({"OperationInfo":{"UserName":"ann","UserID":3,"MenuViewInfo":{"Name":"Live","ID":1,"Code":"M1"},"OperationType":1,"Times":30,)"
    R"("ChannelInfoList":[{"UID":"c1","ID":11,"StreamID":0},{"UID":"c2","ID":12,"StreamID":1}]}})");

} // namespace

TEST(OvaroUserOperationInfoMessage, WireTexts)
{
    OvaroGetUserOperationInfoRequestMessage fresh;
    EXPECT_EQ(request("get_user_operation_info",
                      R"({"OperationInfo":{"UserName":"","UserID":-99999,"MenuViewInfo":{"Name":"","ID":-99999,"Code":""},)"
                      R"("OperationType":-99999,"Times":-99999,"ChannelInfoList":[]}})"),
              wire(fresh));

    OvaroUserOperationInfoNotifyMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(kOperation, m, false));
    EXPECT_EQ(30, m.getOperationInfo().times);
    EXPECT_EQ("M1", m.getOperationInfo().menu_view.code);
    ASSERT_EQ(2u, m.getOperationInfo().channels.size());
    EXPECT_EQ(1, m.getOperationInfo().channels[1].stream_id);
    EXPECT_EQ(kOperation, wire(m));
    ASSERT_EQ(0, OvaroMessage::toObject(kOperation, m, false));
    EXPECT_EQ(4u, m.getOperationInfo().channels.size());
}

TEST(OvaroUserOperationInfoMessage, MissingKeysKeepEarlierLevels)
{
    const std::string menu = R"("MenuViewInfo":{"Name":"Live","ID":1,"Code":"M1"})";
    {
        OvaroUserOperationInfoNotifyMessage m;
        expectMissing(request("user_operation_info_notify", R"({"OperationInfo":{"UserName":"ann","UserID":3,)" + menu +
                                                                R"(,"OperationType":1,"ChannelInfoList":[]}})"),
                      "Times", m);
        EXPECT_EQ("", m.getOperationInfo().user_name);
        expectMissing(request("user_operation_info_notify", R"({"OperationInfo":{"UserName":null,"UserID":3,)" + menu +
                                                                R"(,"OperationType":1,"Times":1,"ChannelInfoList":[]}})"),
                      "UserName", m);
    }
    {
        OvaroUserOperationInfoNotifyMessage m;
        expectMissing(request("user_operation_info_notify",
                              R"({"OperationInfo":{"UserName":"ann","UserID":3,"MenuViewInfo":{"Name":"Live","Code":"M1"},"OperationType":2,"Times":5,"ChannelInfoList":[]}})"),
                      "ID", m);
        EXPECT_EQ("ann", m.getOperationInfo().user_name);
        EXPECT_EQ("", m.getOperationInfo().menu_view.name);
    }
    {
        OvaroUserOperationInfoNotifyMessage m;
        expectMissing(request("user_operation_info_notify", R"({"OperationInfo":{"UserName":"ann","UserID":3,)" + menu +
                                                                R"(,"OperationType":2,"Times":5,"ChannelInfoList":[{"UID":"a","ID":1,"StreamID":0},)"
                                                                R"({"UID":"b","ID":2,"StreamID":0},{"UID":"c","ID":3}]}})"),
                      "StreamID", m);
        EXPECT_EQ(5, m.getOperationInfo().times);
        EXPECT_EQ("Live", m.getOperationInfo().menu_view.name);
        EXPECT_EQ(2u, m.getOperationInfo().channels.size());
    }
    const std::string wrong[] = {
        request("user_operation_info_notify", R"({"OperationInfo":[]})"),
        request("user_operation_info_notify", R"({"OperationInfo":{"UserName":"","UserID":1,"MenuViewInfo":7,"OperationType":1,"Times":1,"ChannelInfoList":[]}})"),
        request("user_operation_info_notify", R"({"OperationInfo":{"UserName":"","UserID":1,)" + menu + R"(,"OperationType":1,"Times":1,"ChannelInfoList":[1]}})"),
        request("user_operation_info_notify", R"({"OperationInfo":{"UserName":"","UserID":"u",)" + menu + R"(,"OperationType":1,"Times":1,"ChannelInfoList":[]}})"),
    };
    for (const std::string& text : wrong) {
        OvaroUserOperationInfoNotifyMessage r;
        EXPECT_GT(0, OvaroMessage::toObject(text, r, false)) << text;
    }
}

TEST(OvaroCustomizationFuncMessage, WireTexts)
{
    OvaroGetCustomizationFuncRequestMessage fresh;
    EXPECT_EQ(request("get_customization_func", R"({"PageInfo":{"Page":-99999,"PageSize":-99999}})"), wire(fresh));
    OvaroGetCustomizationFuncRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(request("get_customization_func", R"({"PageInfo":{"Page":1,"PageSize":100}})"), read, false));
    EXPECT_EQ(100, read.getPageSize());
    expectMissing(request("get_customization_func", R"({"PageInfo":{"PageSize":100}})"), "Page", fresh);

    const std::string page = R"("PageInfo":{"Page":1,"Pages":1,"PageSize":100,"SelfSize":3,"TotalSize":3})";
    OvaroGetCustomizationFuncResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("get_customization_func", "{" + page + R"(,"FuncList":[)"
                                                  R"({"Name":"custom_model","Value":1},{"Name":"Func_RegionGate","Value":0},)"
                                                  R"({"Name":"Func_TimeZone","Value":8},{"Name":"Func_RegionGate","Value":1}]})"),
                                        m, false));
    EXPECT_EQ(3u, m.getFuncMap().size());
    EXPECT_EQ(1, m.getFuncMap().at(FUNC_REGION_GATE));
    // Byte order: upper case before lower case.
    EXPECT_EQ(reply("get_customization_func", "{" + page + R"(,"FuncList":[)"
                        R"({"Name":"Func_RegionGate","Value":1},{"Name":"Func_TimeZone","Value":8},{"Name":"custom_model","Value":1}]})"),
              wire(m));
}

TEST(OvaroCustomizationFuncMessage, ReplyFailuresChangeNothing)
{
    OvaroGetCustomizationFuncResponseMessage m;
    m.addFunc("kept", 1);
    expectMissing(reply("get_customization_func", R"({"PageInfo":{"Page":1,"PageSize":1,"SelfSize":1,"TotalSize":1},"FuncList":[{"Name":"x","Value":1}]})"),
                  "Pages", m);
    expectMissing(reply("get_customization_func", R"({"PageInfo":{"Page":1,"Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1}})"),
                  "FuncList", m);
    expectMissing(reply("get_customization_func", R"({"FuncList":null,"PageInfo":{}})"), "FuncList", m);
    const std::string page = R"("PageInfo":{"Page":1,"Pages":1,"PageSize":1,"SelfSize":1,"TotalSize":1})";
    const std::string wrong[] = {
        reply("get_customization_func", "{" + page + R"(,"FuncList":[{"Name":"x","Value":1},{"Name":"y"}]})"),
        reply("get_customization_func", "{" + page + R"(,"FuncList":[{"Name":"x","Value":"on"}]})"),
        reply("get_customization_func", "{" + page + R"(,"FuncList":[[]]})"),
        reply("get_customization_func", "{" + page + R"(,"FuncList":{}})"),
    };
    for (const std::string& text : wrong)
        EXPECT_GT(0, OvaroMessage::toObject(text, m, false)) << text;
    // Nothing of a refused reply reaches the map or the figures.
    EXPECT_EQ(1u, m.getFuncMap().size());
    EXPECT_EQ(-99999, m.getPage());
}

TEST(OvaroCustomizationFuncSet, ClearedAtLoginAndProtectiveWhenUnread)
{
    OvaroGetCustomizationFuncResponseMessage withAuth;
    withAuth.addFunc(FUNC_PASSWORD_AGAIN_AUTH, 0);
    withAuth.addFunc(FUNC_GUARDIAN_SYNC, 1);
    OvaroGetCustomizationFuncResponseMessage without;
    without.addFunc(FUNC_TIME_ZONE, 8);

    OvaroCustomizationFuncSet set;
    EXPECT_TRUE(set.needsPasswordAgainAuth(5)); // nothing read yet
    EXPECT_FALSE(set.needsPasswordAgainAuth(1));

    set.load(0, withAuth);
    EXPECT_TRUE(set.isLoaded());
    EXPECT_TRUE(set.contains(FUNC_GUARDIAN_SYNC));
    EXPECT_TRUE(set.needsPasswordAgainAuth(5)); // present whatever its value
    EXPECT_FALSE(set.needsPasswordAgainAuth(1));

    // The next login starts empty; its failed load keeps the check on and
    // brings back none of the last session's functions.
    set.reset();
    EXPECT_TRUE(set.functions().empty());
    set.load(-4010, without);
    EXPECT_FALSE(set.isLoaded());
    EXPECT_FALSE(set.contains(FUNC_GUARDIAN_SYNC));
    EXPECT_TRUE(set.needsPasswordAgainAuth(5));

    set.load(0, without);
    EXPECT_FALSE(set.needsPasswordAgainAuth(5));
    EXPECT_TRUE(set.contains(FUNC_TIME_ZONE));
    set.load(-1, withAuth);
    EXPECT_TRUE(set.functions().empty());
    EXPECT_TRUE(set.needsPasswordAgainAuth(5));
}

TEST(OvaroPasswordAgainAuthRequestMessage, WireTextsAndWipe)
{
    const std::string proof = "0123456789abcdef0123456789abcdef";
    OvaroPasswordAgainAuthRequestMessage m;
    m.setType(1);
    m.setValue(proof);
    const std::string text = request("password_again_auth", R"({"User":"","Value":")" + proof + R"(","Type":1})");
    EXPECT_EQ(text, wire(m));
    m.wipeValue();
    EXPECT_EQ("", m.getValue());
    std::string written;
    ASSERT_EQ(0, m.getString(written));
    EXPECT_EQ(std::string::npos, written.find(proof));

    OvaroPasswordAgainAuthRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    EXPECT_EQ(proof, read.getValue());
    OvaroPasswordAgainAuthRequestMessage missing;
    expectMissing(request("password_again_auth", R"({"User":"","Value":"v"})"), "Type", missing);
    EXPECT_EQ("", missing.getValue());

    OvaroPasswordAgainAuthResponseMessage r;
    ASSERT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"password_again_auth","Code":-6232})", r, false));
    EXPECT_EQ(-6232, r.getCode());
}

TEST(OvaroSetUserMenuOrderRequestMessage, WireTexts)
{
    OvaroSetUserMenuOrderRequestMessage fresh;
    EXPECT_EQ(request("set_user_menu_order", R"({"UserID":-99999,"MenuInfoList":[]})"), wire(fresh));

    OvaroSetUserMenuOrderRequestMessage m;
    m.setUserID(3);
    OvaroUserMenuPrivilege menu;
    menu.set_id(50);
    menu.set_user_id(3);
    menu.set_menu_privilege_id(7);
    menu.set_menu_privilege_type(1);
    menu.set_menu_privilege_order(2);
    m.addMenu(menu);
    const std::string text = request("set_user_menu_order",
        R"({"UserID":3,"MenuInfoList":[{"MenuPrivilegeID":7,"MenuPrivilegeType":1,"MenuPrivilegeOrder":2}]})");
    EXPECT_EQ(text, wire(m));

    OvaroSetUserMenuOrderRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    ASSERT_EQ(0, OvaroMessage::toObject(text, read, false));
    ASSERT_EQ(2u, read.m_vecMenu.size());
    EXPECT_EQ(-99999, read.m_vecMenu[0].get_id());
    EXPECT_EQ(-99999, read.m_vecMenu[0].get_user_id());

    OvaroSetUserMenuOrderRequestMessage partial;
    expectMissing(request("set_user_menu_order", R"({"UserID":4,"MenuInfoList":[{"MenuPrivilegeID":7,"MenuPrivilegeType":1,"MenuPrivilegeOrder":2},)"
                                                 R"({"MenuPrivilegeID":8,"MenuPrivilegeType":1}]})"),
                  "MenuPrivilegeOrder", partial);
    EXPECT_EQ(4, partial.m_nUserID);
    EXPECT_EQ(1u, partial.m_vecMenu.size());
    OvaroSetUserMenuOrderRequestMessage none;
    expectMissing(request("set_user_menu_order", R"({"MenuInfoList":[]})"), "UserID", none);
    EXPECT_GT(0, OvaroMessage::toObject(request("set_user_menu_order", R"({"UserID":4,"MenuInfoList":{}})"), none, false));
    EXPECT_GT(0, OvaroMessage::toObject(request("set_user_menu_order", R"({"UserID":4,"MenuInfoList":[5]})"), none, false));
}
