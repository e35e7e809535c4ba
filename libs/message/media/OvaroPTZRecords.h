#pragma once
// The PTZ records that the PTZ messages carry and that the PTZ pages keep in
// their own lists, and the action codes of "ptz_ctrl".
//
// Plain copyable values whose members bear the names of their JSON keys.

#include <string>
#include <vector>

// The actions of "ptz_ctrl". A motion started by a code runs until its stop
// code (the next one) is sent.
enum ENUM_OVARO_PTZ_CMD_TYPE {
    OVARO_PTZ_CMD_IRIS_PLUS = 0,
    OVARO_PTZ_CMD_IRIS_PLUS_STOP = 1,
    OVARO_PTZ_CMD_IRIS_REDUCE = 2,
    OVARO_PTZ_CMD_IRIS_REDUCE_STOP = 3,
    OVARO_PTZ_CMD_FOCUS_NEAR = 4,
    OVARO_PTZ_CMD_FOCUS_NEAR_STOP = 5,
    OVARO_PTZ_CMD_FOCUS_FAR = 6,
    OVARO_PTZ_CMD_FOCUS_FAR_STOP = 7,
    OVARO_PTZ_CMD_ZOOM_IN = 9,
    OVARO_PTZ_CMD_ZOOM_IN_STOP = 10,
    OVARO_PTZ_CMD_ZOOM_OUT = 11,
    OVARO_PTZ_CMD_ZOOM_OUT_STOP = 12,
    OVARO_PTZ_CMD_UP = 14,
    OVARO_PTZ_CMD_UP_STOP = 15,
    OVARO_PTZ_CMD_DOWN = 16,
    OVARO_PTZ_CMD_DOWN_STOP = 17,
    OVARO_PTZ_CMD_LEFT = 18,
    OVARO_PTZ_CMD_LEFT_STOP = 19,
    OVARO_PTZ_CMD_RIGHT = 20,
    OVARO_PTZ_CMD_RIGHT_STOP = 21,
    OVARO_PTZ_CMD_UP_LEFT = 22,
    OVARO_PTZ_CMD_UP_LEFT_STOP = 23,
    OVARO_PTZ_CMD_UP_RIGHT = 24,
    OVARO_PTZ_CMD_UP_RIGHT_STOP = 25,
    OVARO_PTZ_CMD_DOWN_LEFT = 26,
    OVARO_PTZ_CMD_DOWN_LEFT_STOP = 27,
    OVARO_PTZ_CMD_DOWN_RIGHT = 28,
    OVARO_PTZ_CMD_DOWN_RIGHT_STOP = 29,
    OVARO_PTZ_CMD_PRESET_GOTO = 33,
    OVARO_PTZ_CMD_SCAN_RUN = 37,
    OVARO_PTZ_CMD_SCAN_START = 38,
    OVARO_PTZ_CMD_SCAN_END = 39,
    OVARO_PTZ_CMD_SCAN_DELETE = 40,
    OVARO_PTZ_CMD_TOUR_START = 44,
    OVARO_PTZ_CMD_TOUR_STOP = 45,
    OVARO_PTZ_CMD_KEEPER_SET = 47,
    OVARO_PTZ_CMD_KEEPER_SWITCH = 48,
    OVARO_PTZ_CMD_LIGHT_ON = 53,
    OVARO_PTZ_CMD_LIGHT_OFF = 54,
    OVARO_PTZ_CMD_WIPER_ON = 55,
    OVARO_PTZ_CMD_WIPER_OFF = 56,
    OVARO_PTZ_CMD_FOCUS = 57,
    OVARO_PTZ_CMD_FOCUS_STOP = 58,
    OVARO_PTZ_CMD_3D_POSITION = 59,
    OVARO_PTZ_CMD_NORTH = 60,
    OVARO_PTZ_CMD_BOWSCAN_RUN = 61,
    OVARO_PTZ_CMD_PAUSE = 62,
    OVARO_PTZ_CMD_RESUME = 63,
    OVARO_PTZ_CMD_TRACK_START_RECORD = 70,
    OVARO_PTZ_CMD_TRACK_END_RECORD = 71,
    OVARO_PTZ_CMD_TRACK_RUN = 72,
    OVARO_PTZ_CMD_TRACK_DELETE = 73,
};

// One preset of a PTZ channel.
struct PTZPreset {
    int PtzID = -99999;
    int PresetID = -99999;
    std::string PresetName;
};

// One stop of a tour.
struct ST_TourPoint {
    int PresetID = -99999;
    std::string PresetName;
    int WaitTime = -99999;
    int Speed = -99999;
};

// A tour: the presets that the camera visits in turn.
struct OvaroTour {
    std::string TourName;
    int TourID = -99999;
    std::vector<ST_TourPoint> TourPointList;
};

// The tour that a delete request names.
struct ST_TourParam {
    int TourID = -99999;
    std::string TourName;
};

// A bow scan; unlike the other records it starts at zeros.
struct OvaroPtzBowScan {
    int BowScanID = 0;
    std::string BowScanName;
    int BowScanSpeed = 0;
    int BowScanWaitTime = 0;
    int BowScanAngle = 0;
};

// "BowScanOpt" of the add request: recording a bow scan takes a start and a stop.
enum OvaroPtzBowScanOpt {
    OVARO_PTZ_BOWSCAN_OPT_START = 0,
    OVARO_PTZ_BOWSCAN_OPT_STOP = 1,
};
