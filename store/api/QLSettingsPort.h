#pragma once
// The one rule for a port number (the proxy's and the FTP server's): a whole
// number from 0 to 65535. The settings dialogs, the settings file's reader
// and the host program's "prefs set" all check ports with it.
#include <charconv>
#include <string_view>

#include "host/sdk/HostTypes.h"

class QLSettingsPort {
public:
    static constexpr int32 kMin = 0;
    static constexpr int32 kMax = 65535;

    // Whether `number` is a port number; a number with a fraction is not.
    static constexpr bool IsValid(double number) {
        return number >= kMin && number <= kMax && static_cast<double>(static_cast<int32>(number)) == number;
    }

    // Reads a port number written in decimal digits, with an optional "-"
    // ("-0" is 0) and nothing else: no blanks, no "+". False, and `port`
    // unchanged, for anything else.
    static bool Parse(std::string_view text, int32& port) {
        int32 parsed = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, parsed);
        if (ec != std::errc() || stop != end || !IsValid(parsed)) return false;
        port = parsed;
        return true;
    }
};
