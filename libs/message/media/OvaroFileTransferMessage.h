#pragma once
// "upload_file", "download_file" and "file_notify": the description of a file
// transfer whose bytes follow as protocol file messages in the same session.

#include "OvaroMessage.h"

class OvaroUploadFileRequestMessage : public OvaroRequestMessage {
public:
    OvaroUploadFileRequestMessage();
    ~OvaroUploadFileRequestMessage() override;

    long long FileSize = -99999;
    std::string MD5;
    std::string URL; // the file's path in the server's store, not a URL
    OVARO_MESSAGE_BODY(OvaroUploadFileRequestMessage);
};

// The reply is its "Code" alone.
class OvaroUploadFileResponseMessage : public OvaroResponseMessage {
public:
    OvaroUploadFileResponseMessage();
    ~OvaroUploadFileResponseMessage() override;
};

class OvaroDownloadFileRequestMessage : public OvaroRequestMessage {
public:
    OvaroDownloadFileRequestMessage();
    ~OvaroDownloadFileRequestMessage() override;

    std::string URL;
    OVARO_MESSAGE_BODY(OvaroDownloadFileRequestMessage);
};

class OvaroDownloadFileResponseMessage : public OvaroResponseMessage {
public:
    OvaroDownloadFileResponseMessage();
    ~OvaroDownloadFileResponseMessage() override;

    long long FileSize = -99999;
    std::string MD5;
    OVARO_MESSAGE_BODY(OvaroDownloadFileResponseMessage);
};

// Posted inside a transfer's session just before its last chunk.
class OvaroFileNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroFileNotifyMessage();
    ~OvaroFileNotifyMessage() override;

    std::string MD5;
    OVARO_MESSAGE_BODY(OvaroFileNotifyMessage);
};

namespace ovaro::media {

// Whether a received file matches the digest its sender announced. Hex digits
// compare without regard to case: peers write MD5 in either case. An empty
// digest matches nothing.
bool sameFileDigest(const std::string& announced, const std::string& computed);

} // namespace ovaro::media
