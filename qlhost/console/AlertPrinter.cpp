#include "qlhost/console/AlertPrinter.h"

#include <optional>

#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"

namespace {

const char* KindName(CAlert::AlertKind kind) {
    switch (kind) {
        case CAlert::kWarning: return "warning";
        case CAlert::kError: return "error";
        case CAlert::kInformation: return "information";
        case CAlert::kModal: return "modal";
    }
    return "unknown";
}

std::string ButtonText(const AlertRequest& r, int16 position) {
    if (position < 1 || position > 3) return std::string();
    return r.buttons[position - 1].GetUTF8String();
}

// Counts one call of a chooser or an observer as under way for its life.
class CallUnderWay {
public:
    CallUnderWay(std::mutex& lock, int& calls, std::condition_variable& done)
        : lock_(lock), calls_(calls), done_(done) {}
    ~CallUnderWay() {
        {
            std::lock_guard g(lock_);
            --calls_;
        }
        done_.notify_all();
    }
    CallUnderWay(const CallUnderWay&) = delete;
    CallUnderWay& operator=(const CallUnderWay&) = delete;

private:
    std::mutex& lock_;
    int& calls_;
    std::condition_variable& done_;
};

}  // namespace

std::string AlertPrinter::Describe(const AlertRequest& r) const {
    const PMString& text = ShowsKeys() ? r.messageKey : r.message;
    std::string line = std::string("alert ") + KindName(r.kind) + ": " + OneLine(text.GetUTF8String());
    if (r.kind == CAlert::kModal) {
        line += " [";
        bool first = true;
        for (const PMString& b : r.buttons) {
            if (b.IsEmpty()) continue;
            if (!first) line += '|';
            line += OneLine(b.GetUTF8String());
            first = false;
        }
        line += "] default=" + OneLine(ButtonText(r, r.defaultButton));
    }
    return line;
}

int16 AlertPrinter::ButtonWithText(const AlertRequest& r, std::string_view text) {
    for (int16 i = 0; i < 3; ++i)
        if (!r.buttons[i].IsEmpty() && r.buttons[i].GetUTF8String() == text) return static_cast<int16>(i + 1);
    return 0;
}

void AlertPrinter::QueueAnswer(std::string buttonText) {
    std::lock_guard g(lock_);
    answers_.push_back(std::move(buttonText));
}

size_t AlertPrinter::QueuedAnswerCount() const {
    std::lock_guard g(lock_);
    return answers_.size();
}

void AlertPrinter::SetChooser(Chooser chooser) {
    std::unique_lock g(lock_);
    callsDone_.wait(g, [this] { return calls_ == 0; });
    chooser_ = std::move(chooser);
}

void AlertPrinter::SetObserver(Observer observer) {
    std::unique_lock g(lock_);
    callsDone_.wait(g, [this] { return calls_ == 0; });
    observer_ = std::move(observer);
}

int16 AlertPrinter::Answer(const AlertRequest& r) {
    std::optional<std::string> queued;
    Chooser chooser;
    {
        std::lock_guard g(lock_);
        if (!answers_.empty()) {
            queued = std::move(answers_.front());
            answers_.pop_front();
        } else if (chooser_) {
            chooser = chooser_;
            ++calls_;
        }
    }
    if (queued) {
        if (const int16 b = ButtonWithText(r, *queued)) return b;
        console_.Error("the queued answer \"" + OneLine(*queued) + "\" matches no button of the alert; answering \"" +
                       OneLine(ButtonText(r, r.defaultButton)) + "\"");
        return r.defaultButton;
    }
    if (chooser) {
        const CallUnderWay call(lock_, calls_, callsDone_);
        const int16 b = chooser(r);
        if (b >= 1 && b <= 3 && !r.buttons[b - 1].IsEmpty()) return b;
    }
    return r.defaultButton;
}

int16 AlertPrinter::ShowAlert(const AlertRequest& r) {
    console_.Line(Describe(r));
    if (r.kind != CAlert::kModal) {
        Observer observer;
        {
            std::lock_guard g(lock_);
            if (observer_) {
                observer = observer_;
                ++calls_;
            }
        }
        if (observer) {
            const CallUnderWay call(lock_, calls_, callsDone_);
            observer(r);
        }
        return r.defaultButton;
    }
    const int16 answer = Answer(r);
    console_.Line("answer: " + OneLine(ButtonText(r, answer)));
    return answer;
}
