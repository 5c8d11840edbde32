#pragma once
// The access log: one line per request, flushed as it is written, so that
// tests can check what reached the server. Fields, separated by tabs:
//   time  method  target  status  notes  [client detail header lines...]
// The target is the request's path and query as sent, with the value of
// every "password" parameter replaced by "***". Notes are "-" or the fault
// the server obeyed ("fault=status:500") and what an upload stored. The
// client detail headers (OS, ScreenResolution, InDesignVersion, UserName,
// WorkStation, CPUDetails, RAM, CSType) follow as "Name: value", in that
// order. Tabs, backslashes and control characters in fields are written as
// \t, \\ and \xHH.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

namespace qlserver {

class AccessLog {
public:
    bool Open(const std::filesystem::path& file, std::string& error);

    void Record(const httplib::Request& request, int status, std::string_view notes);

    // `target` with the value of each "password" query parameter masked.
    static std::string MaskPasswords(std::string_view target);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::mutex mutex_;
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace qlserver
