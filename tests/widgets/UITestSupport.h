#pragma once
// Shared pieces of the user-interface tests: a fixture with a live host user
// interface, the test plug-in's ID and ID prefix, and an observer that
// records what it is told.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/app/HostUI.h"
#include "host/sdk/CObserver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/InterfacePtr.h"

inline constexpr PluginID kTestPlugin{900};
// Each test file takes its own range of offsets from this prefix.
inline constexpr uint32 kTestPrefix = 0x7e5000;

class UITest : public ::testing::Test {
protected:
    std::unique_ptr<HostUI> ui_ = std::make_unique<HostUI>();
};

// What a RecordingObserver heard: the change, the protocol and the widget ID
// of the subject.
struct Heard {
    ClassID change;
    PMIID protocol;
    WidgetID widget;
    friend bool operator==(const Heard&, const Heard&) = default;
};

class RecordingObserver : public CObserver {
public:
    explicit RecordingObserver(Boss* boss) : CObserver(boss) {}
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        InterfacePtr<IControlView> view(subject, UseDefaultIID());
        heard.push_back(Heard{change, protocol, view ? view->GetWidgetID() : WidgetID()});
    }
    std::vector<Heard> heard;
};

// A new recording observer on a boss of its own, with the implementation to
// read what it heard.
struct Recorder {
    InterfacePtr<IObserver> observer;
    RecordingObserver* impl = nullptr;
    static Recorder Make();
    void Watch(IPMUnknown* widget, PMIID protocol) const;
    void Unwatch(IPMUnknown* widget, PMIID protocol) const;
};
