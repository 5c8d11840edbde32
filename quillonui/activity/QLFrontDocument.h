#pragma once
// The front document of the session, as the activity trackers see it.
#include "host/sdk/UIDRef.h"

// The front document, or UIDRef::gNull when none is open.
UIDRef QLFrontDocument();
