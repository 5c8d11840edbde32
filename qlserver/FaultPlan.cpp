/*
 * Parse turns a mode string into one Fault. The other methods keep a standing fault and an armed
 * fault, with its remaining count and path, under one mutex. Take and Pending answer the armed
 * fault while it applies to the path, and the standing fault otherwise. ArmedFor expects its
 * caller to hold the mutex.
 */
#include "qlserver/FaultPlan.h"

#include "qlserver/Text.h"

namespace qlserver {

bool FaultPlan::Parse(std::string_view mode, Fault& fault, std::string& error) {
    fault = Fault{};
    // "none" gives the default Fault, whose text is "", so Empty is true.
    if (mode == "none") return true;
    std::string_view rest = mode;
    // Later items overwrite earlier ones of the same kind: "status:500,status:503" ends with 503,
    // and "truncate,hangup" ends with Hangup.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t colon = item.find(':');
        const std::string_view name = item.substr(0, colon);
        // An item without a colon gets an empty value, which fails the number parse of the items
        // that need a value.
        const std::string_view value = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        bool ok = false;
        if (name == "status") {
            const auto status = Text::ToNumber(value, 200, 599);
            fault.status = status.value_or(0);
            ok = status.has_value();
        } else if (name == "delay") {
            const auto delay = Text::ToNumber(value, 0, 600000);
            fault.delayMs = delay.value_or(0);
            ok = delay.has_value();
        } else if (name == "cutupload") {
            fault.cutUploadAfter = Text::ToNumber<std::uint64_t>(value);
            ok = fault.cutUploadAfter.has_value();
        } else if (name == "large" || name == "largechunked") {
            const auto bytes = Text::ToNumber<std::uint64_t>(value);
            fault.largeBytes = bytes.value_or(0);
            fault.body = name == "large" ? Fault::Body::Large : Fault::Body::LargeChunked;
            ok = bytes.has_value();
        } else if (colon == std::string_view::npos && (name == "truncate" || name == "hangup" || name == "notxml")) {
            ok = true;
            fault.body = name == "truncate" ? Fault::Body::Truncate
                         : name == "hangup" ? Fault::Body::Hangup
                                            : Fault::Body::NotXml;
        }
        if (!ok) {
            error = "bad fault \"" + std::string(item) +
                    "\": use status:N, delay:MS, truncate, hangup, notxml, large:N, largechunked:N, cutupload:N or none";
            // The fault is reset, so a failed parse never leaves a half-filled Fault.
            fault = Fault{};
            return false;
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // text keeps the whole mode, which makes Empty false for every parsed fault except "none".
    fault.text = std::string(mode);
    return true;
}

void FaultPlan::SetStanding(Fault fault) {
    std::lock_guard lock(mutex_);
    standing_ = std::move(fault);
}

void FaultPlan::Arm(Fault fault, int count, std::string path) {
    std::lock_guard lock(mutex_);
    // Arming an empty fault sets the count to 0, so Take falls back to the standing fault.
    armedCount_ = fault.Empty() ? 0 : count;
    armed_ = std::move(fault);
    armedPath_ = Text::Lower(path);
}

bool FaultPlan::ArmedFor(std::string_view path) const {
    // An empty armedPath_ matches every path; otherwise the comparison is an exact,
    // case-insensitive match.
    return armedCount_ > 0 && (armedPath_.empty() || armedPath_ == Text::Lower(path));
}

FaultPlan::Fault FaultPlan::Take(std::string_view path) {
    std::lock_guard lock(mutex_);
    // The armed fault wins while its count lasts. For example, Arm(f, 2, "/x") gives f to the next
    // two requests to /x, and the third gets the standing fault.
    if (!ArmedFor(path)) return standing_;
    --armedCount_;
    return armed_;
}

bool FaultPlan::Pending(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return ArmedFor(path) || !standing_.Empty();
}

}  // namespace qlserver
