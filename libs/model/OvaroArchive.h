#pragma once
// Person archives (or plates of a licence-plate library), the libraries that
// hold them, the archive type dictionary and the rest of the archive domain.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The access-control part of a person archive; the archive messages own it.
struct OvaroArchiveAccessInfo;

class OvaroArchive {
public:
    virtual ~OvaroArchive() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(std::string, name);
    OVARO_FIELD(int, gender); // 1 male, 2 female
    OVARO_FIELD(std::string, birthday);
    OVARO_FIELD(std::string, province);
    OVARO_FIELD(std::string, city);
    OVARO_FIELD(std::string, address);
    OVARO_FIELD(int, certificate_type);
    OVARO_FIELD(std::string, certificate_no);
    OVARO_FIELD(std::string, contact);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(int, archive_type_code);
    OVARO_FIELD(int, dao_state);
    OVARO_FIELD(std::string, valid_time_begin);
    OVARO_FIELD(std::string, valid_time_end);
    OVARO_FIELD(int, guardian);
    OVARO_FIELD(std::string, mail);
    OVARO_FIELD(std::string, phone_number);
    OVARO_FIELD(std::string, student_iin);
    OVARO_FIELD(std::string, parent_name_1);
    OVARO_FIELD(std::string, parent_inn_1);
    OVARO_FIELD(std::string, parent_phone_number_1);
    OVARO_FIELD(std::string, parent_name_2);
    OVARO_FIELD(std::string, parent_inn_2);
    OVARO_FIELD(std::string, parent_phone_number_2);
    // Arrives enciphered with the credential cipher; kept as it arrives.
    OVARO_FIELD(std::string, OutGuardian);
};

class OvaroArchiveGroup {
public:
    virtual ~OvaroArchiveGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, group_name);
    OVARO_FIELD(std::string, note);
    OVARO_FIELD(int, parent_id);
    OVARO_FIELD(std::string, code);
    OVARO_FIELD(int, archive_group_type); // 2 is a licence-plate library
    OVARO_RFIELD(std::vector<int>, group_have_capabality);
    OVARO_FIELD(int, archive_group_privilege); // four bits; 8 to 15 may query
};

class OvaroArchiveType {
public:
    virtual ~OvaroArchiveType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, type_name);
    OVARO_FIELD(int, type_code);
};

class OvaroArchiveImage {
public:
    virtual ~OvaroArchiveImage() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(std::string, archive_image_url);
    OVARO_FIELD(int, is_valid);
};

class OvaroArchivePropertyType {
public:
    virtual ~OvaroArchivePropertyType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, code);
    OVARO_FIELD(std::string, name);
};

class OvaroArchiveGroupCapability {
public:
    virtual ~OvaroArchiveGroupCapability() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, capability_code);
};

class OvaroArchiveGroupCapabalityMap {
public:
    virtual ~OvaroArchiveGroupCapabalityMap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(int, group_capabality_id);
};

class OvaroArchiveGroupConfig {
public:
    virtual ~OvaroArchiveGroupConfig() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(int, retain_time);
    OVARO_FIELD(int, pic_show_type);
    OVARO_FIELD(int, name_rules);
    OVARO_FIELD(int, update_time_type);
    OVARO_FIELD(int, update_range);
    OVARO_FIELD(int, update_enable);
    OVARO_CFIELD(std::string, update_time);
};

class OvaroArchiveGroupState {
public:
    virtual ~OvaroArchiveGroupState() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(int, archive_group_state);
};

// Query criteria of an archive list; nothing in the client fills them, so the
// members keep only their shape.
struct OvaroArchiveListRequest {
    std::vector<int> numbers;
    std::string text_1;
    std::string text_2;
    int number_1 = ovaro::kUnset;
    int number_2 = ovaro::kUnset;
    std::string text_3;
    std::string text_4;
    int number_3 = ovaro::kUnset;
    int number_4 = ovaro::kUnset;
    bool flag = false;
    int number_5 = ovaro::kUnset;
    int number_6 = ovaro::kUnset;
    std::string text_5;
    int number_7 = ovaro::kUnset;
    int number_8 = ovaro::kUnset;
    std::int64_t wide = 0;
};

// A paged archive list written into the caller's containers; it owns none of them.
class OvaroArchiveListResponse : public OvaroDmPage {
public:
    using ImageUrlMap = std::map<int, std::vector<std::string>>;
    using AccessInfoMap = std::map<int, OvaroArchiveAccessInfo>;

    OvaroArchiveListResponse(std::vector<OvaroArchive>& archives, ImageUrlMap& imageUrls, AccessInfoMap& accessInfos)
        : archive_list(archives), archive_image_urls(imageUrls), archive_access_infos(accessInfos)
    {
    }

    std::vector<OvaroArchive>& archive_list;
    ImageUrlMap& archive_image_urls;      // archive id -> picture addresses
    AccessInfoMap& archive_access_infos;  // archive id -> access-control part
};

// A picture of an archive waiting for feature update.
struct DMOvaroImageURL {
    std::string url;
    std::string md5;
};

// An archive whose face features the platform must extract again.
struct DMOvaroImageArchive {
    int archive_id = ovaro::kUnset;
    int group_id = ovaro::kUnset;
    std::string regist_time;
    int dao_state = ovaro::kUnset;
    std::vector<DMOvaroImageURL> image_url_list;
    std::string certificate_no;
    std::string valid_time_begin;
    std::string valid_time_end;

    void addImageURL(std::string url, std::string md5);
    void addImageURL(DMOvaroImageURL& image);
};

// The archives waiting for feature update, appended to the caller's vector.
struct OvaroGetArchiveToUpdateResponse {
    explicit OvaroGetArchiveToUpdateResponse(std::vector<DMOvaroImageArchive>* archives) : bound_list(archives) {}

    // Appends a copy to the caller's vector; nothing while none is bound.
    void addArchive(DMOvaroImageArchive& archive);
    std::vector<DMOvaroImageArchive>* getDMOvaroImageArchiveList() { return bound_list; }

    std::vector<DMOvaroImageArchive> own_list; // no operation uses it
    std::vector<DMOvaroImageArchive>* bound_list;
};
