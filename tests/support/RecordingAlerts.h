#pragma once
// An alert sink for tests: records every alert shown and answers modal
// alerts with the queued button texts, in order, else their default button.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/sdk/CAlert.h"

namespace qltest {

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

    // Button texts that answer the next modal alerts.
    std::deque<std::string> answers;
    std::vector<AlertRequest> shown;
};

}  // namespace qltest
