// The server messages the SDK sends and receives: "add_server_param",
// "get_domain_server", "get_iau", the server parameter subscription and its push.
#include "../NeighbourTestSupport.h"
#include "OvaroAddServerParamMessage.h"
#include "OvaroGetDomainServerMessage.h"
#include "OvaroSubscribeServerParamMessage.h"

using namespace neighbour_test;

TEST(ServerMessages, GoldenWireTexts)
{
    expectGolden({
        {"add_server_param request", [] { return std::make_unique<OvaroAddServerParamRequestMessage>(); },
         request("add_server_param", "")},
        {"get_domain_server request", [] { return std::make_unique<OvaroGetDomainServerRequestMessage>(); },
         request("get_domain_server", "")},
        {"get_iau request", [] { return std::make_unique<OvaroGetIAURequestMessage>(); }, request("get_iau", "")},
        {"subscribe unset", [] { return std::make_unique<OvaroSubscribeServerParamRequestMessage>(); },
         request("subscribe_server_param", R"({"UID":""})")},
        {"subscribe",
         [] {
             return filled<OvaroSubscribeServerParamRequestMessage>(
                 [](auto& m) { m.m_strUID = "NRU_000000000007"; });
         },
         request("subscribe_server_param", R"({"UID":"NRU_000000000007"})")},
        {"unsubscribe", [] { return std::make_unique<OvaroUnsubscribeServerParamRequestMessage>(); },
         request("unsubscribe_server_param", "")},
        {"push keeps its data as it came",
         [] {
             return filled<OvaroServerParamNotifyMessage>(
                 [](auto& m) { m.m_strData = R"({"Disk":[{"Free":12}],"Name":"n","UID":"NRU_1"})"; });
         },
         request("server_param_notify_message", R"({"Disk":[{"Free":12}],"Name":"n","UID":"NRU_1"})")},
        {"push without data", [] { return std::make_unique<OvaroServerParamNotifyMessage>(); },
         request("server_param_notify_message", "")},
        {"add reply", [] { return filled<OvaroAddServerParamResponseMessage>([](auto& m) { m.setCode(-3); }); },
         reply("add_server_param", -3)},
    });
}

TEST(ServerMessages, SubscribeNeedsItsUid)
{
    expectMissing({
        {request("subscribe_server_param", ""), "Data"},
        {request("subscribe_server_param", "{}"), "UID"},
        {request("subscribe_server_param", R"({"UID":null})"), "UID"},
    });
    expectRefused({
        request("subscribe_server_param", R"("Data")"),
        request("subscribe_server_param", R"({"UID":{"A":1}})"),
        request("subscribe_server_param", R"({"UID":[]})"),
    });
}

TEST(ServerMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"add_server_param", "OvaroAddServerParamRequestMessage", "OvaroAddServerParamResponseMessage"},
        {"get_domain_server", "OvaroGetDomainServerRequestMessage", "OvaroGetDomainServerResponseMessage"},
        {"get_iau", "OvaroGetIAURequestMessage", "OvaroGetIAUResponseMessage"},
        {"subscribe_server_param", "OvaroSubscribeServerParamRequestMessage",
         "OvaroSubscribeServerParamResponseMessage"},
        {"unsubscribe_server_param", "OvaroUnsubscribeServerParamRequestMessage",
         "OvaroUnsubscribeServerParamResponseMessage"},
        {"server_param_notify_message", "OvaroServerParamNotifyMessage", "OvaroResponseMessage"},
    });
}
