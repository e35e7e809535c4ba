#include "OvaroServer.h"

namespace ovaro {

const char* serverTypeTextKey(int serverTypeCode)
{
    switch (serverTypeCode) {
    case 1: return "TK_CUServer";
    case 2: return "TK_CMUServer";
    case 3: return "TK_DOZServer";
    case 4: return "TK_NRUServer";
    case 5: return "TK_IAUServer";
    default: return "TK_UnknownServer";
    }
}

} // namespace ovaro
