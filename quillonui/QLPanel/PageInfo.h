#pragma once
// One page range of a project: the `pagefrom` and `pageto` of a `page`
// element of the projects document.
#include "host/sdk/HostTypes.h"

class PageInfo {
public:
    PageInfo() = default;
    PageInfo(int32 first, int32 last) : firstPage(first), lastPage(last) {}
    PageInfo(const PageInfo&) = default;
    PageInfo& operator=(const PageInfo&) = default;
    ~PageInfo() = default;

    // Values the projects document leaves out stay at 0.
    int32 firstPage = 0;
    int32 lastPage = 0;
};
