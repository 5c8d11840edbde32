#pragma once
// IApplicationState on the session boss: the application state the host
// services hand in (Serve); active while there is none. Read from any thread.
#include "host/app/ApplicationState.h"
#include "host/sdk/IApplicationState.h"
#include "host/sdk/ObjectModel.h"

class ApplicationStateImpl : public CPMUnknown<IApplicationState> {
public:
    explicit ApplicationStateImpl(Boss* boss) : CPMUnknown<IApplicationState>(boss) {}

    // The state every session's IApplicationState answers; null for none.
    // The host services hand theirs in as they start and take it back as
    // they go.
    static void Serve(const ApplicationState* state);

    // IApplicationState
    bool16 IsActive() const override;
};
