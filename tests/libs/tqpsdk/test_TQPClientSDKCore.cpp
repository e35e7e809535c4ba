// Start-up, the process-wide tables of the SDK core and the callback
// consumers' rules, without a server.
#include "LogCapture.h"
#include "TQPCallbackConsumeWorker.h"
#include "TQPClientAPI.h"
#include "TQPClientSDKImpl.h"
#include "TQPConnectionManageInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

class NullListener : public ITQPConnectionEventListener
{
public:
    int hanldeEvent(long, long, const TQPMessageType&, TQPConnectionEventType, unsigned long) override { return 0; }
    int handleMedia(long, long, const TQPMessage&, int) override { return 0; }
    int handlePost(long, long, const TQPMessage&) override { return 0; }
};

int stateA(TQPSocketEventType, long) { return 0; }
int stateB(TQPSocketEventType, long) { return 0; }

} // namespace

TEST(GenerateUID, SixteenCharactersWithoutTerminatorAndDistinct)
{
    char buffer[20];
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(0, TQP_GenerateUID(buffer, 16));
    EXPECT_EQ(0, std::strncmp(buffer, "CU_0", 4));
    for (int i = 4; i < 16; ++i)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(buffer[i]))) << i;
    EXPECT_EQ('x', buffer[16]);

    char shortBuffer[15];
    std::memset(shortBuffer, 'y', sizeof shortBuffer);
    EXPECT_EQ(-1, TQP_GenerateUID(shortBuffer, 15));
    EXPECT_EQ('y', shortBuffer[0]);
    EXPECT_EQ(-1, TQP_GenerateUID(nullptr, 17));

    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        char uid[17];
        ASSERT_EQ(0, TQP_GenerateUID(uid, 17));
        seen.insert(uid);
    }
    EXPECT_EQ(20u, seen.size());
}

TEST(SDKInit, BadUidFailsAndLeavesTheSdkUninitialised)
{
    char empty[] = "";
    EXPECT_EQ(-1, TQP_SDKInit(nullptr, nullptr, nullptr));
    EXPECT_EQ(-1, TQP_SDKInit(empty, nullptr, nullptr));
    EXPECT_FALSE(TQPClientSDKImpl::getInstance()->isInitialised());

    // A failed init is no init: the next one starts the stack.
    char uid[] = "CU_0123456789ABC";
    ASSERT_EQ(0, TQP_SDKInit(uid, nullptr, nullptr));
    EXPECT_TRUE(TQPClientSDKImpl::getInstance()->isInitialised());
    EXPECT_NE(nullptr, TQPConnectionManageInterface::getInterface()->getCommandManager());
    EXPECT_NE(nullptr, TQPClientSDKImpl::getInstance()->getAsyncMessageManger());

    // A second init changes nothing, whatever it is given.
    char other[] = "CU_0FFFFFFFFFFFF";
    EXPECT_EQ(0, TQP_SDKInit(other, nullptr, nullptr));
    EXPECT_EQ("CU_0123456789ABC", TQPConnectionManageInterface::getInterface()->getLocalUID());

    TQP_SDKUnInit();
    EXPECT_FALSE(TQPClientSDKImpl::getInstance()->isInitialised());
    EXPECT_EQ(nullptr, TQPClientSDKImpl::getInstance()->getAsyncMessageManger());
    // And again, like a first start.
    ASSERT_EQ(0, TQP_SDKInit(uid, nullptr, nullptr));
    EXPECT_NE(nullptr, TQPClientSDKImpl::getInstance()->getAsyncMessageManger());
    TQP_SDKUnInit();
}

TEST(SDKInit, ConnectionStateCallbackIsSetOnce)
{
    const int first = TQP_StartConnectionStateCallBack(&stateA);
    EXPECT_TRUE(first == 0 || first == -11);
    EXPECT_EQ(-11, TQP_StartConnectionStateCallBack(&stateB));
}

TEST(SDKInit, TransactionRoutesAreUniqueByClass)
{
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    ITQPClientTransaction route;
    EXPECT_EQ(0, sdk->addAsyncTransaction("OvaroTestNotice", &route));
    EXPECT_EQ(-11, sdk->addAsyncTransaction("OvaroTestNotice", &route));
    sdk->deleteAsyncTransaction("OvaroTestNotice");
    EXPECT_EQ(0, sdk->addAsyncTransaction("OvaroTestNotice", &route));
    sdk->deleteAsyncTransaction("OvaroTestNotice");
}

TEST(LoginParams, OnePerConnectionAndQueuedOnce)
{
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    sdk->addLoginParam("ann", "secret", 1, 77001);
    sdk->addLoginParam("bob", "other", 2, 77001);  // the first stays
    EXPECT_TRUE(sdk->hasLoginParam(77001));
    TQPClientLoginParam stranger;
    stranger.setHandle(77002);
    sdk->pushReLoginParam(&stranger);  // no table entry: not queued
    sdk->pushReLoginParam(nullptr);
    EXPECT_EQ(0u, sdk->reLoginQueueSize());
    sdk->delLoginParam(77001);
    sdk->delLoginParam(77001);
    EXPECT_FALSE(sdk->hasLoginParam(77001));

    TQPClientLoginParam param;
    param.setUserName(std::string("ann\0tail", 8));
    EXPECT_EQ("ann", param.getUserName());
}

TEST(CallbackConsumer, RefusesBadHandlesAndLimitsPairs)
{
    TQPCallbackConsumeWorker worker;
    EXPECT_EQ(-1, worker.pushEvent(0, 0, TQPMessageType_Response, TQPEventType_Message_Arrived, 0));
    EXPECT_EQ(-1, worker.pushEvent(5, -1, TQPMessageType_Response, TQPEventType_Connection_close, 0));
    EXPECT_EQ(0, worker.pushEvent(-1, -1, TQPMessageType_None, TQPEventType_Server_Listening, 0));
    EXPECT_EQ(-1, worker.pushMediaStatus(5, 0, 0));
    EXPECT_EQ(-1, worker.pushMediaStatus(5, 0, 513));

    for (long c = 1; c <= 512; ++c)
        ASSERT_EQ(0, worker.pushEvent(c, 0, TQPMessageType_Response, TQPEventType_Message_Arrived, 0)) << c;
    // 513 entries now (with the listening event's); a further new pair is refused.
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(-6, worker.pushEvent(9999, 0, TQPMessageType_Response, TQPEventType_Message_Arrived, 0));
    EXPECT_TRUE(log.contains("TQP", "QUEUE_MAX, Queue size = 512"));
    // A pair it already serves is still accepted.
    EXPECT_EQ(0, worker.pushEvent(7, 0, TQPMessageType_Response, TQPEventType_Message_Arrived, 0));
    EXPECT_TRUE(worker.isExist(7, -1));
    EXPECT_FALSE(worker.isExist(9999, -1));
    EXPECT_EQ(513, worker.getConnectionNum());
}

TEST(ConnectionManageInterface, ListenerTableHoldsFiveHundred)
{
    TQPConnectionManageInterface* face = TQPConnectionManageInterface::getInterface();
    std::vector<NullListener> listeners(501);
    std::vector<long> handles(501);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(0, face->addConnectionEventListener(&listeners[i], handles[i])) << i;
    EXPECT_EQ(-6, face->addConnectionEventListener(&listeners[500], handles[500]));
    for (int i = 0; i < 500; ++i)
        face->delConnectionEventListener(handles[i]);
    EXPECT_EQ(0, face->addConnectionEventListener(&listeners[500], handles[500]));
    face->delConnectionEventListener(handles[500]);
}
