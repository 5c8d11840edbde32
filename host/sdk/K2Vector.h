/*
 * A std::vector whose Length answers the element count cast to int32.
 */
#pragma once
// The host's ordered vector.
#include <vector>

#include "host/sdk/HostTypes.h"

template <class T>
class K2Vector : public std::vector<T> {
public:
    using std::vector<T>::vector;
    int32 Length() const { return static_cast<int32>(this->size()); }
};
