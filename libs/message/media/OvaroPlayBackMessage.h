#pragma once
// "playback": start, steering and stop of the playing or fetching of a
// channel's recording. The request is the live request with five more keys.

#include "OvaroLiveRequestMessage.h"

class OvaroPlayBackRequestMessage : public OvaroLiveRequestMessage {
public:
    OvaroPlayBackRequestMessage();
    ~OvaroPlayBackRequestMessage() override;
    int parseChild(Poco::SharedPtr<Poco::JSON::Object> data) override;
    void toChildJson(Poco::JSON::Object& data) override;

    int Mode = -99999;
    std::string PlayRecTime;
    std::string BeginTime;
    std::string EndTime;
    int Speed = -99999;
};

class OvaroPlayBackResponseMessage : public OvaroLiveResponseMessage {
public:
    OvaroPlayBackResponseMessage();
    ~OvaroPlayBackResponseMessage() override;
};
