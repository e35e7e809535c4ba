#include "TQPClientCSDK.h"

#include "OvaroMessage.h"
#include "TQPClientAPI.h"
#include "TQPClientCSDKResult.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The caller's callbacks. They are set on the caller's thread and read on
// the SDK's callback threads, hence atomic; never cleared.
std::atomic<TQP_CSDK_NotifyCallback>& defaultNotifyCallbackFun()
{
    static std::atomic<TQP_CSDK_NotifyCallback> slot{nullptr};
    return slot;
}

std::atomic<TQP_CSDK_ConnectionStateCallback>& connectionStateCallBackFun()
{
    static std::atomic<TQP_CSDK_ConnectionStateCallback> slot{nullptr};
    return slot;
}

int tqpDefaultNotifyCallbackFun(long connection, OvaroMessage* message, void* userData)
{
    TQP_CSDK_NotifyCallback callback = defaultNotifyCallbackFun().load();
    if (!message || !callback)
        return 0;
    std::string text;
    message->toString(text);
    return callback(connection, text.c_str(), userData);
}

int tqpConnectionStateCallBackFun(TQPSocketEventType event, long connection)
{
    TQP_CSDK_ConnectionStateCallback callback = connectionStateCallBackFun().load();
    return callback ? callback(event, connection) : 0;
}

// The TQP_ functions take writable character buffers; the caller's texts
// are const, so they travel as copies.
std::string copyOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

int giveTransformed(const char* text, char** out, std::string (*transform)(const std::string&))
{
    if (!text || !out)
        return -1;
    const std::string result = transform(text);
    if (result.empty())
        return -1;
    return tqpsdk::csdk::giveText(result, out);
}

} // namespace

namespace tqpsdk::csdk {

int giveText(const std::string& text, char** out)
{
    char* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    *out = buffer;
    if (!buffer)
        return -5;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

} // namespace tqpsdk::csdk

int TQP_CSDK_Init(const char* localUID, int (*blockEvent)(void*), void* userData)
{
    if (!localUID)
        return TQP_SDKInit(nullptr, blockEvent, userData);
    std::string uid = localUID;
    return TQP_SDKInit(&uid[0], blockEvent, userData);
}

void TQP_CSDK_UnInit()
{
    TQP_SDKUnInit();
}

int TQP_CSDK_GenerateUID(char** out)
{
    if (!out)
        return -1;
    constexpr int kLength = 17;
    char* buffer = static_cast<char*>(std::calloc(kLength, 1));
    *out = buffer;
    if (!buffer)
        return -5;
    return TQP_GenerateUID(buffer, kLength);
}

int TQP_CSDK_TransEncrypt(const char* text, char** out)
{
    return giveTransformed(text, out, &TQP_TransEncrypt);
}

int TQP_CSDK_TransDecrypt(const char* text, char** out)
{
    return giveTransformed(text, out, &TQP_TransDecrypt);
}

void TQP_CSDK_FreeResult(char* result)
{
    std::free(result);
}

int TQP_CSDK_Login(const char* address, int port, const char* userName, const char* password, long* loginHandle,
                   long* userId, int authenticationType)
{
    if (!address || !userName || !password || !loginHandle || !userId)
        return -1;
    std::string host = address;
    std::string user = userName;
    std::string secret = password;
    std::string serverUid;
    const int ret = TQP_Login(&host[0], port, &user[0], &secret[0], *loginHandle, *userId, serverUid,
                              authenticationType);
    // The copy of the password does not outlive the call.
    std::fill(secret.begin(), secret.end(), '\0');
    return ret;
}

void TQP_CSDK_Logout(const char* userName, long loginHandle)
{
    if (!userName)
        return;
    std::string user = copyOf(userName);
    TQP_Logout(&user[0], loginHandle);
}

int TQP_CSDK_SetTimeOut(long, int)
{
    return 0;
}

int TQP_CSDK_SetDefaultNotifyCallbackFun(TQP_CSDK_NotifyCallback callback, void* userData)
{
    defaultNotifyCallbackFun().store(callback);
    return TQP_SetDefaultNotifyCallbackFun(&tqpDefaultNotifyCallbackFun, userData);
}

int TQP_CSDK_SetConnectionStateCallBack(TQP_CSDK_ConnectionStateCallback callback)
{
    connectionStateCallBackFun().store(callback);
    return TQP_StartConnectionStateCallBack(&tqpConnectionStateCallBackFun);
}

int TQP_CSDK_SendReqAndRecvResp(long connection, OvaroRequestMessage& request, std::string& command, char** out)
{
    // Nowhere to put the reply: nothing is sent.
    if (!out)
        return -1;
    std::string reply;
    const int ret = TQP_SendReqAndRecvJsonResp(connection, request, command, reply);
    if (ret != 0)
        return ret;
    return tqpsdk::csdk::giveText(reply, out);
}
