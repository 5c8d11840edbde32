#pragma once
// A point or a size in the host's coordinates (points, y growing downward).
#include "host/sdk/HostTypes.h"

using PMReal = double;

class PMPoint {
public:
    constexpr PMPoint() = default;
    constexpr PMPoint(PMReal x, PMReal y) : x_(x), y_(y) {}
    constexpr PMReal X() const { return x_; }
    constexpr PMReal Y() const { return y_; }
    void X(PMReal x) { x_ = x; }
    void Y(PMReal y) { y_ = y; }
    constexpr bool IsZero() const { return x_ == 0 && y_ == 0; }
    friend constexpr bool operator==(const PMPoint&, const PMPoint&) = default;
    friend constexpr PMPoint operator+(PMPoint a, PMPoint b) { return PMPoint(a.x_ + b.x_, a.y_ + b.y_); }

private:
    PMReal x_ = 0;
    PMReal y_ = 0;
};
