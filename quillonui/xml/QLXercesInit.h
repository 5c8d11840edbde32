#pragma once
// The XML parser library's process-wide set-up. It is initialised once per
// process, with the locale "en_US", on first use from any thread, and never
// terminated: parsed documents and parsers may live until the process ends.
class QLXercesInit {
public:
    QLXercesInit() = delete;

    // Initialises the library on the first call; later calls only answer.
    // False when the library could not be initialised (no parser can be used).
    static bool EnsureInitialized();
};
