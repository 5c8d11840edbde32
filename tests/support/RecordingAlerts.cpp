/*
 * Turns the alerts recorded by RecordingAlerts into strings, one entry per alert in the order
 * shown. Lines uses the shown message, and KeyLines and Keys use the message key.
 */
#include "tests/support/RecordingAlerts.h"

namespace qltest {

const char* KindName(CAlert::AlertKind kind) {
    switch (kind) {
        case CAlert::kWarning: return "warning";
        case CAlert::kError: return "error";
        case CAlert::kInformation: return "information";
        case CAlert::kModal: return "modal";
    }
    // A kind outside the four cases gives "?".
    return "?";
}

std::vector<std::string> RecordingAlerts::Lines() const {
    std::vector<std::string> lines;
    for (const AlertRequest& a : shown) lines.push_back(std::string(KindName(a.kind)) + ": " + a.message.GetUTF8String());
    return lines;
}

std::vector<std::string> RecordingAlerts::KeyLines() const {
    std::vector<std::string> lines;
    for (const AlertRequest& a : shown)
        lines.push_back(std::string(KindName(a.kind)) + ": " + a.messageKey.GetUTF8String());
    return lines;
}

std::vector<std::string> RecordingAlerts::Keys() const {
    std::vector<std::string> keys;
    for (const AlertRequest& a : shown) keys.push_back(a.messageKey.GetUTF8String());
    return keys;
}

}  // namespace qltest
