#pragma once
// Shows the host's alerts as lines on standard output and answers modal
// alerts: from the queue of scripted answers, else by asking the user (when
// a chooser is installed), else with the default button.
//
//   alert warning: TEXT
//   alert error: TEXT
//   alert information: TEXT
//   alert modal: TEXT [B1|B2] default=B2
//   answer: B2
//
// May be called from any thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "host/sdk/CAlert.h"

class Console;

class AlertPrinter final : public IAlertSink {
public:
    // Asks the user to pick a button of a modal alert whose line has just
    // been printed; answers the button's position (1 to 3), or 0 for the
    // default button.
    using Chooser = std::function<int16(const AlertRequest& request)>;

    explicit AlertPrinter(Console& console) : console_(console) {}

    // IAlertSink
    int16 ShowAlert(const AlertRequest& request) override;

    // On: alerts print their message keys (the untranslated texts) instead
    // of the translated texts.
    void SetShowKeys(bool on) { showKeys_.store(on); }
    bool ShowsKeys() const { return showKeys_.load(); }

    // Queues the text of the button that answers the next modal alert.
    void QueueAnswer(std::string buttonText);
    size_t QueuedAnswerCount() const;

    // Installs the way to ask the user; an empty chooser removes it. Waits
    // until no call of the chooser or the observer is under way on another
    // thread, so that what the one replaced refers to may go on return.
    void SetChooser(Chooser chooser);

    // Also hands every alert that is not modal to `observer` once its line
    // has printed (on the thread that raised it); an empty observer removes
    // it. Modal alerts go to the chooser. Waits as SetChooser does.
    using Observer = std::function<void(const AlertRequest& request)>;
    void SetObserver(Observer observer);

    // The line an alert prints (for a modal alert, the first of its two).
    std::string Describe(const AlertRequest& request) const;
    // The position (1 to 3) of the non-empty button whose text is `text`, or 0.
    static int16 ButtonWithText(const AlertRequest& request, std::string_view text);

private:
    int16 Answer(const AlertRequest& request);

    Console& console_;
    std::atomic<bool> showKeys_{false};
    mutable std::mutex lock_;
    std::deque<std::string> answers_;
    Chooser chooser_;
    Observer observer_;
    // Calls of the chooser or the observer under way (made outside the
    // lock, as a chooser may wait for the user); callsDone_ tells when the
    // count falls to 0.
    int calls_ = 0;
    std::condition_variable callsDone_;
};
