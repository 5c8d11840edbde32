#pragma once
// An alert sink for tests: records every alert shown and answers modal
// alerts with the queued button texts, in order, else their default button.
// KindName and the Lines helpers put alerts in the tests' "kind: message" form.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/sdk/CAlert.h"

namespace qltest {

// "warning", "error", "information" or "modal".
const char* KindName(CAlert::AlertKind kind);

class RecordingAlerts : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest& request) override {
        shown.push_back(request);
        if (request.kind != CAlert::kModal || answers.empty()) return request.defaultButton;
        const std::string answer = answers.front();
        answers.pop_front();
        for (int16 i = 0; i < 3; ++i)
            if (request.buttons[i].GetUTF8String() == answer) return static_cast<int16>(i + 1);
        ADD_FAILURE() << "no button " << answer << " on the alert " << request.message.GetUTF8String();
        return request.defaultButton;
    }

    // Every alert shown so far as "kind: message", the message as shown
    // (translated) or as the caller passed it (keys untranslated).
    std::vector<std::string> Lines() const;
    std::vector<std::string> KeyLines() const;
    // The message keys (or texts) of the alerts shown so far, as passed.
    std::vector<std::string> Keys() const;

    // Button texts that answer the next modal alerts.
    std::deque<std::string> answers;
    std::vector<AlertRequest> shown;
};

}  // namespace qltest
