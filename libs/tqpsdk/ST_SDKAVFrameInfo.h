#pragma once
#include <cstdint>

// One media frame as the SDK hands it to frame callbacks and takes it for
// sending. The data stays the caller's (or the transport's) and is valid only
// for the call it comes with.
struct ST_SDKAVFrameInfo
{
    int nStreamFormat = 0;
    int nESStreamType = 0;
    int nEncodeType = 0;
    int nChannelID = 0;
    int nSequenceID = 0;
    int nFrameType = 0;
    int64_t nTimeStamp = 0;
    int nFrameRate = 0;
    // 1024 on every frame the SDK delivers.
    int nBitRate = 0;
    int nVideoWidth = 0;
    int nVideoHeight = 0;
    int nStreamID = 0;
    char* pszData = nullptr;
    uint32_t nLength = 0;
    char szDeviceID[33] = {};  // NUL-terminated, at most 32 characters
};
