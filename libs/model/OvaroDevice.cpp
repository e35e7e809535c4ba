#include "OvaroDevice.h"

namespace ovaro {

bool isSubGroupCode(const std::string& code, const std::string& parentCode)
{
    return code.size() > parentCode.size() && code.compare(0, parentCode.size(), parentCode) == 0;
}

} // namespace ovaro
