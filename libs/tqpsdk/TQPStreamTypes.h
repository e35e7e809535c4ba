#pragma once
// The stream kinds, the speaker record and the callback types of the SDK's
// stream functions, apart from the stream classes.
#include "ST_SDKAVFrameInfo.h"
#include "TQPSocketInterface.h"

#include <cstdint>
#include <string>

enum TQPStreamType : int
{
    TQPStreamType_Live = 0,
    TQPStreamType_PlayBack = 1,
    TQPStreamType_VoiceBroadcast = 2,
};

// One target speaker of a voice broadcast.
struct TQPSpeakDeviceInfo
{
    std::string strChannelUID;
    int16_t nAudioWorkMode = 0;
};

// Frame records and their bytes belong to the SDK and are valid only while
// the callback runs; results are ignored.
using TQPFrameCallback = int (*)(long streamHandle, ST_SDKAVFrameInfo* frame, void* userData);
using TQPStreamEventCallback = int (*)(long streamHandle, TQPSocketEventType event, void* userData);
