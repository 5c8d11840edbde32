#pragma once
// The relink path pairs the server prescribes in the projects document's
// `replacepaths`: (old path, new path), in the order of the entries.
#include <utility>
#include <vector>

#include "host/sdk/PMString.h"

using QLRelinkPaths = std::vector<std::pair<PMString, PMString>>;
