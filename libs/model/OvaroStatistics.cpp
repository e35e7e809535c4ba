// Anchors the statistics records in the library so that they compile with it.
#include "OvaroStatistics.h"
