#include "host/app/ApplicationStateImpl.h"

#include "host/app/HostServices.h"

bool16 ApplicationStateImpl::IsActive() const {
    HostServices* services = HostServices::Instance();
    return !services || services->GetApplicationState().IsActive() ? kTrue : kFalse;
}
