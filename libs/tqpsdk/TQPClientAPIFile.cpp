#include "TQPClientAPI.h"

#include "TQPClientFileTransManager.h"
#include "TQPClientSDKImpl.h"

namespace {

TQPClientFileTransManager* files()
{
    return TQPClientSDKImpl::getInstance()->getFileTransManager();
}

} // namespace

int TQP_uploadFileOpen(long loginHandle, const std::string& localFilePath, const std::string& remoteFilePath,
                       TQPFileTransStateCallback callback, void* userData, long& transferHandle)
{
    TQPClientFileTransManager* manager = files();
    if (!manager)
        return -4;
    return manager->uploadFileOpen(loginHandle, localFilePath, remoteFilePath, callback, userData, transferHandle);
}

void TQP_uploadFileClose(long transferHandle)
{
    if (TQPClientFileTransManager* manager = files())
        manager->uploadFileClose(transferHandle);
}

int TQP_downloadFileOpen(long loginHandle, const std::string& localFilePath, const std::string& remoteFileUrl,
                         TQPFileTransStateCallback callback, void* userData, long& transferHandle, long long& fileSize)
{
    TQPClientFileTransManager* manager = files();
    if (!manager)
        return -4;
    return manager->downloadFileOpen(loginHandle, localFilePath, remoteFileUrl, callback, userData, transferHandle,
                                     fileSize);
}

int TQP_downloadFileOpen(long loginHandle, const char* memory, long long memorySize, const std::string& remoteFileUrl,
                         TQPFileTransStateCallback callback, void* userData, long& transferHandle, long long& fileSize)
{
    TQPClientFileTransManager* manager = files();
    if (!manager)
        return -4;
    return manager->downloadFileOpen(loginHandle, memory, memorySize, remoteFileUrl, callback, userData,
                                     transferHandle, fileSize);
}

int TQP_downloadFileOpen(long loginHandle, const std::string& localFilePath, const std::string& remoteFileUrl,
                         TransInfoCallbackFun sink, TQPFileTransStateCallback callback, void* userData,
                         long& transferHandle, long long& fileSize)
{
    TQPClientFileTransManager* manager = files();
    if (!manager)
        return -4;
    return manager->downloadFileOpen(loginHandle, localFilePath, remoteFileUrl, sink, callback, userData,
                                     transferHandle, fileSize);
}

void TQP_downloadFileClose(long transferHandle)
{
    if (TQPClientFileTransManager* manager = files())
        manager->downloadFileClose(transferHandle);
}
