#include "OvaroFileTransferMessage.h"
#include "MediaMessageFields.h"

#include <Poco/String.h>

using namespace ovaro::msg;

OvaroUploadFileRequestMessage::OvaroUploadFileRequestMessage()
{
    m_strCmd = "upload_file";
}

OvaroUploadFileRequestMessage::~OvaroUploadFileRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroUploadFileRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("FileSize", FileSize, Req),
        MEDIA_KEY("MD5", MD5, Req),
        MEDIA_KEY("URL", URL, Req)))

OvaroUploadFileResponseMessage::OvaroUploadFileResponseMessage()
{
    m_strCmd = "upload_file";
}

OvaroUploadFileResponseMessage::~OvaroUploadFileResponseMessage() = default;

OvaroDownloadFileRequestMessage::OvaroDownloadFileRequestMessage()
{
    m_strCmd = "download_file";
}

OvaroDownloadFileRequestMessage::~OvaroDownloadFileRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroDownloadFileRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req, MEDIA_KEY("URL", URL, Req)))

OvaroDownloadFileResponseMessage::OvaroDownloadFileResponseMessage()
{
    m_strCmd = "download_file";
}

OvaroDownloadFileResponseMessage::~OvaroDownloadFileResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroDownloadFileResponseMessage, OvaroResponseMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("FileSize", FileSize, Req),
        MEDIA_KEY("MD5", MD5, Req)))

OvaroFileNotifyMessage::OvaroFileNotifyMessage()
{
    m_strCmd = "file_notify";
}

OvaroFileNotifyMessage::~OvaroFileNotifyMessage() = default;

OVARO_DEFINE_BODY(OvaroFileNotifyMessage, OvaroNotifyMessage,
    MEDIA_ATOMIC_DATA(Req, MEDIA_KEY("MD5", MD5, Req)))

namespace ovaro::media {

bool sameFileDigest(const std::string& announced, const std::string& computed)
{
    return !announced.empty() && Poco::icompare(announced, computed) == 0;
}

} // namespace ovaro::media
