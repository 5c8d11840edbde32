#pragma once
// The main thread's side of `qlhost --ui`: takes the page's requests from
// the server one at a time and answers them (a snapshot of the model, a
// command line run through the same runner as a script's lines, the answer
// to a question, quit), and between requests runs the host's idle tasks
// that are due, so that uploads progress and background alerts appear.
//
// While it serves, modal alerts are the page's questions: raised on the main
// thread, the command that raised it waits while the loop keeps serving
// snapshots and takes the page's answer (other commands are refused until
// then); raised on another thread, that thread waits for the answer. Quit,
// SIGINT or SIGTERM end the loop; questions still open then, or raised
// later, take their default button. Main thread only.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "host/sdk/CAlert.h"
#include "qlhost/script/CommandStatus.h"
#include "qlhost/ui/UiServer.h"

class AlertPrinter;
class MenuPrinter;
class ScriptRunner;
class SignalScope;
class UiEventLog;
class UiQuestion;

class UiLoop {
public:
    UiLoop(UiServer& server, ScriptRunner& runner, UiEventLog& events, UiQuestion& questions, const MenuPrinter& menus)
        : server_(server), runner_(runner), events_(events), questions_(questions), menus_(menus) {}

    // Serves until quit or a signal; answers kQuit. `ready` runs once the
    // signals are taken (the place to print the address: a SIGTERM sent as
    // soon as it is read ends the loop, not the process).
    CommandStatus Run(const std::function<void()>& ready = {});

    // The alert printer's chooser while the loop serves.
    int16 Ask(const AlertRequest& request, std::string text);

private:
    // Answers one request; `inQuestion` while a question raised on the main
    // thread waits.
    void Handle(UiServer::Request& request, bool inQuestion);
    bool Ending() const;

    UiServer& server_;
    ScriptRunner& runner_;
    UiEventLog& events_;
    UiQuestion& questions_;
    const MenuPrinter& menus_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
    bool quit_ = false;
    // SIGINT and SIGTERM while Run serves.
    const SignalScope* signals_ = nullptr;
    int commandCount_ = 0;
};
