// The record library's units each hold one family of records; this one only
// anchors the declaration helpers in the library.
#include "OvaroRecord.h"
