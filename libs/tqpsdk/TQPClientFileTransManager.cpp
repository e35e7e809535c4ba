#include "TQPClientFileTransManager.h"

#include "ITQPConnectionManager.h"
#include "OvaroFileTransferMessage.h"
#include "TQPConnectionManageInterface.h"
#include "TQPMessage.h"
#include "TQPSDKLog.h"

#include <Poco/Exception.h>
#include <Poco/Thread.h>

#include <exception>
#include <functional>

using tqpsdk::log;

namespace {

ITQPConnectionManager* manager()
{
    return TQPConnectionManageInterface::getInterface()->getCommandManager();
}

const char* const kPrefix = "TQPClientFileTransManager::";

std::string op(const char* operation, const char* text)
{
    return std::string(kPrefix) + operation + " " + text;
}

} // namespace

bool TQPClientFileTransManager::endsWithSeparator(const std::string& path)
{
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

void TQPClientFileTransManager::abandon(long connection, long session, long handle)
{
    if (ITQPConnectionManager* table = manager())
        table->delSession(connection, session);
    if (handle != 0)
        stopFileTrans(handle);
}

// ------------------------------------------------------------ upload

int TQPClientFileTransManager::uploadFileOpen(long connection, const std::string& localPath,
                                              const std::string& remotePath, TQPFileTransStateCallback callback,
                                              void* userData, long& handle)
{
    const char* name = "uploadFileOpen";
    if (connection <= 0 || localPath.empty() || !callback) {
        TQP_ERROR(log(), op(name, "failed, bad parameter, ConnectionHandle = %ld"), connection);
        return -1;
    }
    if (endsWithSeparator(remotePath)) {
        TQP_ERROR(log(), op(name, "RomoteFile path is illegal, ConnectionHandle = %ld"), connection);
        return -1;
    }
    long session = 0;
    int ret = openSession(name, connection, session, false);
    if (ret != 0)
        return ret;

    std::string md5;
    long long fileSize = 0;
    ret = uploadFileStartCommand(connection, session, localPath, remotePath, md5, fileSize);
    if (ret != 0) {
        abandon(connection, session, 0);
        TQP_ERROR(log(),
                  op(name, "uploadFileStartCommand failed, delSession, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"),
                  ret, connection, session);
        return ret;
    }
    // The handle reaches the caller only once the server has agreed.
    long created = 0;
    ret = sendFile(connection, session, localPath, callback, userData, created);
    if (ret != 0) {
        abandon(connection, session, 0);
        TQP_ERROR(log(), op(name, "sendFile failed, delSession, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"),
                  ret, connection, session);
        return ret;
    }
    handle = created;
    ret = sendStart(created, md5, fileSize);
    if (ret != 0) {
        abandon(connection, session, created);
        TQP_ERROR(log(), op(name, "sendStart failed, delSession, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"),
                  ret, connection, session);
        return ret;
    }
    return 0;
}

int TQPClientFileTransManager::uploadFileStartCommand(long connection, long session, const std::string& localPath,
                                                      const std::string& remotePath, std::string& md5,
                                                      long long& fileSize)
{
    const char* name = "uploadFileStartCommand";
    int ret = 0;
    try {
        ret = getFileTransInfo(localPath, md5, fileSize);
    } catch (const Poco::Exception& e) {
        TQP_ERROR(log(),
                  op(name, "getFileTransInfo Exception[%s], LocalFilePath = %s , ConnectionHandle = %ld, SessionHandle = %ld"),
                  e.displayText(), localPath, connection, session);
        return -1202;
    } catch (const std::exception& e) {
        TQP_ERROR(log(),
                  op(name, "getFileTransInfo Exception[%s], LocalFilePath = %s , ConnectionHandle = %ld, SessionHandle = %ld"),
                  std::string(e.what()), localPath, connection, session);
        return -1202;
    }
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "getFileTransInfo failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    OvaroUploadFileRequestMessage request;
    request.FileSize = fileSize;
    request.MD5 = md5;
    request.URL = remotePath;
    OvaroUploadFileResponseMessage reply;
    return exchangeStartCommand(name, connection, session, request, reply, UPLOAD_REPLY_MS, "Code");
}

// ------------------------------------------------------------ downloads

// A session of the transfer's own on the connection.
int TQPClientFileTransManager::openSession(const char* name, long connection, long& session, bool namedConnection)
{
    ITQPConnectionManager* table = manager();
    if (!table) {
        if (namedConnection)
            TQP_ERROR(log(), op(name, "getCommandManager failed, ConnectionHandle = %ld"), connection);
        else
            log().error(op(name, "getCommandManager failed"));
        return -4;
    }
    int ret = table->newSession(connection, session, false);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "New Session failed, nRet = %d, ConnectionHandle = %ld"), ret, connection);
        return ret;
    }
    TQP_DEBUG(log(), op(name, "newSession, ConnectionHandle = %ld, SessionHandle = %ld"), connection, session);
    return 0;
}

// What the three downloads share: their own session, the receive task
// registered (and the caller's handle set) before anything is sent, the
// server's agreement with size and digest, then the variant's start. Every
// failure after the session deletes it, and after the registration stops
// the task too.
int TQPClientFileTransManager::openDownload(const char* name, long connection, const std::string& remotePath,
                                            long& handle, long long& fileSize,
                                            const std::function<int(long session, long& handle)>& registerTask,
                                            const DownloadStart& start)
{
    long session = 0;
    int ret = openSession(name, connection, session, true);
    if (ret != 0)
        return ret;
    ret = registerTask(session, handle);
    if (ret != 0) {
        abandon(connection, session, 0);
        TQP_ERROR(log(), op(name, "recvFile failed, delSession, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"),
                  ret, connection, session);
        return ret;
    }
    std::string md5;
    ret = downloadFileStartCommand(connection, session, remotePath, md5, fileSize);
    if (ret != 0) {
        abandon(connection, session, handle);
        TQP_ERROR(log(),
                  op(name, "downloadFileStartCommand failed, delSession, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"),
                  ret, connection, session);
        return ret;
    }
    bool quiet = false;
    ret = start(handle, md5, fileSize, quiet);
    if (ret != 0) {
        abandon(connection, session, handle);
        if (!quiet)
            TQP_ERROR(log(), op(name, "recvStart failed, delSession, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"),
                      ret, connection, session);
        return ret;
    }
    return 0;
}

int TQPClientFileTransManager::downloadFileOpen(long connection, const std::string& localPath,
                                                const std::string& remotePath, TQPFileTransStateCallback callback,
                                                void* userData, long& handle, long long& fileSize)
{
    const char* name = "downloadFileOpen";
    if (connection <= 0 || !callback || localPath.empty()) {
        TQP_ERROR(log(), op(name, "failed, bad parameter, ConnectionHandle = %ld"), connection);
        return -1;
    }
    if (endsWithSeparator(localPath)) {
        TQP_ERROR(log(), op(name, "LocalFile path is illegal, ConnectionHandle = %ld"), connection);
        return -1;
    }
    if (endsWithSeparator(remotePath)) {
        TQP_ERROR(log(), op(name, "RomoteFile path is illegal, ConnectionHandle = %ld"), connection);
        return -1;
    }
    return openDownload(
        name, connection, remotePath, handle, fileSize,
        [&](long session, long& created) { return recvFile(connection, session, localPath, callback, userData, created); },
        [&](long created, const std::string& md5, long long size, bool&) { return recvStart(created, md5, size); });
}

int TQPClientFileTransManager::downloadFileOpen(long connection, const char* buffer, long long bufferLength,
                                                const std::string& remotePath, TQPFileTransStateCallback callback,
                                                void* userData, long& handle, long long& fileSize)
{
    const char* name = "downloadFileOpen";
    if (connection <= 0 || !buffer || bufferLength == 0 || !callback) {
        TQP_ERROR(log(), op(name, "failed, bad parameter, ConnectionHandle = %ld"), connection);
        return -1;
    }
    if (endsWithSeparator(remotePath)) {
        TQP_ERROR(log(), op(name, "RomoteFile path is illegal, ConnectionHandle = %ld"), connection);
        return -1;
    }
    return openDownload(
        name, connection, remotePath, handle, fileSize,
        [&](long session, long& created) {
            return recvFile(connection, session, buffer, bufferLength, callback, userData, created);
        },
        [&](long created, const std::string& md5, long long size, bool& quiet) {
            quiet = size > bufferLength;
            return quiet ? -5 : recvStart(created, md5, size);
        });
}

int TQPClientFileTransManager::downloadFileOpen(long connection, const std::string& localName,
                                                const std::string& remotePath, TransInfoCallbackFun sink,
                                                TQPFileTransStateCallback callback, void* userData, long& handle,
                                                long long& fileSize)
{
    const char* name = "downloadFileOpen";
    if (connection <= 0 || !sink || !callback) {
        TQP_ERROR(log(), op(name, "failed, bad parameter, ConnectionHandle = %ld"), connection);
        return -1;
    }
    if (endsWithSeparator(localName)) {
        TQP_ERROR(log(), op(name, "LocalFile path is illegal, ConnectionHandle = %ld"), connection);
        return -1;
    }
    if (endsWithSeparator(remotePath)) {
        TQP_ERROR(log(), op(name, "RomoteFile path is illegal, ConnectionHandle = %ld"), connection);
        return -1;
    }
    return openDownload(
        name, connection, remotePath, handle, fileSize,
        [&](long session, long& created) { return recvFile(connection, session, nullptr, 0, callback, userData, created); },
        [&](long created, const std::string& md5, long long size, bool& quiet) {
            char* buffer = nullptr;
            long long length = 0;
            int result = sink(localName, size, buffer, length);
            if (result != 0) {
                quiet = true;
                TQP_ERROR(log(), op(name, "TransInfoCallbackFun failed, p_strRomoteFileURL = %s, nRet = %d"), remotePath,
                          result);
                return result;
            }
            // The task refuses a block smaller than the announced size, so a
            // sink that hands back too little memory fails the start here.
            result = recvStart(created, md5, size, buffer, length);
            return result;
        });
}

int TQPClientFileTransManager::downloadFileStartCommand(long connection, long session, const std::string& remotePath,
                                                        std::string& md5, long long& fileSize)
{
    const char* name = "downloadFileStartCommand";
    OvaroDownloadFileRequestMessage request;
    request.URL = remotePath;
    OvaroDownloadFileResponseMessage reply;
    int ret = exchangeStartCommand(name, connection, session, request, reply, DOWNLOAD_REPLY_MS, "Response Code");
    if (ret != 0)
        return ret;
    md5 = reply.MD5;
    fileSize = reply.FileSize;
    return 0;
}

// ------------------------------------------------------------ request and reply

// The request that opens a transfer's session and the reply that agrees to
// it; each failing step logs under the caller's name.
int TQPClientFileTransManager::exchangeStartCommand(const char* name, long connection, long session,
                                                    OvaroRequestMessage& request, OvaroResponseMessage& reply,
                                                    int replyMs, const char* codeName)
{
    ITQPConnectionManager* table = manager();
    unsigned cseq = 0;
    int ret = table ? table->getNextCSeq(connection, cseq) : -4;
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "getNextCSeq failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    std::string text;
    ret = request.toString(text);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "toString failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    ret = sendFileRequest(connection, session, cseq, TQPSessionCtrlType_Open, text);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "sendFileRequest failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    std::string replyText;
    ret = recvFileResponse(connection, session, cseq, replyText, replyMs);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "recvFileResponse failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    reply.setCode(0);
    ret = OvaroMessage::toObject(replyText, reply, false);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "toObject failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        // A refusal need not carry the body of a success: its code is the answer.
        return reply.getCode() != 0 ? reply.getCode() : ret;
    }
    if (reply.getCode() != 0) {
        const std::string codeLine = std::string("getCode failed, ") + codeName + " = %d, ConnectionHandle = %ld, SessionHandle = %ld";
        TQP_ERROR(log(), op(name, codeLine.c_str()), reply.getCode(), connection, session);
        return reply.getCode();
    }
    return 0;
}

int TQPClientFileTransManager::sendFileRequest(long connection, long session, unsigned cseq, int sessionCtrlType,
                                               const std::string& text)
{
    const char* name = "sendFileRequest";
    if (connection == 0 || text.empty()) {
        TQP_ERROR(log(), op(name, "failed, bad parameter, ConnectionHandle = %ld, SessionHandle = %ld"), connection,
                  session);
        return -1;
    }
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    TQPMessage msg;
    TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setCSeq(cseq);
    head.setExternHeadMark(0);
    head.setSeqFlag(0);
    head.setMessageType(TQPMessageType_Request);
    head.setLen(static_cast<unsigned>(text.size()));
    head.setSessionCtrlType(static_cast<unsigned char>(sessionCtrlType));
    head.setFinishnMark(TQP_FINISH_MARK);
    unsigned id = 0;
    int ret = table->getSessionID(connection, session, id);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "getSessionID failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    head.setSessionID(id);
    msg.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    ret = table->sendMessage(connection, session, msg);
    if (ret != 0) {
        TQP_ERROR(log(), op(name, "sendMessage failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                  connection, session);
        return ret;
    }
    return 0;
}

int TQPClientFileTransManager::recvFileResponse(long connection, long session, unsigned cseq, std::string& reply,
                                                int timeoutMs)
{
    const char* name = "recvFileResponse";
    ITQPConnectionManager* table = manager();
    if (!table)
        return -4;
    int remaining = timeoutMs;
    int step = FIRST_WAIT_STEP_MS;
    for (;;) {
        TQPMessage msg;
        int ret = table->recvMessage(connection, session, TQPMessageType_Response, cseq, msg);
        if (ret == 0) {
            const char* data = msg.getPayloadData();
            reply.assign(data ? data : "", data ? msg.getPayloadDataLen() : 0);
            return 0;
        }
        if (ret != -3) {
            TQP_ERROR(log(), op(name, "recvMessage failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld"), ret,
                      connection, session);
            return ret;
        }
        if (remaining > 0) {
            Poco::Thread::sleep(step);
            remaining -= step;
            if (step <= MAX_GROWING_STEP_MS)
                step = step * 3 / 2;
        }
        if (remaining <= 0) {
            TQP_DEBUG(log(), op(name, "failed, use %d ms, ConnectionHandle = %ld, SessionHandle = %ld"),
                      timeoutMs - remaining, connection, session);
            // A late reply is then dropped instead of kept for no one.
            table->cancelRequest(connection, cseq);
            return -4010;
        }
    }
}

// ------------------------------------------------------------ closes and events

void TQPClientFileTransManager::closeTransfer(long handle, const char* operation)
{
    stopFileTrans(handle);
    long connection = 0;
    long session = 0;
    if (getSessionHandle(handle, connection, session) != 0)
        return;
    ITQPConnectionManager* table = manager();
    if (!table)
        return;
    table->delSession(connection, session);
    TQP_ERROR(log(), op(operation, "delSession, ConnectionHandle = %ld, SessionHandle = %ld"), connection, session);
}

void TQPClientFileTransManager::uploadFileClose(long handle)
{
    closeTransfer(handle, "uploadFileClose");
}

void TQPClientFileTransManager::downloadFileClose(long handle)
{
    closeTransfer(handle, "downloadFileClose");
}

void TQPClientFileTransManager::forceCloseBySession(long connection, long session)
{
    if (session == 0) {
        stopByConnection(connection);
        return;
    }
    long handle = 0;
    if (getFileTransHandle(connection, session, handle) == 0)
        stopFileTrans(handle);
}

int TQPClientFileTransManager::handleRecvFile(long connection, long session)
{
    return awakenFileRecv(connection, session);
}

int TQPClientFileTransManager::handlePost(long connection, long session, const TQPMessage& post)
{
    return handleFilePost(connection, session, post);
}
