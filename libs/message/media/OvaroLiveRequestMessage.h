#pragma once
// "live": start and stop of a channel's live stream inside the stream's own
// session. The playback request (OvaroPlayBackMessage.h) extends the request
// through parseChild()/toChildJson().

#include "OvaroMessage.h"

class OvaroLiveRequestMessage : public OvaroRequestMessage {
public:
    OvaroLiveRequestMessage();
    ~OvaroLiveRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
    // Reads the keys of a derived request once the nine live keys are stored.
    virtual int parseChild(Poco::SharedPtr<Poco::JSON::Object> data);
    // Appends the keys of a derived request behind the nine live keys.
    virtual void toChildJson(Poco::JSON::Object& data);

    int Action = -99999;
    int Type = -99999;
    std::string CMUID;
    std::string ChannelUID;
    int StreamID = -99999;
    int StreamFormat = -99999;
    int ESStreamType = -99999;
    int HandleId = -99999;
    long long WinId = -99999;
};

class OvaroLiveResponseMessage : public OvaroResponseMessage {
public:
    OvaroLiveResponseMessage();
    ~OvaroLiveResponseMessage() override;

    std::string IP;
    int Port = -99999;
    OVARO_MESSAGE_BODY(OvaroLiveResponseMessage);
};
