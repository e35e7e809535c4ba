#include "OvaroPTZTourMessage.h"
#include "MediaMessageFields.h"

#include <utility>

using namespace ovaro::msg;
using ovaro::media::keys;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(tourPointSchema, ST_TourPoint,
    MEDIA_KEY("PresetID", PresetID, Req),
    MEDIA_KEY("PresetName", PresetName, Req),
    MEDIA_KEY("WaitTime", WaitTime, Req),
    MEDIA_KEY("Speed", Speed, Req))

// Looked up name first, written id first. A tour with a refused stop is not kept.
OVARO_DEFINE_RECORD_SCHEMA(tourSchema, OvaroTour,
    MEDIA_KEY("TourName", TourName, Req, 2),
    MEDIA_KEY("TourID", TourID, Req, 1),
    OVARO_RECORDS("TourPointList", TourPointList, tourPointSchema(), Req, 3))

OVARO_DEFINE_RECORD_SCHEMA(tourParamSchema, ST_TourParam,
    MEDIA_KEY("TourID", TourID, Req),
    MEDIA_KEY("TourName", TourName, Req))

} // namespace

OvaroAddPTZTourRequestMessage::OvaroAddPTZTourRequestMessage()
{
    m_strCmd = "add_ptz_tour";
}

OvaroAddPTZTourRequestMessage::~OvaroAddPTZTourRequestMessage() = default;

void OvaroAddPTZTourRequestMessage::addTourPoint(int presetId, std::string presetName, int waitTime, int speed)
{
    TourPointList.push_back(ST_TourPoint{presetId, std::move(presetName), waitTime, speed});
}

void OvaroAddPTZTourRequestMessage::addTourPoint(ST_TourPoint& point)
{
    TourPointList.push_back(point);
}

// The scalars are checked before any is stored; the stops then follow one by one.
OVARO_DEFINE_BODY(OvaroAddPTZTourRequestMessage, OvaroRequestMessage,
    MEDIA_CHECKED_DATA(Req, keys({"ChannelUID", "CMUID", "PtzID", "TourName", "TourID", "DMID"}),
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("TourName", TourName, Req),
        MEDIA_KEY("TourID", TourID, Req),
        MEDIA_KEY("DMID", DMID, Req),
        OVARO_RECORDS("TourPointList", TourPointList, tourPointSchema(), Req)))

OvaroAddPTZTourResponseMessage::OvaroAddPTZTourResponseMessage()
{
    m_strCmd = "add_ptz_tour";
}

OvaroAddPTZTourResponseMessage::~OvaroAddPTZTourResponseMessage() = default;

OvaroGetPTZTourRequestMessage::OvaroGetPTZTourRequestMessage()
{
    m_strCmd = "get_ptz_tour";
}

OvaroGetPTZTourRequestMessage::~OvaroGetPTZTourRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetPTZTourRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("DMID", DMID, Req)))

OvaroGetPTZTourResponseMessage::OvaroGetPTZTourResponseMessage()
{
    m_strCmd = "get_ptz_tour";
}

OvaroGetPTZTourResponseMessage::~OvaroGetPTZTourResponseMessage() = default;

void OvaroGetPTZTourResponseMessage::addOvaroTour(std::string tourName, int tourId, std::vector<ST_TourPoint>& points)
{
    TourList.push_back(OvaroTour{std::move(tourName), tourId, points});
}

void OvaroGetPTZTourResponseMessage::addOvaroTour(OvaroTour& tour)
{
    TourList.push_back(tour);
}

OVARO_DEFINE_BODY(OvaroGetPTZTourResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req, OVARO_RECORDS("TourList", TourList, tourSchema(), Req)))

OvaroDelPTZTourRequestMessage::OvaroDelPTZTourRequestMessage()
{
    m_strCmd = "del_ptz_tour";
}

OvaroDelPTZTourRequestMessage::~OvaroDelPTZTourRequestMessage() = default;

void OvaroDelPTZTourRequestMessage::add(int tourId, std::string tourName)
{
    TourList.push_back(ST_TourParam{tourId, std::move(tourName)});
}

void OvaroDelPTZTourRequestMessage::add(ST_TourParam& tour)
{
    TourList.push_back(tour);
}

OVARO_DEFINE_BODY(OvaroDelPTZTourRequestMessage, OvaroRequestMessage,
    MEDIA_CHECKED_DATA(Req, keys({"ChannelUID", "CMUID", "PtzID", "DMID"}),
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("DMID", DMID, Req),
        OVARO_RECORDS("TourList", TourList, tourParamSchema(), Req)))

OvaroDelPTZTourResponseMessage::OvaroDelPTZTourResponseMessage()
{
    m_strCmd = "del_ptz_tour";
}

OvaroDelPTZTourResponseMessage::~OvaroDelPTZTourResponseMessage() = default;
