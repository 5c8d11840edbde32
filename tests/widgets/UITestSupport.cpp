/*
 * Makes a Recorder by registering RecordingObserver as the IObserver of a test boss at offset 1 of
 * the test prefix and creating one such object, keeping its concrete implementation for reading;
 * Watch and Unwatch attach or detach it on a widget's ISubject for one protocol, and do nothing
 * when the widget has no subject.
 */
#include "UITestSupport.h"

#include "host/sdk/ObjectModel.h"

namespace {

constexpr ClassID kRecorderBoss{kTestPrefix + 1};
constexpr ImplementationID kRecorderImpl{kTestPrefix + 1};

}  // namespace

Recorder Recorder::Make() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<RecordingObserver>(kRecorderImpl, "kRecorderImpl"));
    om.AddInterface(kRecorderBoss, IObserver::kDefaultIID, kRecorderImpl);
    Recorder r;
    r.observer.reset(om.CreateObject<IObserver>(kRecorderBoss));
    // The cast yields null if the created object is not a RecordingObserver, and impl is then left
    // null.
    r.impl = dynamic_cast<RecordingObserver*>(r.observer.get());
    return r;
}

void Recorder::Watch(IPMUnknown* widget, PMIID protocol) const {
    InterfacePtr<ISubject> subject(widget, UseDefaultIID());
    if (subject) subject->AttachObserver(observer, protocol);
}

void Recorder::Unwatch(IPMUnknown* widget, PMIID protocol) const {
    InterfacePtr<ISubject> subject(widget, UseDefaultIID());
    if (subject) subject->DetachObserver(observer, protocol);
}
