#pragma once
// The server's request handling: the Quillon request forms, the project web
// pages, the upload, the fault modes and the control endpoints, installed on
// an HTTP(S) server. Every request the handlers see is written to the access
// log before its answer goes out.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "qlserver/FaultPlan.h"

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

namespace qlserver {

class AccessLog;
class ProjectStore;
class UserDirectory;

class QuillonService {
public:
    QuillonService(std::filesystem::path dataFolder, std::uint64_t maxUpload, ProjectStore& store,
                   const UserDirectory& users, AccessLog& log, FaultPlan& faults);

    void Install(httplib::Server& server);

    // Ends the waits of delay faults at once, so that the server can stop.
    void Stop();

private:
    using Refusal = std::optional<std::pair<int, std::string>>;

    void Handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* body);
    int ExpectContinue(const httplib::Request& req, httplib::Response& res);

    void Control(const httplib::Request& req, httplib::Response& res);
    void Projects(const httplib::Request& req, httplib::Response& res, const FaultPlan::Fault& fault);
    void Api(const httplib::Request& req, httplib::Response& res);
    void Page(const httplib::Request& req, httplib::Response& res);
    void Upload(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body,
                const FaultPlan::Fault& fault, std::string& notes);
    Refusal UploadRefusal(const httplib::Request& req) const;

    void Wait(int milliseconds);

    std::filesystem::path dataFolder_;
    std::uint64_t maxUpload_;
    ProjectStore& store_;
    const UserDirectory& users_;
    AccessLog& log_;
    FaultPlan& faults_;

    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
};

}  // namespace qlserver
