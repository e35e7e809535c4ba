#pragma once
// "search_snap_face": a search of the stored face snapshots by time span,
// channels, similarity to face pictures and face attributes.

#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroSearchSnapFaceRequestMessage : public OvaroRequestMessage {
public:
    OvaroSearchSnapFaceRequestMessage();
    ~OvaroSearchSnapFaceRequestMessage() override;

    std::string m_strStartTime;
    std::string m_strEndTime;
    int m_nSimilarity = -99999;
    std::vector<std::string> m_vecFaceURL;
    std::vector<std::string> m_vecChannel;
    float m_fAge = -99999.0f;
    int m_nGender = -99999;
    int m_nGlasses = -99999;
    int m_nMaskState = -99999;
    int m_nPage = -99999;
    int m_nPageSize = -99999;

    OVARO_MESSAGE_BODY(OvaroSearchSnapFaceRequestMessage);
};

class OvaroSearchSnapFaceResponseMessage : public OvaroResponseMessage {
public:
    OvaroSearchSnapFaceResponseMessage();
    ~OvaroSearchSnapFaceResponseMessage() override;
};
