#include "OvaroSnapshot.h"

void OvaroSearchSnapFaceResponse::add(const OvaroSearchSnapFaceInfo& face)
{
    if (face_list)
        face_list->push_back(face);
}

void OvaroSearchSnapFaceResponse::add(const std::vector<OvaroSearchSnapFaceInfo>& faces)
{
    if (face_list && face_list != &faces)
        *face_list = faces;
}
