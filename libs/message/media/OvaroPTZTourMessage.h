#pragma once
// "add_ptz_tour", "get_ptz_tour", "del_ptz_tour": the tours of a PTZ channel.
// A changed tour is sent as a delete of the old one and an add of the new one.

#include "OvaroMessage.h"
#include "OvaroPTZRecords.h"

#include <vector>

class OvaroAddPTZTourRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddPTZTourRequestMessage();
    ~OvaroAddPTZTourRequestMessage() override;

    void addTourPoint(int presetId, std::string presetName, int waitTime, int speed);
    void addTourPoint(ST_TourPoint& point);

    int DMID = -99999;
    std::string ChannelUID;
    std::string CMUID;
    int PtzID = -99999;
    std::string TourName;
    int TourID = -99999;
    std::vector<ST_TourPoint> TourPointList;
    OVARO_MESSAGE_BODY(OvaroAddPTZTourRequestMessage);
};

// The reply is its "Code" alone.
class OvaroAddPTZTourResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddPTZTourResponseMessage();
    ~OvaroAddPTZTourResponseMessage() override;
};

class OvaroGetPTZTourRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetPTZTourRequestMessage();
    ~OvaroGetPTZTourRequestMessage() override;

    std::string ChannelUID;
    std::string CMUID;
    int PtzID = -99999;
    int DMID = -99999;
    OVARO_MESSAGE_BODY(OvaroGetPTZTourRequestMessage);
};

class OvaroGetPTZTourResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetPTZTourResponseMessage();
    ~OvaroGetPTZTourResponseMessage() override;

    void addOvaroTour(std::string tourName, int tourId, std::vector<ST_TourPoint>& points);
    void addOvaroTour(OvaroTour& tour);

    std::vector<OvaroTour> TourList;
    OVARO_MESSAGE_BODY(OvaroGetPTZTourResponseMessage);
};

class OvaroDelPTZTourRequestMessage : public OvaroRequestMessage {
public:
    OvaroDelPTZTourRequestMessage();
    ~OvaroDelPTZTourRequestMessage() override;

    void add(int tourId, std::string tourName);
    void add(ST_TourParam& tour);

    std::string ChannelUID;
    std::string CMUID;
    int PtzID = -99999;
    int DMID = -99999;
    std::vector<ST_TourParam> TourList;
    OVARO_MESSAGE_BODY(OvaroDelPTZTourRequestMessage);
};

// The reply is its "Code" alone.
class OvaroDelPTZTourResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelPTZTourResponseMessage();
    ~OvaroDelPTZTourResponseMessage() override;
};
