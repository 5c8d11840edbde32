/*
 * Runs the main thread's serving loop. Each turn takes at most one request, waiting up to
 * kIdleStep, answers it through Handle, then runs the due idle tasks and the runner's after hook.
 * A modal question raised on the main thread re-enters the same serving from Ask, with commands
 * refused; other threads block in UiQuestion. A quit request, a command answering quit, SIGINT or
 * SIGTERM ends the loop, and Close then answers every open question with its default.
 */
#include "qlhost/ui/UiLoop.h"

#include <signal.h>

#include <charconv>
#include <string_view>

#include "host/app/HostApplication.h"
#include "qlhost/console/SignalScope.h"
#include "qlhost/script/ScriptRunner.h"
#include "qlhost/ui/UiEventLog.h"
#include "qlhost/ui/UiQuestion.h"
#include "qlhost/ui/UiSnapshot.h"

namespace {

// How long the loop waits for a request before it runs the due idle tasks.
constexpr std::chrono::milliseconds kIdleStep{5};

UiServer::Reply Json(std::string body) { return UiServer::Reply{200, "application/json", std::move(body)}; }

// Escapes only quotes and backslashes, which is enough for the fixed messages passed here.
UiServer::Reply Refused(int status, std::string_view why) {
    std::string body = "{\"error\":\"";
    for (char c : why) {
        if (c == '"' || c == '\\') body += '\\';
        body += c;
    }
    return UiServer::Reply{status, "application/json", body + "\"}"};
}

const char* StatusName(CommandStatus s) {
    switch (s) {
        case CommandStatus::kDone: return "done";
        case CommandStatus::kQuit: return "quit";
        case CommandStatus::kBadArgument: return "bad argument";
        case CommandStatus::kFailed: return "failed";
    }
    // Reached only for a value outside the four listed.
    return "failed";
}

void RunDueIdleTasks() {
    if (HostApplication* host = HostApplication::Instance()) host->GetHostServices().GetIdleScheduler().RunDue();
}

}  // namespace

bool UiLoop::Ending() const { return quit_ || (signals_ && signals_->Caught()); }

CommandStatus UiLoop::Run(const std::function<void()>& ready) {
    SignalScope signals({SIGINT, SIGTERM});
    signals_ = &signals;
    if (ready) ready();
    while (!Ending()) {
        if (std::unique_ptr<UiServer::Request> r = server_.Next(kIdleStep)) Handle(*r, false);
        if (!Ending()) {
            RunDueIdleTasks();
            runner_.AfterIdle();
        }
    }
    // After Close, questions posed later answer their default at once, and threads blocked in Wait
    // wake.
    questions_.Close();
    signals_ = nullptr;
    return CommandStatus::kQuit;
}

int16 UiLoop::Ask(const AlertRequest& request, std::string text) {
    const uint64_t id = questions_.Pose(request, std::move(text));
    // Another thread just blocks; the main thread must keep serving, since it is the only one that
    // takes requests.
    if (std::this_thread::get_id() != mainThread_) return questions_.Wait(id);
    for (;;) {
        if (const auto answer = questions_.Take(id)) return *answer;
        // Close gives this question its default, so the next Take returns it.
        if (Ending()) questions_.Close();
        else if (std::unique_ptr<UiServer::Request> r = server_.Next(kIdleStep)) Handle(*r, true);
    }
}

void UiLoop::Handle(UiServer::Request& request, bool inQuestion) {
    switch (request.kind) {
        case UiServer::Request::Kind::kSnapshot: {
            uint64_t since = 0;
            const std::string& t = request.text;
            // An empty or unparsable since leaves 0, which asks for every kept event.
            std::from_chars(t.data(), t.data() + t.size(), since);
            request.reply.set_value(Json(UiSnapshot::Make(since, events_, questions_, menus_)));
            return;
        }
        case UiServer::Request::Kind::kAnswer: {
            // "ID BUTTON"
            uint64_t id = 0;
            int button = 0;
            const std::string& t = request.text;
            // Example: "7 2" parses to id 7 and button 2; "7" alone fails because nothing follows
            // the id.
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
            const bool parsed = ec == std::errc() && end < t.data() + t.size() && *end == ' ' &&
                                std::from_chars(end + 1, t.data() + t.size(), button).ec == std::errc();
            if (!parsed || button < 1 || button > 3)
                request.reply.set_value(Refused(400, "the answer is \"ID BUTTON\" (a button from 1 to 3)"));
            else if (!questions_.Answer(id, static_cast<int16>(button)))
                request.reply.set_value(Refused(409, "that question is no longer asked"));
            else
                request.reply.set_value(Json("{}"));
            return;
        }
        case UiServer::Request::Kind::kQuit:
            quit_ = true;
            request.reply.set_value(Json("{}"));
            return;
        case UiServer::Request::Kind::kCommand: {
            if (inQuestion) {
                request.reply.set_value(Refused(409, "a question waits for an answer"));
                return;
            }
            // The page's lines share the command output with everything else; a
            // line may hold a password, so it is not repeated.
            const CommandStatus status = runner_.RunLine(request.text, "ui " + std::to_string(++commandCount_));
            if (status == CommandStatus::kQuit) quit_ = true;
            request.reply.set_value(Json(std::string("{\"status\":\"") + StatusName(status) + "\"}"));
            return;
        }
    }
}
