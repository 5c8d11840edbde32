#pragma once
// Faults the server makes on purpose for tests: a standing fault chosen at
// start (--fault), a fault armed for the next N requests (optionally only for
// one path) through "/_qlserver/fault", and a fault asked for by one request
// (its "qlfault" query parameter). A mode is a comma list of items:
//   status:N      answer HTTP status N (200 to 599) with a short text body
//   delay:MS      wait MS milliseconds (at most 600000) before answering
//   truncate      send only the first half of the body, correctly framed
//   hangup        announce the whole body, send half of it and close
//   notxml        send a body that is not XML
//   large:N       send the reply followed by blanks up to N bytes in all,
//                 announced with its length
//   largechunked:N  the same in chunks, its length not announced
//   cutupload:N   uploads: stop reading after N bytes of the file and close
//   none          no fault (clears an armed fault)
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qlserver {

class FaultPlan {
public:
    struct Fault {
        std::string text;  // the mode as given; "" for no fault
        int status = 0;
        int delayMs = 0;
        enum class Body { Whole, Truncate, Hangup, NotXml, Large, LargeChunked } body = Body::Whole;
        std::uint64_t largeBytes = 0;  // Large, LargeChunked: the body's size
        std::optional<std::uint64_t> cutUploadAfter;

        bool Empty() const { return text.empty(); }
        // True when the reply does not go out as the server made it.
        bool SpoilsReply() const { return status != 0 || body != Body::Whole || cutUploadAfter.has_value(); }
    };

    static bool Parse(std::string_view mode, Fault& fault, std::string& error);

    void SetStanding(Fault fault);
    // Arms `fault` for the next `count` requests whose path is `path` (any path
    // when empty; compared without regard to letter case). Replaces an armed
    // fault.
    void Arm(Fault fault, int count, std::string path);

    // The fault for a request to `path`, counting it off an armed fault.
    Fault Take(std::string_view path);
    // True when Take would answer a fault, without counting it off.
    bool Pending(std::string_view path) const;

private:
    bool ArmedFor(std::string_view path) const;

    mutable std::mutex mutex_;
    Fault standing_;
    Fault armed_;
    int armedCount_ = 0;
    std::string armedPath_;
};

}  // namespace qlserver
