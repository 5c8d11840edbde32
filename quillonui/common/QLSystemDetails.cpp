/*
 * Gathers the machine facts for the client header lines. The model comes from firmware or
 * device-tree files, the user's full name from the host, the host name from gethostname, and
 * physical memory and online processor count from sysconf. ReadSystemFacts collects these into
 * SystemFacts, leaving an optional empty for each value it could not read. The formatting
 * overloads turn facts into texts with a fallback message for each gap, and they also accept
 * prepared facts. Every output text is appended to, not replaced, so callers pass empty strings.
 */
#include "quillonui/common/QLSystemDetails.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/sdk/SystemUtils.h"

namespace {

constexpr uint64_t kBytesPerGigabyte = 1073741824;  // 2 to the 30th

// The whole content of a small system file; nullopt when it cannot be read.
std::optional<std::string> ReadSystemFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read error partway through counts as unreadable; reaching the end sets only eof, not bad.
    if (in.bad()) return std::nullopt;
    return text;
}

// The machine's model name: the firmware's product name, else the device
// tree's model (which ends in a NUL).
std::optional<std::string> ReadHardwareModel() {
    // The first file that yields non-empty text after trimming wins; an unreadable or blank file
    // falls through to the next.
    for (const char* path : {"/sys/class/dmi/id/product_name", "/proc/device-tree/model"}) {
        std::optional<std::string> text = ReadSystemFile(path);
        if (!text) continue;
        // Strips the device tree's trailing NUL and any trailing newlines or blanks, e.g. "Model
        // 1\n" becomes "Model 1".
        while (!text->empty() && (text->back() == '\0' || text->back() == '\n' || text->back() == ' '))
            text->pop_back();
        if (!text->empty()) return text;
    }
    return std::nullopt;
}

std::string ReadHostName() {
    // Host names are at most HOST_NAME_MAX bytes; one more keeps the end.
    std::vector<char> buffer(HOST_NAME_MAX + 2, '\0');
    // Passing one byte less than the buffer size keeps the last byte NUL, so the text is
    // terminated even if gethostname truncates without ending it.
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
    return std::string(buffer.data());
}

}  // namespace

QLSystemDetails::SystemFacts QLSystemDetails::ReadSystemFacts() {
    SystemFacts facts;
    facts.hardwareModel = ReadHardwareModel();
    facts.fullName = SystemUtils::GetUserFullName();
    facts.hostName = ReadHostName();
    // sysconf answers -1 when a value is unavailable; only positive answers fill the facts, and
    // the optionals stay empty otherwise.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // The product is taken in 64 bits because pages times page size can pass a 32-bit long, e.g.
    // 4194304 pages of 4096 bytes is 17179869184.
    if (pages > 0 && pageSize > 0) facts.physicalMemory = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (processors > 0) facts.processorCount = processors;
    return facts;
}

void QLSystemDetails::GetSystemOSInfo(PMString& os) {
    // Only the model is read here; the other facts are left unread.
    SystemFacts facts;
    facts.hardwareModel = ReadHardwareModel();
    GetSystemOSInfo(os, facts);
}

void QLSystemDetails::GetSystemOSInfo(PMString& os, const SystemFacts& facts) {
    // Without a model, the fixed fallback text is appended instead.
    os.Append(facts.hardwareModel ? std::string_view(*facts.hardwareModel) : "Unknown Mac Operating System");
}

void QLSystemDetails::GetSystemDetails(PMString& user, PMString& workstation, PMString& processor, PMString& memory,
                                    PMString& screen) {
    GetSystemDetails(ReadSystemFacts(), user, workstation, processor, memory, screen);
}

void QLSystemDetails::GetSystemDetails(const SystemFacts& facts, PMString& user, PMString& workstation,
                                    PMString& processor, PMString& memory, PMString& screen) {
    user.Append(facts.fullName.empty() ? std::string_view("UserName can't be identified") : facts.fullName);
    workstation.Append(facts.hostName.empty() ? std::string_view("WorkStation can't be identified")
                                              : facts.hostName);
    if (facts.physicalMemory) {
        // Integer division truncates to whole gigabytes: 17179869184 bytes give "16 GB", 1.5 GB
        // gives "1 GB", and less than 1 GB gives "0 GB".
        memory.AppendNumber(static_cast<int64>(*facts.physicalMemory / kBytesPerGigabyte));
        memory.Append(" GB");
    } else {
        memory.Append("Unable to get the RAM size");
    }
    // The processor text always starts with the fixed name message. With 8 processors, for
    // example, it reads "Unable to determine the processor name, No. of Processors = 8, Speed =
    // speed can't be detected".
    processor.Append("Unable to determine the processor name");
    processor.Append(", No. of Processors = ");
    if (facts.processorCount)
        processor.AppendNumber(*facts.processorCount);
    else
        processor.Append("Unable to get processor count");
    processor.Append(", Speed = ");
    processor.Append("speed can't be detected");
    // The screen text is always the fallback message; no resolution is read.
    screen.Append("Not able to detect the screen resolution");
}
