// Anchors the region records in the library so that they compile with it.
#include "OvaroRegion.h"
