#pragma once
#include "ITQPFileTransManager.h"

#include <string>

class OvaroDownloadFileRequestMessage;
class OvaroMessage;
class OvaroUploadFileRequestMessage;
class TQPMessage;
class TQPServerSDK;

// The file transfers of a unit that serves files: answers "upload_file" and
// "download_file" requests, picks the local file below the configured base
// folder, runs the transfer and tells the server application of every state
// change. A requested name that would leave the base folder is refused.
class TQPServerFileTransManager : public ITQPFileTransManager
{
public:
    static TQPServerFileTransManager* getInstance();
    ~TQPServerFileTransManager() override = default;

    // Base folders, used by plain concatenation: give them with a trailing
    // separator.
    int setLocalPath(std::string path);
    int setSnapPath(std::string path);
    static std::string getWorkingPath();

    // Whether a requested name stays inside the folder it is joined to: not
    // empty, relative, no backslash, no ".." component.
    static bool isSafeRelativePath(const std::string& name);

    int recvFileOpen(long connection, long session, TQPServerSDK* server, const TQPMessage& request,
                     OvaroUploadFileRequestMessage& upload, long& handle);
    int sendFileOpen(long connection, long session, TQPServerSDK* server, const TQPMessage& request,
                     OvaroDownloadFileRequestMessage& download);
    static int sendResponseMessage(long connection, long session, const TQPMessage& request, OvaroMessage* reply);
    int handleFileTransState(long connection, long handle, TQPFileTransferState state, long long transferred,
                             TQPServerSDK* server);

    void recvFileClose(long handle) { stopFileTrans(handle); }
    void forceClose(long handle) { stopFileTrans(handle); }
    void forceCloseBySession(long connection, long session);
    int handleRecvFileData(long connection, long session) { return awakenFileRecv(connection, session); }
    int handlePost(long connection, long session, const TQPMessage& post)
    {
        return handleFilePost(connection, session, post);
    }

private:
    TQPServerFileTransManager() = default;
    int replyDownload(long connection, long session, const TQPMessage& request, int code, long long size,
                      const std::string& md5);

    std::string m_workingPath;
    std::string m_snapPath;
};

int TQPServerFileTransStateCallbackFun(long connection, long handle, TQPFileTransferState state, long long transferred,
                                       void* userData);
