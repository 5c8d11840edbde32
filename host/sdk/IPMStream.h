#pragma once
// A host stream: the same transfer operations read or write, by the stream's
// direction.
#include "host/sdk/HostTypes.h"

class IPMStream {
public:
    virtual ~IPMStream() = default;
    virtual bool IsReading() const = 0;
    virtual bool IsWriting() const = 0;
    // Reads into or writes from `value` (32 bits, stored big-endian); answers it.
    virtual int32 XferInt32(int32& value) = 0;
    // False after a read past the end or any write failure.
    virtual bool GetStreamState() const = 0;
};
