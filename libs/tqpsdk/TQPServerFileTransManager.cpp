#include "TQPServerFileTransManager.h"

#include "ITQPConnectionManager.h"
#include "OvaroFileTransferMessage.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLogMacros.h"
#include "TQPMessage.h"
#include "TQPServerSDK.h"

#include <Poco/DigestEngine.h>
#include <Poco/Exception.h>
#include <Poco/MD5Engine.h>
#include <Poco/Path.h>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

} // namespace

int TQPServerFileTransStateCallbackFun(long connection, long handle, TQPFileTransferState state, long long transferred,
                                       void* userData)
{
    return TQPServerFileTransManager::getInstance()->handleFileTransState(connection, handle, state, transferred,
                                                                          static_cast<TQPServerSDK*>(userData));
}

TQPServerFileTransManager* TQPServerFileTransManager::getInstance()
{
    static TQPServerFileTransManager* pobjFileTransManager = new TQPServerFileTransManager();
    return pobjFileTransManager;
}

int TQPServerFileTransManager::setLocalPath(std::string path)
{
    m_workingPath = std::move(path);
    return 0;
}

int TQPServerFileTransManager::setSnapPath(std::string path)
{
    m_snapPath = std::move(path);
    return 0;
}

std::string TQPServerFileTransManager::getWorkingPath()
{
    return Poco::Path::current();
}

bool TQPServerFileTransManager::isSafeRelativePath(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

int TQPServerFileTransManager::sendResponseMessage(long connection, long session, const TQPMessage& request,
                                                   OvaroMessage* reply)
{
    std::string text;
    int ret = reply->toString(text);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::sendResponseMessage toString failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    TQPMessage msg;
    TQPMessageHead& head = msg.getTQPMessageHead();
    head.setTQPDataHead(request.getTQPMessageHead().getTQPDataHead());
    TQPDataHead& data = head.getTQPDataHead();
    data.setBeginMark(TQP_BEGIN_MARK);
    data.setMessageType(TQPMessageType_Response);
    data.setLen(static_cast<unsigned>(text.size()));
    data.setFinishnMark(TQP_FINISH_MARK);
    if (data.getExternHeadMark())
        head.setTQPRouteExHead(request.getTQPMessageHead().getTQPRouteExHead());
    msg.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager();
    ret = manager ? manager->sendMessage(connection, session, msg) : -4;
    if (ret != 0)
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::sendResponseMessage sendMessage failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
    return ret;
}

int TQPServerFileTransManager::recvFileOpen(long connection, long session, TQPServerSDK* server,
                                            const TQPMessage& request, OvaroUploadFileRequestMessage& upload,
                                            long& handle)
{
    OvaroUploadFileResponseMessage reply;
    if (upload.FileSize <= 0 || !isSafeRelativePath(upload.URL)) {
        reply.setCode(-1);
        sendResponseMessage(connection, session, request, &reply);
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::recvFileOpen failed, bad parameter, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return -1;
    }
    std::string base = m_workingPath.empty() ? getWorkingPath() : m_workingPath;
    int ret = recvFile(connection, session, base + upload.URL, &TQPServerFileTransStateCallbackFun, server, handle);
    if (ret != 0) {
        reply.setCode(ret);
        sendResponseMessage(connection, session, request, &reply);
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::recvFileOpen recvFile failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        return ret;
    }
    reply.setCode(0);
    ret = sendResponseMessage(connection, session, request, &reply);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::recvFileOpen sendResponseMessage failed, nRet = %d, ConnectionHandle = "
                  "%ld, SessionHandle = %ld",
                  ret, connection, session);
        stopFileTrans(handle);
        return ret;
    }
    ret = recvStart(handle, upload.MD5, upload.FileSize);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::recvFileOpen recvStart failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        stopFileTrans(handle);
        return ret;
    }
    return 0;
}

int TQPServerFileTransManager::replyDownload(long connection, long session, const TQPMessage& request, int code,
                                             long long size, const std::string& md5)
{
    OvaroDownloadFileResponseMessage reply;
    reply.setCode(code);
    if (code == 0) {
        reply.FileSize = size;
        reply.MD5 = md5;
    }
    return sendResponseMessage(connection, session, request, &reply);
}

int TQPServerFileTransManager::sendFileOpen(long connection, long session, TQPServerSDK* server,
                                            const TQPMessage& request, OvaroDownloadFileRequestMessage& download)
{
    const std::string& url = download.URL;
    long handle = 0;
    std::string md5;
    long long size = 0;
    if (url.compare(0, 3, "T1_") == 0) {
        ST_SDKMemoryFileInfo memory;
        memory.name = url;
        if (server)
            server->handleEvent(ServerEventType_MemoryFile, &memory);
        int ret = sendFile(connection, session, url, memory.block, memory.blockSize,
                           &TQPServerFileTransStateCallbackFun, server, handle);
        if (ret != 0) {
            replyDownload(connection, session, request, ret, 0, "");
            TQP_ERROR(logger(),
                      "TQPServerFileTransManager::sendFileOpen sendFile failed, nRet = %d, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      ret, connection, session);
            return ret;
        }
        Poco::MD5Engine engine;
        engine.update(memory.block, static_cast<std::size_t>(memory.blockSize));
        md5 = Poco::DigestEngine::digestToHex(engine.digest());
        size = memory.blockSize;
    } else {
        if (!isSafeRelativePath(url)) {
            replyDownload(connection, session, request, -1, 0, "");
            TQP_ERROR(logger(),
                      "TQPServerFileTransManager::sendFileOpen failed, bad parameter, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      connection, session);
            return -1;
        }
        std::string base;
        if (m_workingPath.empty())
            base = getWorkingPath();
        else if (url.find("snap/") != std::string::npos && !m_snapPath.empty())
            base = m_snapPath;
        else
            base = m_workingPath;
        std::string localPath = base + url;
        int ret = sendFile(connection, session, localPath, &TQPServerFileTransStateCallbackFun, server, handle);
        if (ret != 0) {
            replyDownload(connection, session, request, ret, 0, "");
            TQP_ERROR(logger(),
                      "TQPServerFileTransManager::sendFileOpen sendFile failed, nRet = %d, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      ret, connection, session);
            return ret;
        }
        try {
            ret = getFileTransInfo(handle, md5, size);
        } catch (const Poco::Exception& e) {
            TQP_ERROR(logger(),
                      "TQPServerFileTransManager::sendFileOpen getFileTransInfo Exception[%s] LocalFilePath = %s , "
                      "ConnectionHandle = %ld, SessionHandle = %ld",
                      e.displayText(), localPath, connection, session);
            replyDownload(connection, session, request, -1202, 0, "");
            stopFileTrans(handle);
            return -1202;
        }
        if (ret != 0) {
            replyDownload(connection, session, request, ret, 0, "");
            TQP_ERROR(logger(),
                      "TQPServerFileTransManager::sendFileOpen getFileTransInfo failed, nRet = %d, ConnectionHandle = "
                      "%ld, SessionHandle = %ld",
                      ret, connection, session);
            stopFileTrans(handle);
            return ret;
        }
    }
    int ret = replyDownload(connection, session, request, 0, size, md5);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::sendFileOpen sendResponseMessage failed, nRet = %d, ConnectionHandle = "
                  "%ld, SessionHandle = %ld",
                  ret, connection, session);
        stopFileTrans(handle);
        return ret;
    }
    ret = sendStart(handle, md5, size);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPServerFileTransManager::sendFileOpen sendStart failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, connection, session);
        stopFileTrans(handle);
        return ret;
    }
    return 0;
}

int TQPServerFileTransManager::handleFileTransState(long connection, long handle, TQPFileTransferState state,
                                                    long long transferred, TQPServerSDK* server)
{
    ST_SDKFileTransStateInfo info;
    info.connectionHandle = connection;
    info.fileTransHandle = handle;
    info.state = state;
    info.transferredBytes = transferred;
    TQPFileTransfer::TQPFileBufferMode mode = TQPFileTransfer::TQPFileBufferMode_File;
    std::string path;
    if (getFileTransInfo(handle, mode, path) == 0 && mode == TQPFileTransfer::TQPFileBufferMode_Memory)
        info.name = path;
    int ret = server ? server->handleEvent(ServerEventType_FileTrans, &info) : 0;
    if (state != TQPFileTransferState_Finished && state != TQPFileTransferState_Failed)
        return ret;
    long sessionConnection = 0;
    long session = 0;
    int found = getSessionHandle(handle, sessionConnection, session);
    stopFileTrans(handle);
    if (found != 0)
        return found;
    if (ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager()) {
        manager->delSession(sessionConnection, session);
        TQP_DEBUG(logger(),
                  "TQPClientFileTransManager::handleFileTransState delSession, ConnectionHandle = %ld, SessionHandle = %ld",
                  sessionConnection, session);
    }
    return ret;
}

void TQPServerFileTransManager::forceCloseBySession(long connection, long session)
{
    if (session == 0) {
        stopByConnection(connection);
        return;
    }
    long handle = 0;
    if (getFileTransHandle(connection, session, handle) == 0)
        stopFileTrans(handle);
}
