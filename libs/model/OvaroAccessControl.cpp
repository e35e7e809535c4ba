// Anchors the access control records in the library so that they compile with it.
#include "OvaroAccessControl.h"
