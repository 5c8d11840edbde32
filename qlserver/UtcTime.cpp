/*
 * Formats the current time in UTC as a second-precision timestamp ending in "Z", using the
 * reentrant gmtime_r.
 */
#include "qlserver/UtcTime.h"

#include <ctime>

namespace qlserver {

std::string UtcTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, n);
}

}  // namespace qlserver
