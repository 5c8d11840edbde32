/*
 * Defines the three activity flags the trackers share, with their start values.
 */
#include "quillonui/activity/QLActivityFlags.h"

bool16 g_ActiveMouseStatus = kTrue;
bool16 g_IdleMouseStatus = kFalse;
bool16 g_IdleAppStatus = kFalse;
