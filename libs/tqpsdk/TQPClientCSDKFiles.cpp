// The file functions of the flat face.
#include "TQPClientCSDK.h"

#include "TQPClientAPI.h"

int TQP_CSDK_UploadFileOpen(long connection, const std::string& localFilePath, const std::string& remoteFilePath,
                            TQPFileTransStateCallback callback, void* userData, long& transferHandle)
{
    return TQP_uploadFileOpen(connection, localFilePath, remoteFilePath, callback, userData, transferHandle);
}

void TQP_CSDK_UploadFileClose(long transferHandle)
{
    TQP_uploadFileClose(transferHandle);
}

int TQP_CSDK_DownloadFileOpen(long connection, const char* localFilePath, const char* remoteFilePath,
                              TQPFileTransStateCallback callback, void* userData, long* transferHandle,
                              long long* fileSize)
{
    if (!localFilePath || !remoteFilePath || !transferHandle || !fileSize)
        return -1;
    return TQP_downloadFileOpen(connection, std::string(localFilePath), std::string(remoteFilePath), callback, userData,
                                *transferHandle, *fileSize);
}

void TQP_CSDK_DownloadFileClose(long transferHandle)
{
    TQP_downloadFileClose(transferHandle);
}
