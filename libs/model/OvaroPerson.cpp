#include "OvaroPerson.h"

#include <utility>

void OvaroPersonGroupResponse::add(const OvaroPersonGroup& group)
{
    if (group_list)
        group_list->push_back(group);
}

void OvaroPersonGroupResponse::add(const std::vector<OvaroPersonGroup>& groups)
{
    if (group_list && group_list != &groups)
        *group_list = groups;
}

void OvaroPersonListResponse::add(OvaroPerson& person)
{
    person_list.push_back(person);
}

void OvaroPersonListResponse::add(const std::vector<OvaroPerson>& persons)
{
    if (&persons != &person_list)
        person_list = persons;
}

void OvaroPersonListResponse::addPersonFace(OvaroPersonFace& face)
{
    person_face_list.push_back(face);
}

void OvaroPersonListResponse::addPersonFace(const std::vector<OvaroPersonFace>& faces)
{
    if (&faces != &person_face_list)
        person_face_list = faces;
}

void OvaroPersonImageResponse::add(const std::vector<OvaroFaceRegister>& registers)
{
    if (&registers != &face_register_list)
        face_register_list = registers;
}

void DMOvaroFacePerson::addFaceURL(std::string url, std::string md5)
{
    face_url_list.push_back(DMOvaroFaceURL{std::move(url), std::move(md5)});
}

void DMOvaroFacePerson::addFaceURL(DMOvaroFaceURL& face)
{
    face_url_list.push_back(face);
}

void OvaroGetPersonFaceToUpdateResponse::addPerson(DMOvaroFacePerson& person)
{
    if (bound_list)
        bound_list->push_back(person);
}
