#pragma once
// One proofing status the server offers for a project: the values of a
// `statuscode` element of the projects document. The colours are the decimal
// numbers the server sends.
#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

class StatusCodeInfo {
public:
    StatusCodeInfo() = default;
    StatusCodeInfo(const StatusCodeInfo&) = default;
    StatusCodeInfo(StatusCodeInfo&&) noexcept = default;
    StatusCodeInfo& operator=(const StatusCodeInfo&) = default;
    StatusCodeInfo& operator=(StatusCodeInfo&&) noexcept = default;
    virtual ~StatusCodeInfo() = default;

    // Values the projects document leaves out stay at 0 and empty.
    int32 id = 0;
    PMString name;
    PMString description;
    int32 bgcolor = 0;
    int32 textcolor = 0;
};
