#include "qlhost/console/AddressMask.h"

#include <algorithm>

namespace {

constexpr std::string_view kMask = "********";

// The password of the user part: between the first ":" and the last "@" of
// the authority (after "SCHEME://", or from the start without a scheme, up
// to the first "/", "?" or "#").
void MaskUserInfo(std::string& out) {
    const size_t scheme = out.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = std::min(out.find_first_of("/?#", start), out.size());
    const size_t at = out.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start) return;
    const size_t colon = out.find(':', start);
    if (colon == std::string::npos || colon > at || colon + 1 == at) return;
    out.replace(colon + 1, at - colon - 1, kMask);
}

// The value of each "password" query parameter.
void MaskQueryPassword(std::string& out) {
    for (size_t at = out.find("password="); at != std::string::npos; at = out.find("password=", at + 1)) {
        if (at == 0 || (out[at - 1] != '?' && out[at - 1] != '&')) continue;
        const size_t start = at + 9;
        const size_t end = std::min(out.find('&', start), out.size());
        if (end > start) out.replace(start, end - start, kMask);
    }
}

}  // namespace

std::string MaskAddressPasswords(std::string_view address) {
    std::string out(address);
    MaskUserInfo(out);
    MaskQueryPassword(out);
    return out;
}
