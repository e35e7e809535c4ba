#include "OvaroCompareStrategy.h"

bool OvaroGetFaceCompareParamResponse::addCompareParam(const OvaroArchiveCompareParam& param)
{
    if (!m_pParams)
        return false;
    m_pParams->push_back(param);
    return true;
}
