#pragma once
// Base of observers of the host's active selection. AutoAttach attaches to
// the host's selection subject (UIServices::QuerySelectionSubject, protocol
// IActiveContext::kDefaultIID); the host then calls HandleSelectionChanged
// whenever the front document changes (a document opens, closes or comes to
// the front) and HandleSelectionAttributeChanged when the selection's
// attributes change. Without a user interface AutoAttach does nothing.
#include "host/sdk/CObserver.h"

class ISelectionMessage;

// Broadcast on the selection subject, protocol IActiveContext::kDefaultIID;
// changedBy is the ISelectionMessage.
inline constexpr ClassID kActiveSelectionChangedMessage{1893};
inline constexpr ClassID kSelectionAttributeChangedMessage{1895};

class ActiveSelectionObserver : public CObserver {
public:
    explicit ActiveSelectionObserver(Boss* boss, PMIID asIID = IObserver::kDefaultIID) : CObserver(boss, asIID) {}

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;

protected:
    virtual void HandleSelectionChanged(const ISelectionMessage* message) = 0;
    virtual void HandleSelectionAttributeChanged(const ISelectionMessage*) {}
};
