#pragma once
// The result of a host program command on the user interface: success, or
// failure with the reason in words.
#include <string>
#include <utility>

struct UIStatus {
    bool ok = true;
    std::string message;

    static UIStatus Success() { return UIStatus{}; }
    static UIStatus Failure(std::string why) { return UIStatus{false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
