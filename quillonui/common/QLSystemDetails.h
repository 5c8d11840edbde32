#pragma once
// The client system details: the texts of the header lines sent with every
// request, read from the running system.
#include <cstdint>
#include <optional>
#include <string>

#include "host/sdk/PMString.h"

class QLSystemDetails {
public:
    QLSystemDetails() = delete;

    // The facts the details are made of; a value the system did not give is
    // empty (texts) or missing (numbers).
    struct SystemFacts {
        std::optional<std::string> hardwareModel;  // UTF-8
        std::string fullName;                      // UTF-8
        std::string hostName;                      // UTF-8
        std::optional<uint64_t> physicalMemory;    // bytes
        std::optional<int64_t> processorCount;
    };
    // Reads the facts from the running system: the firmware's product name
    // (or the device tree's model), the user's full name from the password
    // database, the host name, the physical memory and the processors online.
    static SystemFacts ReadSystemFacts();

    // Appends the operating system text: the machine's hardware model, or
    // "Unknown Mac Operating System" when it cannot be read.
    static void GetSystemOSInfo(PMString& os);
    static void GetSystemOSInfo(PMString& os, const SystemFacts& facts);
    // Appends to each argument in turn its text: the user's full name, the
    // computer's name, the processor line, the memory in whole gigabytes and
    // the screen text, each with its fall-back text.
    static void GetSystemDetails(PMString& user, PMString& workstation, PMString& processor, PMString& memory,
                                 PMString& screen);
    static void GetSystemDetails(const SystemFacts& facts, PMString& user, PMString& workstation, PMString& processor,
                                 PMString& memory, PMString& screen);
};
