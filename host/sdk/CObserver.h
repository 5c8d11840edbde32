#pragma once
// Base of observers: attaches to nothing and ignores every change.
// `asIID` is the interface ID the observer sits under on its boss
// (IObserver::kDefaultIID unless the boss has several observers).
#include "host/sdk/IObserver.h"
#include "host/sdk/ObjectModel.h"

class CObserver : public CPMUnknown<IObserver> {
public:
    explicit CObserver(Boss* boss, PMIID asIID = IObserver::kDefaultIID)
        : CPMUnknown<IObserver>(boss), asIID_(asIID) {}

    void AutoAttach() override {}
    void AutoDetach() override {}
    void Update(const ClassID&, ISubject*, const PMIID&, void*) override {}

    PMIID GetAttachIID() const { return asIID_; }

private:
    PMIID asIID_;
};
