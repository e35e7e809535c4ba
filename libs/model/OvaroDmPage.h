#pragma once
// The common base of paged result bundles: the paging figures are plain public
// members, read and written directly.

#include "OvaroRecord.h"

class OvaroDmPage {
public:
    virtual ~OvaroDmPage() = default;

    int page = ovaro::kUnset;
    int page_size = ovaro::kUnset;
    int pages = ovaro::kUnset;
    int total_size = ovaro::kUnset;
    int self_size = ovaro::kUnset;
};
