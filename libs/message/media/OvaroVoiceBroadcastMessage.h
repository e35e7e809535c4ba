#pragma once
// "voice_broadcast": start ("Action" 4) and stop ("Action" 5) of a voice
// broadcast to a set of speaker channels, and the state of each channel in
// the reply.

#include "OvaroMessage.h"

#include <cstdint>
#include <string>
#include <vector>

// One speaker channel of a broadcast. The request writes the work model, the
// reply carries the status.
struct ST_MSG1VoiceBroadcast
{
    std::string ChannelUID;
    int16_t AudioWorkModel = static_cast<int16_t>(-99999);
    int32_t ChannelStatus = -99999;
};

class OvaroVoiceBroadcastRequestMessage : public OvaroRequestMessage {
public:
    OvaroVoiceBroadcastRequestMessage();
    ~OvaroVoiceBroadcastRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    // The unset value cut to 16 bits.
    uint16_t Action = static_cast<uint16_t>(-99999);
    int32_t Rank = -99999;
    int32_t AudioEncodeType = -99999;
    std::vector<ST_MSG1VoiceBroadcast> VoiceBroadcastList;
};

class OvaroVoiceBroadcastResponseMessage : public OvaroResponseMessage {
public:
    OvaroVoiceBroadcastResponseMessage();
    ~OvaroVoiceBroadcastResponseMessage() override;
    // "Data" is required, its "VoiceBroadcastList" optional; each entry needs
    // "ChannelUID" and "ChannelStatus".
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    std::vector<ST_MSG1VoiceBroadcast> VoiceBroadcastList;
};
