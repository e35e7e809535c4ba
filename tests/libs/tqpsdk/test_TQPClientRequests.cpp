// Synchronous and asynchronous requests on a logged-in connection.
#include "ITQPClientTransaction.h"
#include "OvaroMessage.h"
#include "SdkTestSupport.h"
#include "System.h"
#include "TQPClientAsyncManger.h"
#include "TQPClientAPI.h"
#include "TQPClientSDKImpl.h"
#include "OvaroAddServerParamMessage.h"
#include "OvaroGetDeviceMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace sdktest;

namespace {

// Envelope-only replies that the registry knows: "add_user_log" answers at
// once, "modify_user_password" after 300 ms, "set_user_menu_order" never.
const std::string kReplies = R"("add_user_log": {"reply": {"Code": 0}},)"
                             R"( "modify_user_password": {"reply": {"Code": 0}, "delay_ms": 300},)"
                             R"( "set_user_menu_order": {"never_reply": true},)"
                             R"( "get_device": {"reply": {"Code": -10012}},)"
                             R"( "get_ovaro_type": {"reply": {"Code": 0}, "delay_ms": 60},)"
                             R"( "add_server_param": {"reply": {"Code": -4003}})";

class Requests : public SdkTest
{
protected:
    Requests() : SdkTest(fixtures(kReplies)) {}
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(0, login(m_handle));
    }
    long m_handle = 0;
};

OvaroRequestMessage requestOf(const std::string& cmd)
{
    OvaroRequestMessage request;
    request.m_strCmd = cmd;
    return request;
}

int onReply(long handle, int result, OvaroResponseMessage* reply, void*)
{
    std::lock_guard<std::mutex> guard(seen().lock);
    seen().replies.push_back({handle, result, reply ? reply->getCmd() : std::string(), reply != nullptr});
    delete reply;
    return 0;
}

size_t repliesSeen()
{
    std::lock_guard<std::mutex> guard(seen().lock);
    return seen().replies.size();
}

TQPClientAsyncManger* asyncManager() { return TQPClientSDKImpl::getInstance()->getAsyncMessageManger(); }

} // namespace

TEST_F(Requests, SynchronousReplyFillsTheResponseAndANonZeroCodeIsReturned)
{
    OvaroRequestMessage request = requestOf("get_ovaro_type");
    OvaroResponseMessage response;
    response.m_strCmd = "get_ovaro_type";
    const int before = seen().blockEvents.load();
    EXPECT_EQ(0, TQP_SendReqAndRecvResp(m_handle, request, response));
    EXPECT_EQ(0, response.getCode());
    // The 60 ms delay made the caller sleep; its events were processed meanwhile.
    EXPECT_GT(seen().blockEvents.load(), before);

    OvaroRequestMessage device = requestOf("get_device");
    OvaroResponseMessage deviceReply;
    deviceReply.m_strCmd = "get_device";
    EXPECT_EQ(-10012, TQP_SendReqAndRecvResp(m_handle, device, deviceReply));
    EXPECT_EQ(-10012, deviceReply.getCode());
    // The typed reply wants the body of a success; a refusal without it
    // still gives the server's code.
    OvaroGetDeviceResponseMessage typed;
    EXPECT_EQ(-10012, TQP_SendReqAndRecvResp(m_handle, device, typed));

    // A reply for another command than the response object's fails in the message layer.
    OvaroResponseMessage other;
    other.m_strCmd = "not_this";
    EXPECT_GT(0, TQP_SendReqAndRecvResp(m_handle, device, other));
    EXPECT_NE(-10012, TQP_SendReqAndRecvResp(m_handle, device, other));

    std::string command = "get_device";
    std::string text;
    EXPECT_EQ(-10012, TQP_SendReqAndRecvJsonResp(m_handle, device, command, text));
    EXPECT_NE(std::string::npos, text.find("\"Code\":-10012"));

    EXPECT_NE(0, TQP_SendReqAndRecvResp(123456789, device, deviceReply));
}

TEST_F(Requests, SynchronousWaitGivesUpWith4010)
{
    OvaroRequestMessage request = requestOf("set_user_menu_order");
    OvaroResponseMessage response;
    response.m_strCmd = "set_user_menu_order";
    kestrow::test::LogCapture& log = capture();
    EXPECT_EQ(-4010, TQP_SendReqAndRecvResp(m_handle, request, response));
    EXPECT_TRUE(log.contains("TQP", "recvMessage failed, use 10017 ms"));

    // The same wait with a short budget: block-event hook after every sleep
    // but the last (sleeps 2, 3, 4, 6, 9, 13, 19, 28, 42: 126 ms).
    ITQPClientTransaction transaction;
    ASSERT_EQ(0, transaction.sendJsonReq(m_handle, 0, R"({"Version":"1.0","Cmd":"set_user_menu_order"})"));
    const int before = seen().blockEvents.load();
    std::string reply;
    EXPECT_EQ(-4010, transaction.recvJsonResp(m_handle, 0, transaction.getCSeq(), reply, 126));
    EXPECT_EQ(8, seen().blockEvents.load() - before);
}

TEST_F(Requests, AsynchronousRepliesInAndOutOfOrder)
{
    long slow = 0;
    long fast = 0;
    OvaroRequestMessage slowRequest = requestOf("modify_user_password");
    OvaroRequestMessage fastRequest = requestOf("add_user_log");
    ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, slowRequest, &onReply, slow, nullptr, 10));
    ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, fastRequest, &onReply, fast, nullptr, 10));
    EXPECT_EQ(slow + 1, fast);
    ASSERT_TRUE(waitUntil([] { return repliesSeen() == 2; }));
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        EXPECT_EQ(fast, seen().replies[0].handle);
        EXPECT_EQ("add_user_log", seen().replies[0].cmd);
        EXPECT_EQ(slow, seen().replies[1].handle);
        EXPECT_EQ("modify_user_password", seen().replies[1].cmd);
        EXPECT_EQ(0, seen().replies[1].result);
    }

    // In order: three immediate replies come back with their own handles.
    std::vector<long> handles(3);
    for (long& h : handles) {
        OvaroRequestMessage request = requestOf("add_user_log");
        ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, request, &onReply, h, nullptr, 10));
    }
    ASSERT_TRUE(waitUntil([] { return repliesSeen() == 5; }));
    std::lock_guard<std::mutex> guard(seen().lock);
    std::vector<long> got;
    for (size_t i = 2; i < 5; ++i)
        got.push_back(seen().replies[i].handle);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(handles, got);
    EXPECT_EQ(0, asyncManager()->outstanding());
}

TEST_F(Requests, AsynchronousExpiryWithAndWithoutCallback)
{
    long withCallback = 0;
    long without = 0;
    OvaroRequestMessage request = requestOf("set_user_menu_order");
    ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, request, &onReply, withCallback, nullptr, 5));
    ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, request, nullptr, without, nullptr, 5));
    EXPECT_EQ(2, asyncManager()->outstanding());

    // Not yet (the real clock may add a second or two meanwhile).
    System::advanceClockForTesting(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(2, asyncManager()->outstanding());

    System::advanceClockForTesting(3);
    ASSERT_TRUE(waitUntil([] { return asyncManager()->outstanding() == 0; }));
    std::lock_guard<std::mutex> guard(seen().lock);
    ASSERT_EQ(1u, seen().replies.size());
    EXPECT_EQ(withCallback, seen().replies[0].handle);
    EXPECT_EQ(-4010, seen().replies[0].result);
    EXPECT_FALSE(seen().replies[0].hasReply);
}

TEST_F(Requests, ThousandOutstandingThenMinusSixUntilEntriesExpire)
{
    OvaroRequestMessage request = requestOf("set_user_menu_order");
    long handle = 0;
    int withCallback = 0;
    for (int sent = 0; sent < 1000;) {
        const bool callback = sent % 2 != 0;
        // A long time-out: the real clock must not expire any before the check.
        int ret = TQP_AsyncMessageReq(m_handle, request, callback ? &onReply : nullptr, handle, nullptr, 60);
        if (ret == -1) {
            // The socket's write queue is full for a moment: the request was
            // not entered; the burst goes on once the loop has written.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        ASSERT_EQ(0, ret) << sent;
        withCallback += callback;
        ++sent;
    }
    EXPECT_EQ(1000, asyncManager()->outstanding());
    {
        kestrow::test::LogCapture& log = capture();
        const long last = handle;
        EXPECT_EQ(-6, TQP_AsyncMessageReq(m_handle, request, &onReply, handle, nullptr, 60));
        EXPECT_EQ(last + 1, handle);  // the refused call used a handle up
        EXPECT_TRUE(log.contains("TQP", "TQPClientAsyncManger::m_objAsyncMessageMap is full"));
    }
    // Entries without a callback (as operation-log entries are sent) expire
    // too, so the table empties and takes requests again.
    System::advanceClockForTesting(61);
    ASSERT_TRUE(waitUntil([] { return asyncManager()->outstanding() == 0; }));
    EXPECT_EQ(static_cast<size_t>(withCallback), repliesSeen());

    OvaroRequestMessage fast = requestOf("add_user_log");
    ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, fast, &onReply, handle, nullptr, 5));
    ASSERT_TRUE(waitUntil([&] { return repliesSeen() == static_cast<size_t>(withCallback) + 1; }));
}

TEST_F(Requests, ReplyWithoutCallbackIsTakenAndOperationLogIsSent)
{
    std::string user = kUser;
    std::string note = "opened the live view";
    ENUM_OVARO_LOG_TYPE type = static_cast<ENUM_OVARO_LOG_TYPE>(3);
    ASSERT_EQ(0, TQP_AddLog(m_handle, user, type, note, 10));
    ASSERT_TRUE(waitUntil([] { return asyncManager()->outstanding() == 0; }));
    auto sent = logEntries("message", "add_user_log");
    ASSERT_EQ(1u, sent.size());
    auto data = sent[0]->getObject("body")->getObject("Data");
    ASSERT_TRUE(data);
    EXPECT_EQ(kUser, data->getValue<std::string>("User"));
    EXPECT_EQ(note, data->getValue<std::string>("Note"));
}

TEST_F(Requests, AsynchronousBadArguments)
{
    OvaroRequestMessage request = requestOf("add_user_log");
    long handle = 0;
    EXPECT_EQ(-1, TQP_AsyncMessageReq(0, request, &onReply, handle, nullptr, 5));
    EXPECT_NE(0, TQP_AsyncMessageReq(987654321, request, &onReply, handle, nullptr, 5));
    EXPECT_EQ(0, asyncManager()->outstanding());
}

TEST_F(Requests, LateReplyAfterExpiryCausesNoSecondCallback)
{
    long handle = 0;
    OvaroRequestMessage slow = requestOf("modify_user_password");  // answered after 300 ms
    ASSERT_EQ(0, TQP_AsyncMessageReq(m_handle, slow, &onReply, handle, nullptr, 0));
    System::advanceClockForTesting(1);
    ASSERT_TRUE(waitUntil([] { return repliesSeen() == 1; }));
    // The reply comes after the expiry and is dropped.
    EXPECT_TRUE(waitUntil([&] { return logEntries("message", "modify_user_password").size() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    std::lock_guard<std::mutex> guard(seen().lock);
    ASSERT_EQ(1u, seen().replies.size());
    EXPECT_EQ(-4010, seen().replies[0].result);
}

TEST_F(Requests, ServerManagerSendsAddServerParamAndReturnsTheReplyCode)
{
    OvaroAddServerParamRequestMessage request;
    OvaroAddServerParamResponseMessage response;
    EXPECT_EQ(-4003, TQP_AddServerParam(m_handle, request, response));
    EXPECT_EQ(-4003, response.getCode());
}
