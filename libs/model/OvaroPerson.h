#pragma once
// The first-generation person library: persons, person libraries (a tree), the
// person type dictionary, face pictures, face and archive picture
// registrations, and the person list and picture bundles.

#include "OvaroDmPage.h"
#include "OvaroRecord.h"

#include <string>
#include <vector>

class OvaroPerson {
public:
    virtual ~OvaroPerson() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, person_group_id);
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
    OVARO_FIELD(int, person_type_code);
    OVARO_FIELD(int, dao_state);
    OVARO_FIELD(std::string, valid_time_begin);
    OVARO_FIELD(std::string, valid_time_end);
};

class OvaroPersonFace {
public:
    virtual ~OvaroPersonFace() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, person_id);
    OVARO_FIELD(std::string, person_face_url);
    OVARO_FIELD(int, is_valid);
};

class OvaroPersonGroup {
public:
    virtual ~OvaroPersonGroup() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, group_name);
    OVARO_FIELD(std::string, note);
    OVARO_FIELD(int, parent_id);
    OVARO_FIELD(std::string, code);
    OVARO_FIELD(int, archive_group_type);
    OVARO_RFIELD(std::vector<int>, group_have_capabality);
    OVARO_FIELD(int, person_group_privilege);
};

class OvaroPersonType {
public:
    virtual ~OvaroPersonType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, type_name);
    OVARO_FIELD(int, type_code);
};

class OvaroPersonGroupCapability {
public:
    virtual ~OvaroPersonGroupCapability() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, capability_code);
};

class OvaroPersonGroupCapabalityMap {
public:
    virtual ~OvaroPersonGroupCapabalityMap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, person_group_id);
    OVARO_FIELD(int, group_capabality_id);
};

class OvaroFacePropertyType {
public:
    virtual ~OvaroFacePropertyType() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, code);
    OVARO_FIELD(std::string, name);
};

class OvaroFaceRegister {
public:
    virtual ~OvaroFaceRegister() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, person_id);
    OVARO_FIELD(int, person_group_id);
    OVARO_FIELD(std::string, feature_url);
    OVARO_FIELD(std::string, face_url);
    OVARO_FIELD(int, face_quality);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(std::string, valid_time_begin);
    OVARO_FIELD(std::string, valid_time_end);
    OVARO_FIELD(std::string, certificate_no);
};

class OvaroFaceRegisterProperty {
public:
    virtual ~OvaroFaceRegisterProperty() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, face_id);
    OVARO_FIELD(int, property_id);
    OVARO_FIELD(std::string, value);
};

class OvaroImageRegister {
public:
    virtual ~OvaroImageRegister() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, archive_id);
    OVARO_FIELD(int, archive_group_id);
    OVARO_FIELD(std::string, feature_url);
    OVARO_FIELD(std::string, image_url);
    OVARO_FIELD(int, image_quality);
    OVARO_FIELD(std::string, register_time);
    OVARO_FIELD(std::string, valid_time_begin);
    OVARO_FIELD(std::string, valid_time_end);
    OVARO_FIELD(std::string, certificate_no);
};

class OvaroImageRegisterProperty {
public:
    virtual ~OvaroImageRegisterProperty() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, image_register_id);
    OVARO_FIELD(int, property_id);
    OVARO_FIELD(std::string, value);
};

// A view on the caller's list of person libraries; it owns nothing.
struct OvaroPersonGroupResponse {
    void setPersonGroupList(std::vector<OvaroPersonGroup>* groups) { group_list = groups; }
    // Appends a copy; nothing while unbound.
    void add(const OvaroPersonGroup& group);
    // Replaces the bound contents; nothing while unbound.
    void add(const std::vector<OvaroPersonGroup>& groups);

    std::vector<OvaroPersonGroup>* group_list = nullptr;
};

// Query criteria of a person list; nothing in the client fills them, so the
// members keep only their shape.
struct OvaroPersonListRequest {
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
    int number_7 = 0;
};

// A paged person list with the persons' face pictures.
class OvaroPersonListResponse : public OvaroDmPage {
public:
    void add(OvaroPerson& person);
    void add(const std::vector<OvaroPerson>& persons);
    void addPersonFace(OvaroPersonFace& face);
    void addPersonFace(const std::vector<OvaroPersonFace>& faces);

    std::vector<OvaroPerson> person_list;
    std::vector<OvaroPersonFace> person_face_list;
};

// Query criteria of person pictures, kept only for their shape.
struct OvaroPersonImageRequest {
    std::string text_1;
    std::vector<int> numbers;
    int number_1 = ovaro::kUnset;
    std::string text_2;
    std::string text_3;
    int number_2 = ovaro::kUnset;
    int number_3 = 0;
    int number_4 = 0;
};

// A paged list of face registrations.
class OvaroPersonImageResponse : public OvaroDmPage {
public:
    void add(const std::vector<OvaroFaceRegister>& registers);

    std::vector<OvaroFaceRegister> face_register_list;
};

// A face picture of a person waiting for feature update.
struct DMOvaroFaceURL {
    std::string url;
    std::string md5;
};

// A person whose face features the platform must extract again.
struct DMOvaroFacePerson {
    int person_id = ovaro::kUnset;
    int group_id = ovaro::kUnset;
    std::string regist_time;
    int dao_state = ovaro::kUnset;
    std::vector<DMOvaroFaceURL> face_url_list;

    void addFaceURL(std::string url, std::string md5);
    void addFaceURL(DMOvaroFaceURL& face);
};

// The persons waiting for feature update, appended to the caller's vector.
struct OvaroGetPersonFaceToUpdateResponse {
    explicit OvaroGetPersonFaceToUpdateResponse(std::vector<DMOvaroFacePerson>* persons) : bound_list(persons) {}

    // Appends a copy to the caller's vector; nothing while none is bound.
    void addPerson(DMOvaroFacePerson& person);
    std::vector<DMOvaroFacePerson>* getDMOvaroFacePersonList() { return bound_list; }

    std::vector<DMOvaroFacePerson> own_list; // no operation uses it
    std::vector<DMOvaroFacePerson>* bound_list;
};
