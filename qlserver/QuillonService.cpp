/*
 * Handles every HTTP request of the server. Install sends all GET and POST paths to Handle. Handle
 * picks a fault for the request, from a "qlfault" parameter or from the shared FaultPlan, waits
 * out its delay and applies its status. It then dispatches to the projects document, the API
 * actions, the HTML pages or the upload receiver, lets SpoilBody alter the finished reply, and
 * logs it. Requests under "/_qlserver" get no fault and arm or clear faults through Control.
 * Uploads are checked by UploadRefusal twice: in ExpectContinue before the body is sent and in
 * Upload before it is read. Stop ends any delay that a request is waiting out.
 */
#include "qlserver/QuillonService.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>

#include "qlserver/AccessLog.h"
#include "qlserver/HtmlPages.h"
#include "qlserver/Markup.h"
#include "qlserver/ProjectStore.h"
#include "qlserver/Text.h"
#include "qlserver/UploadReceiver.h"
#include "qlserver/UserDirectory.h"
#include "qlserver/UtcTime.h"

namespace qlserver {
namespace {

constexpr const char* kXml = "text/xml; charset=UTF-8";
constexpr const char* kHtml = "text/html; charset=UTF-8";
constexpr const char* kText = "text/plain; charset=UTF-8";
constexpr const char* kUploadPath = "/indd_filetransfer.asp";

// The reply of an API action: the result as the root's text, and the reason
// of a refusal in its "message" attribute.
std::string ApiReply(const std::string& value, const std::string& message) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result";
    // For example, a refusal becomes `<result message="reason">-1</result>` and a success
    // `<result>1</result>`.
    if (!message.empty()) out += " message=\"" + Markup::Escape(message) + "\"";
    return out + ">" + Markup::Escape(value) + "</result>\n";
}

std::string LoginMessage(const UserDirectory::Login& login) {
    // Any authenticated value other than 0 is reported as missing rights.
    return login.authenticated == 0 ? "Wrong user name or password." : "The user has no rights.";
}

// Reads and drops a request body that the answer does not need, so that the
// client gets the answer instead of a reset connection.
void Drain(const httplib::Request& req, const httplib::ContentReader* body) {
    // GET requests pass no reader, so there is nothing to drain.
    if (!body) return;
    // Multipart bodies have to be read with the part and data callbacks together. Both callbacks
    // return true, so the whole body is read and discarded.
    if (req.is_multipart_form_data())
        (*body)([](const httplib::MultipartFormData&) { return true; }, [](const char*, size_t) { return true; });
    else
        (*body)([](const char*, size_t) { return true; });
}

// Sends the status line, the headers and at most `sent` bytes of `text`
// announced at its full length, then closes the connection.
void Hangup(httplib::Response& res, std::string text, std::size_t sent) {
    // The content type set so far is kept, because the content provider replaces both the body and
    // its type.
    std::string type = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type");
    res.body.clear();
    // An empty text would leave no byte to hold back, so one blank makes the announced length at
    // least 1.
    if (text.empty()) text = " ";
    // At most all but one byte is sent, so the client always gets fewer bytes than announced. A
    // 100-byte text with `sent` 50 sends 50 of the 100 announced; `sent` 0 sends only the headers.
    sent = std::min(sent, text.size() - 1);
    const std::size_t announced = text.size();
    res.set_content_provider(announced, type.empty() ? kText : type,
                             [text = std::move(text), sent](size_t offset, size_t, httplib::DataSink& sink) {
                                 // Once `sent` bytes have gone out, the provider returns false,
                                 // which ends the response before its announced length.
                                 if (offset < sent) return sink.write(text.data() + offset, sent - offset);
                                 return false;
                             });
}

// Sends `text` followed by blanks up to `total` bytes, made as they are sent;
// with `chunked`, without announcing the length.
void LargeBody(httplib::Response& res, std::string text, std::uint64_t total, bool chunked) {
    std::string type = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type");
    res.body.clear();
    // A `total` below the text's length is raised, so the whole text is always sent.
    total = std::max<std::uint64_t>(total, text.size());
    auto provide = [text = std::move(text), total, blanks = std::string(65536, ' ')](size_t offset,
                                                                                     httplib::DataSink& sink) {
        if (offset >= total) return false;
        // The text goes first, then blanks in pieces of at most 64 KiB. A 10-byte text with a
        // total of 100000 is sent as 10, then 65536, then 34454 bytes.
        if (offset < text.size()) return sink.write(text.data() + offset, text.size() - offset);
        const auto left = static_cast<std::size_t>(std::min<std::uint64_t>(total - offset, blanks.size()));
        return sink.write(blanks.data(), left);
    };
    if (chunked) {
        res.set_chunked_content_provider(type.empty() ? kText : type,
                                         [provide, total](size_t offset, httplib::DataSink& sink) {
                                             // The chunked provider has to call done() itself to
                                             // end the body once `total` bytes have been sent.
                                             if (offset >= total) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return provide(offset, sink);
                                         });
    } else {
        res.set_content_provider(static_cast<size_t>(total), type.empty() ? kText : type,
                                 [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                     return provide(offset, sink);
                                 });
    }
}

// Whole leaves the reply as it is. Truncate keeps the first half of the body, and NotXml replaces
// it with plain text. Hangup announces the full length but sends only half, and the two Large
// kinds pad the reply with blanks up to fault.largeBytes.
void SpoilBody(const FaultPlan::Fault& fault, httplib::Response& res) {
    switch (fault.body) {
        case FaultPlan::Fault::Body::Whole:
            break;
        case FaultPlan::Fault::Body::Truncate:
            res.body.resize(res.body.size() / 2);
            break;
        case FaultPlan::Fault::Body::NotXml:
            res.body = "qlserver: this reply is not XML\n";
            break;
        case FaultPlan::Fault::Body::Hangup: {
            const std::size_t half = res.body.size() / 2;
            Hangup(res, std::move(res.body), half);
            break;
        }
        case FaultPlan::Fault::Body::Large:
        case FaultPlan::Fault::Body::LargeChunked:
            LargeBody(res, std::move(res.body), fault.largeBytes, fault.body == FaultPlan::Fault::Body::LargeChunked);
            break;
    }
}

}  // namespace

QuillonService::QuillonService(std::filesystem::path dataFolder, std::uint64_t maxUpload, ProjectStore& store,
                               const UserDirectory& users, AccessLog& log, FaultPlan& faults)
    : dataFolder_(std::move(dataFolder)),
      maxUpload_(maxUpload),
      store_(store),
      users_(users),
      log_(log),
      faults_(faults) {}

void QuillonService::Install(httplib::Server& server) {
    // GET requests reach Handle without a body reader.
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res, nullptr); });
    // POST requests get a reader, so Handle can read the body, as uploads do, or drain it.
    server.Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body) {
        Handle(req, res, &body);
    });
    server.set_expect_100_continue_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return ExpectContinue(req, res); });
}

void QuillonService::Stop() {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
    stopSignal_.notify_all();
}

// The wait ends early once Stop sets stopping_, so shutdown is not held up by a long fault delay.
void QuillonService::Wait(int milliseconds) {
    std::unique_lock lock(stopMutex_);
    stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

void QuillonService::Handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* body) {
    // Paths are compared in lower case, so "/INDD_XML.ASP" is served like "/indd_xml.asp".
    const std::string path = Text::Lower(req.path);
    std::string notes;
    // Control requests skip the fault handling below, so they neither get nor use up an armed
    // fault.
    if (path == "/_qlserver" || path.starts_with("/_qlserver/")) {
        Drain(req, body);
        Control(req, res);
        log_.Record(req, res.status, "control");
        return;
    }

    FaultPlan::Fault fault;
    // A "qlfault" parameter applies to this request only and leaves the FaultPlan alone. A
    // malformed one gets a 400 with the parse error.
    if (req.has_param("qlfault")) {
        std::string error;
        if (!FaultPlan::Parse(req.get_param_value("qlfault"), fault, error)) {
            Drain(req, body);
            res.status = 400;
            res.set_content(error + "\n", kText);
            log_.Record(req, res.status, error);
            return;
        }
    } else {
        fault = faults_.Take(path);
    }
    if (!fault.Empty()) notes = "fault=" + fault.text;
    // The delay comes before any work, so the reply is built from the data as it is after the
    // wait.
    if (fault.delayMs > 0) Wait(fault.delayMs);

    res.status = 200;
    // A fault status replaces the whole answer; the body is drained unread.
    if (fault.status != 0) {
        Drain(req, body);
        res.status = fault.status;
        res.set_content("qlserver: fault status " + std::to_string(fault.status) + "\n", kText);
    } else if (path == kUploadPath) {
        // A GET to the upload path has no body and gets 405.
        if (body) {
            Upload(req, res, *body, fault, notes);
        } else {
            res.status = 405;
            res.set_content(HtmlPages::Message("Upload", "Files are sent by POST."), kHtml);
        }
    } else {
        // None of the other endpoints uses the body, so it is drained before answering.
        Drain(req, body);
        if (path == "/indd_xml.asp") {
            Projects(req, res, fault);
        } else if (path == "/indd_api.asp") {
            Api(req, res);
        } else if (path == "/") {
            Page(req, res);
        } else {
            res.status = 404;
            res.set_content(HtmlPages::Message("Not found", "There is no page " + req.path + "."), kHtml);
        }
    }
    // Every reply from here on is open to the fault, including 404 and refusal pages.
    SpoilBody(fault, res);
    log_.Record(req, res.status, notes);
}

int QuillonService::ExpectContinue(const httplib::Request& req, httplib::Response& res) {
    // An upload that will be refused anyway is refused before its body is sent.
    const std::string path = Text::Lower(req.path);
    // Returning 100 lets the client send the body. Requests that carry or await a fault always
    // continue, so that Upload applies the fault, and so does anything other than a POST upload.
    if (req.method != "POST" || path != kUploadPath || req.has_param("qlfault") || faults_.Pending(path)) return 100;
    Refusal refusal = UploadRefusal(req);
    // A Content-Length above maxUpload_ is refused before the body arrives. Without that header,
    // the size check is left to UploadReceiver.
    if (!refusal && req.has_header("Content-Length") &&
        req.get_header_value<std::uint64_t>("Content-Length") > maxUpload_)
        refusal.emplace(413, "The upload is larger than " + std::to_string(maxUpload_) + " bytes.");
    if (!refusal) return 100;
    res.status = refusal->first;
    res.set_content(ApiReply("-1", refusal->second), kXml);
    log_.Record(req, res.status, "refused: " + refusal->second + " (before the body)");
    // Returning the refusal status instead of 100 sends `res` without reading the body.
    return res.status;
}

void QuillonService::Control(const httplib::Request& req, httplib::Response& res) {
    const std::string path = Text::Lower(req.path);
    res.status = 200;
    if (path == "/_qlserver") {
        // The bare control path answers with the server's process id.
        res.set_content("qlserver " + std::to_string(::getpid()), kText);
        return;
    }
    if (path != "/_qlserver/fault") {
        res.status = 404;
        res.set_content("qlserver: no such control endpoint\n", kText);
        return;
    }
    FaultPlan::Fault fault;
    std::string error;
    // The count defaults to 1. A count that is not a number, or is below 1, gives a 400.
    const auto count = req.has_param("count") ? Text::ToNumber<int>(req.get_param_value("count")) : 1;
    if (!FaultPlan::Parse(req.get_param_value("mode"), fault, error) || !count || *count < 1) {
        res.status = 400;
        // An error left empty means the mode parsed and the count was at fault.
        res.set_content((error.empty() ? "bad count" : error) + "\n", kText);
        return;
    }
    const std::string only = req.get_param_value("path");
    faults_.Arm(fault, *count, only);
    // Arming an empty fault is reported as "cleared".
    res.set_content(fault.Empty() ? "cleared\n"
                                  : "armed " + fault.text + " for " + std::to_string(*count) + " request(s)" +
                                        (only.empty() ? "" : " to " + only) + "\n",
                    kText);
}

void QuillonService::Projects(const httplib::Request& req, httplib::Response& res, const FaultPlan::Fault& fault) {
    const auto login = users_.Check(req.get_param_value("username"), req.get_param_value("password"));
    const bool askedForUpdate = req.get_param_value("getupdate") == "1";
    // A reply that the fault will spoil is not recorded as the user's copy, so the next request
    // still gets the whole document.
    res.set_content(store_.ProjectsReply(login, askedForUpdate, !fault.SpoilsReply()), kXml);
}

void QuillonService::Api(const httplib::Request& req, httplib::Response& res) {
    const auto login = users_.Check(req.get_param_value("username"), req.get_param_value("password"));
    const std::string action = Text::Lower(req.get_param_value("action"));

    if (action == "validatesession") {
        // Without cookie_session=1, validatesession answers in XML with the authenticated value.
        // With it, the answer is an HTML group overview, or 403 for a login that is not accepted.
        if (req.get_param_value("cookie_session") != "1") {
            res.set_content(ApiReply(std::to_string(login.authenticated), login.Accepted() ? "" : LoginMessage(login)),
                            kXml);
            return;
        }
        if (!login.Accepted()) {
            res.status = 403;
            res.set_content(HtmlPages::Message("Group overview", LoginMessage(login)), kHtml);
            return;
        }
        // A missing ProjectGroupID means all groups (-1). One that does not parse gives nullopt
        // and the same 404 as an unknown group.
        const auto group =
            req.has_param("ProjectGroupID") ? Text::ToNumber<int>(req.get_param_value("ProjectGroupID")) : -1;
        const auto page = group ? store_.GroupOverview(*group) : std::nullopt;
        if (!page) {
            res.status = 404;
            res.set_content(HtmlPages::Message("Group overview", "Unknown project group."), kHtml);
            return;
        }
        res.set_content(*page, kHtml);
        return;
    }

    ProjectStore::Result result;
    // The action is checked before the login, so an unknown action is reported even with a wrong
    // password.
    if (action != "changestatus" && action != "newproject") {
        result = {"-1", "Unknown action \"" + req.get_param_value("action") + "\"."};
    } else if (!login.Accepted()) {
        result = {"-1", LoginMessage(login)};
    } else if (action == "changestatus") {
        result = store_.ChangeStatus(login.user, req.get_param_value("ProjectID"), req.get_param_value("PageNumbers"),
                                     req.get_param_value("StatusID"));
    } else if (!login.mayCreate) {
        result = {"-1", "The user may not create projects."};
    } else {
        result = store_.CreateProject(req.get_param_value("ProjectGroupID"), req.get_param_value("PageNumbers"),
                                      req.get_param_value("ProjectName"));
    }
    res.set_content(ApiReply(result.value, result.message), kXml);
}

void QuillonService::Page(const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("projectid")) {
        // GroupOverview(-1) never returns nullopt, since the store refuses only unknown ids other
        // than -1.
        res.set_content(*store_.GroupOverview(-1), kHtml);
        return;
    }
    const auto id = Text::ToNumber<int>(req.get_param_value("projectid"));
    const auto page = id ? store_.ProjectPage(*id) : std::nullopt;
    if (!page) {
        res.status = 404;
        res.set_content(
            HtmlPages::Message("Unknown project", "There is no project " + req.get_param_value("projectid") + "."),
            kHtml);
        return;
    }
    res.set_content(*page, kHtml);
}

// Checks in order: login (403), project (404), the status_id and item_numbers texts (400),
// multipart form (400). Nullopt means the upload may proceed.
QuillonService::Refusal QuillonService::UploadRefusal(const httplib::Request& req) const {
    const auto login = users_.Check(req.get_param_value("username"), req.get_param_value("password"));
    if (!login.Accepted()) return std::make_pair(403, LoginMessage(login));
    const auto project = Text::ToNumber<int>(req.get_param_value("project_id"));
    if (!project || !store_.HasProject(*project))
        return std::make_pair(404, "Unknown project \"" + req.get_param_value("project_id") + "\".");
    if (!Markup::IsWritable(req.get_param_value("status_id")) ||
        !Markup::IsWritable(req.get_param_value("item_numbers")))
        return std::make_pair(400, std::string("status_id and item_numbers must be UTF-8 text."));
    if (!req.is_multipart_form_data())
        return std::make_pair(400, std::string("The upload is not multipart form data."));
    return std::nullopt;
}

void QuillonService::Upload(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body,
                            const FaultPlan::Fault& fault, std::string& notes) {
    auto refuse = [&](int status, const std::string& message) {
        res.status = status;
        res.set_content(ApiReply("-1", message), kXml);
        notes += (notes.empty() ? "" : " ") + std::string("refused: ") + message;
    };
    // A refused upload's body is drained so that the client reads the answer.
    if (const Refusal refusal = UploadRefusal(req)) {
        Drain(req, &body);
        refuse(refusal->first, refusal->second);
        return;
    }

    std::error_code ec;
    std::filesystem::create_directories(dataFolder_ / "tmp", ec);
    // The receiver writes into the tmp folder and gets the fault's cutUploadAfter limit.
    UploadReceiver receiver(dataFolder_ / "tmp", maxUpload_, fault.cutUploadAfter);
    const bool read = body([&](const httplib::MultipartFormData& part) { return receiver.OnPart(part); },
                           [&](const char* data, size_t length) { return receiver.OnData(data, length); });
    const auto problem = receiver.Finish();
    // A cut upload answers with status 500 and hangs up after the headers, without sending any
    // body bytes.
    if (problem == UploadReceiver::Problem::Cut) {
        notes += " cut after " + std::to_string(receiver.FileBytes()) + " bytes";
        res.status = 500;
        Hangup(res, ApiReply("-1", receiver.Describe()), 0);
        return;
    }
    // A 413 already set on the response is answered like a TooLarge problem from the receiver.
    if (problem == UploadReceiver::Problem::TooLarge || res.status == 413) {
        refuse(413, "The upload is larger than " + std::to_string(maxUpload_) + " bytes.");
        return;
    }
    // The reader returns false when the body broke off or could not be read as multipart data.
    if (!read) {
        refuse(400, "The upload broke off or is not well-formed multipart data.");
        return;
    }
    if (problem != UploadReceiver::Problem::None) {
        refuse(problem == UploadReceiver::Problem::WriteFailed ? 500 : 400, receiver.Describe());
        return;
    }

    // UploadRefusal already confirmed that project_id parses and names a known project, so the
    // dereference holds.
    const int project = *Text::ToNumber<int>(req.get_param_value("project_id"));
    const auto folder = dataFolder_ / "uploads" / std::to_string(project);
    std::string error;
    ProjectData::Upload record{project,
                               req.get_param_value("status_id"),
                               req.get_param_value("item_numbers"),
                               receiver.FileBytes(),
                               req.get_param_value("username"),
                               UtcTime::Now(),
                               receiver.FileName()};
    // The file is kept under uploads/<id>/ before the record is saved. Either step failing gives a
    // 500, and the reason goes into the log notes.
    if (!receiver.Keep(folder, error) || !store_.RecordUpload(record, error)) {
        refuse(500, "The server could not store the file.");
        notes += " (" + error + ")";
        return;
    }
    // The log notes name the stored file and its size.
    notes += (notes.empty() ? "" : " ") + std::string("stored uploads/") + std::to_string(project) + "/" +
             receiver.FileName() + " " + std::to_string(receiver.FileBytes()) + " bytes";
    res.status = 200;
    res.set_content(ApiReply("1", {}), kXml);
}

}  // namespace qlserver
