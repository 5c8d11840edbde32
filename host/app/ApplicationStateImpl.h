#pragma once
// IApplicationState on the session boss: the host services' application state.
#include "host/sdk/IApplicationState.h"
#include "host/sdk/ObjectModel.h"

class ApplicationStateImpl : public CPMUnknown<IApplicationState> {
public:
    explicit ApplicationStateImpl(Boss* boss) : CPMUnknown<IApplicationState>(boss) {}

    // IApplicationState
    bool16 IsActive() const override;
};
