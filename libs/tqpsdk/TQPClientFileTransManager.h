#pragma once
#include "ITQPFileTransManager.h"
#include "TQPFileTransferTypes.h"

#include <functional>
#include <string>

class OvaroRequestMessage;
class OvaroResponseMessage;
class TQPMessage;

// The client side of file transfers: each upload or download gets a session
// of its own on a logged-in connection, is agreed with the server through
// one "upload_file" or "download_file" request and its reply, and then runs
// as a transfer task of the base's table. The SDK core owns the one
// instance and feeds it file arrivals, posts and lost connections.
class TQPClientFileTransManager : public ITQPFileTransManager
{
public:
    // Steps of the reply wait: the first sleep, and the step beyond which
    // it stops growing.
    static constexpr int FIRST_WAIT_STEP_MS = 2;
    static constexpr int MAX_GROWING_STEP_MS = 499;
    static constexpr int UPLOAD_REPLY_MS = 5000;
    static constexpr int DOWNLOAD_REPLY_MS = 8000;

    TQPClientFileTransManager() = default;
    ~TQPClientFileTransManager() override = default;

    int uploadFileOpen(long connection, const std::string& localPath, const std::string& remotePath,
                       TQPFileTransStateCallback callback, void* userData, long& handle);
    int downloadFileOpen(long connection, const std::string& localPath, const std::string& remotePath,
                         TQPFileTransStateCallback callback, void* userData, long& handle, long long& fileSize);
    int downloadFileOpen(long connection, const char* buffer, long long bufferLength, const std::string& remotePath,
                         TQPFileTransStateCallback callback, void* userData, long& handle, long long& fileSize);
    int downloadFileOpen(long connection, const std::string& localName, const std::string& remotePath,
                         TransInfoCallbackFun sink, TQPFileTransStateCallback callback, void* userData, long& handle,
                         long long& fileSize);
    void uploadFileClose(long handle);
    void downloadFileClose(long handle);

    void forceCloseBySession(long connection, long session);
    int handleRecvFile(long connection, long session);
    // -3: no transfer of this session takes the post.
    int handlePost(long connection, long session, const TQPMessage& post);

    int uploadFileStartCommand(long connection, long session, const std::string& localPath,
                               const std::string& remotePath, std::string& md5, long long& fileSize);
    int downloadFileStartCommand(long connection, long session, const std::string& remotePath, std::string& md5,
                                 long long& fileSize);
    int sendFileRequest(long connection, long session, unsigned cseq, int sessionCtrlType, const std::string& text);
    int recvFileResponse(long connection, long session, unsigned cseq, std::string& reply, int timeoutMs);

    // A path naming a folder (last character "/" or "\") names no file.
    static bool endsWithSeparator(const std::string& path);

private:
    // Starts a registered download once the server has agreed; sets quiet
    // when it has logged its own failure (or none is to be logged).
    using DownloadStart = std::function<int(long handle, const std::string& md5, long long fileSize, bool& quiet)>;
    int openSession(const char* name, long connection, long& session, bool namedConnection);
    int openDownload(const char* name, long connection, const std::string& remotePath, long& handle,
                     long long& fileSize, const std::function<int(long session, long& handle)>& registerTask,
                     const DownloadStart& start);
    int exchangeStartCommand(const char* name, long connection, long session, OvaroRequestMessage& request,
                             OvaroResponseMessage& reply, int replyMs, const char* codeName);
    void closeTransfer(long handle, const char* operation);
    // Undoes an open that failed after the session was made.
    void abandon(long connection, long session, long handle);
};
