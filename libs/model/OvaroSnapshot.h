#pragma once
// Face and image snapshots, their properties, and the rows and bundles of face
// snapshot searches.

#include "OvaroArchive.h"
#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One platform snapshot of the snapshot information query; the face snapshot
// messages own it.
struct OvaroSnapRetrieval;

class OvaroFaceSnap {
public:
    virtual ~OvaroFaceSnap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(std::string, feature_url);
    OVARO_FIELD(std::string, face_url);
    OVARO_FIELD(std::string, raw_url);
    OVARO_FIELD(int, face_quality);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(int, snap_image_type);
    OVARO_FIELD(std::string, position_xywh);
};

class OvaroImageSnap {
public:
    virtual ~OvaroImageSnap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(std::string, feature_url);
    OVARO_FIELD(std::string, snap_detail_image_url);
    OVARO_FIELD(std::string, snap_raw_image_url);
    OVARO_FIELD(int, image_quality);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(int, snap_image_type);
    OVARO_FIELD(std::string, position_xywh);
};

class OvaroImageSnapFilter {
public:
    virtual ~OvaroImageSnapFilter() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, uid);
    OVARO_FIELD(std::string, feature_url);
    OVARO_FIELD(std::string, snap_detail_image_url);
    OVARO_FIELD(std::string, snap_raw_image_url);
    OVARO_FIELD(int, image_quality);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(int, snap_image_type);
    OVARO_FIELD(std::string, position_xywh);
};

class OvaroFaceSnapProperty {
public:
    virtual ~OvaroFaceSnapProperty() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, face_id);
    OVARO_FIELD(int, property_id);
    OVARO_FIELD(std::string, value);
};

class OvaroImageSnapProperty {
public:
    virtual ~OvaroImageSnapProperty() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, image_snap_id);
    OVARO_FIELD(int, property_id);
    OVARO_FIELD(std::string, value);
};

class OvaroImageSnapCategoricalProperty {
public:
    virtual ~OvaroImageSnapCategoricalProperty() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, snap_id);
    OVARO_FIELD(int, type);
    OVARO_FIELD(int, archive_property);
    OVARO_FIELD(float, similarity);
    OVARO_FIELD(float, quality);
    OVARO_FIELD(float, confidence_level);
    OVARO_FIELD(int, face_width);
    OVARO_FIELD(int, face_height);
    OVARO_FIELD(float, pupil_distance);
    OVARO_FIELD(float, yaw);
    OVARO_FIELD(float, pitch);
    OVARO_FIELD(float, roll);
    OVARO_FIELD(float, temperature);
    OVARO_FIELD(int, support_temperature);
    OVARO_FIELD(int, overed);
    OVARO_FIELD(int, mask_state);
    OVARO_FIELD(int, filter_reason);
};

// One face snapshot as search results and pushed snapshot and compare
// notifications report it.
struct OvaroSnapFaceSource {
    std::string server_uid;        // "ServerUID"
    std::string face_url;          // "FaceURL"
    std::string raw_url;           // "RawURL"
    std::string uid;               // "UID", the snapshot
    int device_type = ovaro::kUnset;
    std::string time;
    int show_stranger = 0;
    int snap_compare_id = ovaro::kUnset;
    int snap_compare_type = 1;
    int attendance_show_type = 1;
    int alarm_message_id = ovaro::kUnset;
    int support = 0;               // "TemperatureInfo"."Support"
    double temperature = 0.0;      // "TemperatureInfo"."Temperature"
    int overed = 0;                // "TemperatureInfo"."Overed"
    bool show_alarm = false;       // "ShowAlarm"
    std::string temperature_range; // not used by the snapshot messages
    std::string register_url;      // "RegisterURL"
};

// One face found by a face snapshot search: the snapshot, the archive it
// matched and the match figures.
struct OvaroSearchSnapFaceInfo {
    float age = 0.0f;
    int unused_1 = 0;
    int gender = ovaro::kUnset;
    int unused_2 = 0;
    int glasses = ovaro::kUnset;
    int unused_3 = 0;
    int mask_state = ovaro::kUnset;
    OvaroSnapFaceSource source;
    OvaroArchive archive;
    float scores = 0.0f;
    int expired = ovaro::kUnset;
};

// Query criteria below are filled by nothing in the client; the members keep
// only their shape.
struct OvaroFaceSnapRequest {
    std::string text_1;
    std::string text_2;
    int number_1 = ovaro::kUnset;
    std::int64_t wide_1 = 0;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    int number_5 = ovaro::kUnset;
    std::int64_t wide_2 = 0;
    std::int64_t wide_3 = 0;
    int code_1 = 0;
    int number_6 = ovaro::kUnset;
    int code_2 = 0;
    int number_7 = ovaro::kUnset;
    int code_3 = 0;
    int number_8 = ovaro::kUnset;
    int code_4 = 0;
    std::vector<std::string> texts;
    int code_5 = 0;
    int number_9 = 50;
    int number_10 = ovaro::kUnset;
    int number_11 = ovaro::kUnset;
};

struct OvaroSearchSnapFaceRequest {
    std::vector<std::string> texts;
    int number_1 = ovaro::kUnset;
    std::string text_1;
    std::string text_2;
    float decimal_1 = static_cast<float>(ovaro::kUnset);
    float decimal_2 = static_cast<float>(ovaro::kUnset);
    std::vector<int> numbers;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    std::int64_t wide = 0;
    int number_4 = ovaro::kUnset;
};

struct OvaroGetSnapInfoRequest {
    std::vector<std::string> texts;
    std::vector<int> numbers_1;
    std::string text_1;
    std::string text_2;
    std::string text_3;
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    std::vector<int> numbers_2;
    int number_5 = ovaro::kUnset;
    int number_6 = ovaro::kUnset;
    int number_7 = ovaro::kUnset;
    int number_8 = ovaro::kUnset;
    int number_9 = ovaro::kUnset;
    std::string text_4;
    std::vector<int> numbers_3;
};

// Search results held by value.
struct OvaroFaceSnapResponse {
    void add(OvaroSearchSnapFaceInfo& face) { face_list.push_back(face); }

    std::vector<OvaroSearchSnapFaceInfo> face_list;
};

// A paged face search result written into the caller's vector.
class OvaroSearchSnapFaceResponse : public OvaroDmPage {
public:
    explicit OvaroSearchSnapFaceResponse(std::vector<OvaroSearchSnapFaceInfo>* list) : face_list(list) {}

    // Appends a copy; nothing while unbound.
    void add(const OvaroSearchSnapFaceInfo& face);
    // Replaces the bound contents; nothing while unbound.
    void add(const std::vector<OvaroSearchSnapFaceInfo>& faces);

    std::vector<OvaroSearchSnapFaceInfo>* face_list;
};

// A paged snapshot information result written into the caller's vector.
class OvaroGetSnapInfoResponse : public OvaroDmPage {
public:
    explicit OvaroGetSnapInfoResponse(std::vector<OvaroSnapRetrieval>& list) : snap_list(&list) {}

    std::vector<OvaroSnapRetrieval>* snap_list;
};
