#include "OvaroCustomizationFuncSet.h"
#include "OvaroCustomizationFuncMessage.h"

void OvaroCustomizationFuncSet::reset()
{
    m_mapFunc.clear();
    m_bLoaded = false;
}

void OvaroCustomizationFuncSet::load(int result, const OvaroGetCustomizationFuncResponseMessage& reply)
{
    m_mapFunc.clear();
    m_bLoaded = result == 0;
    if (m_bLoaded)
        m_mapFunc = reply.getFuncMap();
}

bool OvaroCustomizationFuncSet::contains(const std::string& name) const { return m_mapFunc.count(name) != 0; }

bool OvaroCustomizationFuncSet::needsPasswordAgainAuth(int userId) const
{
    if (userId == 1)
        return false;
    return !m_bLoaded || contains(FUNC_PASSWORD_AGAIN_AUTH);
}
