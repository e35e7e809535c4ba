#include "OvaroSearchSnapFaceMessage.h"

using namespace ovaro::msg;

OvaroSearchSnapFaceRequestMessage::OvaroSearchSnapFaceRequestMessage() { m_strCmd = "search_snap_face"; }
OvaroSearchSnapFaceRequestMessage::~OvaroSearchSnapFaceRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSearchSnapFaceRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("Similarity", m_nSimilarity, Req),
        OVARO_KEY("FaceURLList", m_vecFaceURL, Req),
        OVARO_KEY("ChannelList", m_vecChannel, Req),
        OVARO_KEY("Age", m_fAge, Req),
        OVARO_KEY("Gender", m_nGender, Req),
        OVARO_KEY("Glasses", m_nGlasses, Req),
        OVARO_KEY("MaskState", m_nMaskState, Req),
        OVARO_KEY("Page", m_nPage, Req),
        OVARO_KEY("PageSize", m_nPageSize, Req)))

OvaroSearchSnapFaceResponseMessage::OvaroSearchSnapFaceResponseMessage() { m_strCmd = "search_snap_face"; }
OvaroSearchSnapFaceResponseMessage::~OvaroSearchSnapFaceResponseMessage() = default;
