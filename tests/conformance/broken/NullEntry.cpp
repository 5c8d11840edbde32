// A library whose plug-in entry answers no plug-in.
#include "host/sdk/PlugIn.h"

extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() { return nullptr; }
