#pragma once
// The activity trackers' process-wide flags (host booleans, 0 or 1). The
// layout event handler, the one-second tracker and the background tracker
// talk to each other only through them. Main thread only: the upload
// workers never touch them.
#include "host/sdk/HostTypes.h"

// There was counted input in a layout view since the last one-second tick.
// Starts set.
extern bool16 g_ActiveMouseStatus;
// The front document is marked inactive (300 s without input).
extern bool16 g_IdleMouseStatus;
// The application is marked in the background.
extern bool16 g_IdleAppStatus;
