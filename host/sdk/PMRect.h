/*
 * Holds a rectangle as four stored edges; Width, Height and the point getters derive from them on
 * each call, and nothing keeps left at most right, so edges 10 and 4 give a width of -6.
 */
#pragma once
// A rectangle by its edges, in the coordinates of the widget's parent.
#include "host/sdk/PMPoint.h"

class PMRect {
public:
    constexpr PMRect() = default;
    constexpr PMRect(PMReal left, PMReal top, PMReal right, PMReal bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}
    constexpr PMReal Left() const { return left_; }
    constexpr PMReal Top() const { return top_; }
    constexpr PMReal Right() const { return right_; }
    constexpr PMReal Bottom() const { return bottom_; }
    void Left(PMReal v) { left_ = v; }
    void Top(PMReal v) { top_ = v; }
    void Right(PMReal v) { right_ = v; }
    void Bottom(PMReal v) { bottom_ = v; }
    constexpr PMReal Width() const { return right_ - left_; }
    constexpr PMReal Height() const { return bottom_ - top_; }
    constexpr PMPoint LeftTop() const { return PMPoint(left_, top_); }
    // Width and height are packed into a PMPoint: edges 10, 20, 110, 70 give (100, 50).
    constexpr PMPoint Dimensions() const { return PMPoint(Width(), Height()); }
    friend constexpr bool operator==(const PMRect&, const PMRect&) = default;

private:
    PMReal left_ = 0;
    PMReal top_ = 0;
    PMReal right_ = 0;
    PMReal bottom_ = 0;
};
