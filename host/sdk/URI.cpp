#include "host/sdk/URI.h"

std::string URI::GetScheme() const {
    const size_t colon = uri_.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = uri_.substr(0, colon);
    for (char& c : scheme) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return {};
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return scheme;
}
