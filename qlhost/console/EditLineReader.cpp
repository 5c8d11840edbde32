#include "qlhost/console/EditLineReader.h"

#include <editline/readline.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>

#include "qlhost/console/SignalScope.h"

namespace {

struct FreeLine {
    void operator()(char* p) const { std::free(p); }
};

// One byte of standard input, as read() gives it: 1, 0 at the end, -1 on an
// error or once Ctrl-C has come in a SignalScope that handles it (before the
// wait or during it: the scope's wake pipe ends the wait either way).
ssize_t ReadKey(char& c) {
    const int wake = SignalScope::WakeFd();
    for (;;) {
        if (SignalScope::IsCaught(SIGINT)) return -1;
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
        if (poll(fds, wake >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return -1;
        if (SignalScope::IsCaught(SIGINT)) return -1;
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

// The line editor's reading of a key: a character of the locale's encoding
// from ReadKey (-1 at the end of the input, on an error or a Ctrl-C, which
// ends the line being edited).
int GetKey(FILE*) {
    std::mbstate_t state{};
    for (;;) {
        char c = 0;
        if (ReadKey(c) != 1) return -1;
        wchar_t wide = 0;
        const size_t used = std::mbrtowc(&wide, &c, 1, &state);
        if (used == static_cast<size_t>(-2)) continue;  // more bytes of the character to come
        if (used == static_cast<size_t>(-1)) {  // an invalid sequence is dropped
            state = std::mbstate_t{};
            continue;
        }
        return static_cast<int>(wide);
    }
}

// A Ctrl-C that came while the editor wrote to the terminal (the echo of
// the key before it) cuts that write short (EINTR) and leaves standard
// output's error flag set, which the end of the run would take for a lost
// write: the line it belonged to is dropped anyway.
void ForgetInterruptedWrite() { std::clearerr(stdout); }

// The line editor keeps the terminal's signals to the program (a
// SignalScope handles Ctrl-C while it reads) and reads its keys through
// GetKey; set before its first use.
void PrepareEditor() {
    static const bool prepared = [] {
        rl_catch_signals = 0;
        rl_getc_function = GetKey;
        rl_readline_name = "qlhost";
        using_history();
        return true;
    }();
    (void)prepared;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The command names of the reader that is reading, for the completion
// callbacks (which take no context).
const std::vector<std::string>* gCommandNames = nullptr;
std::vector<std::string> gMatches;

char* NextMatch(const char*, int state) {
    static size_t next = 0;
    if (state == 0) next = 0;
    return next < gMatches.size() ? strdup(gMatches[next++].c_str()) : nullptr;
}

// TAB: the next word of the command names that the words before it begin.
// After a whole command name the words are its arguments, and the editor
// completes file names; elsewhere nothing else is offered.
char** Complete(const char* text, int start, int) {
    if (!gCommandNames) return nullptr;
    const std::vector<std::string> before = Words(std::string_view(rl_line_buffer, static_cast<size_t>(start)));
    const std::string_view partial(text);
    gMatches.clear();
    bool afterName = false;
    for (const std::string& name : *gCommandNames) {
        const std::vector<std::string> words = Words(name);
        if (words.size() <= before.size()) {
            afterName = afterName || std::equal(words.begin(), words.end(), before.begin());
            continue;
        }
        if (!std::equal(before.begin(), before.end(), words.begin())) continue;
        const std::string& next = words[before.size()];
        if (next.starts_with(partial) && std::find(gMatches.begin(), gMatches.end(), next) == gMatches.end())
            gMatches.push_back(next);
    }
    if (gMatches.empty()) {
        rl_attempted_completion_over = afterName ? 0 : 1;
        return nullptr;
    }
    rl_attempted_completion_over = 1;
    return rl_completion_matches(text, NextMatch);
}

}  // namespace

EditLineReader::EditLineReader(std::string prompt, std::vector<std::string> commandNames,
                               std::function<bool(const std::string&)> keepInHistory)
    : prompt_(std::move(prompt)), commandNames_(std::move(commandNames)), keepInHistory_(std::move(keepInHistory)) {
    PrepareEditor();
}

bool EditLineReader::ReadLine(std::string& line) {
    rl_attempted_completion_function = Complete;
    gCommandNames = &commandNames_;
    bool interruptedBefore = false;
    for (;;) {
        std::unique_ptr<char, FreeLine> text;
        bool interrupted = false;
        {
            SignalScope interrupt({SIGINT});
            text.reset(readline(prompt_.c_str()));
            interrupted = interrupt.Caught();
        }
        if (interrupted) ForgetInterruptedWrite();
        if (interrupted) {
            // The line typed so far is dropped; a second Ctrl-C in a row ends.
            if (interruptedBefore) break;
            interruptedBefore = true;
            std::cout << std::endl;
            continue;
        }
        if (!text) break;
        gCommandNames = nullptr;
        line = text.get();
        if (line.find_first_not_of(" \t") != std::string::npos && (!keepInHistory_ || keepInHistory_(line)))
            add_history(text.get());
        return true;
    }
    gCommandNames = nullptr;
    return false;
}

bool EditLineReader::Ask(const std::string& prompt, std::string& answer) {
    PrepareEditor();
    const std::vector<std::string>* names = gCommandNames;
    gCommandNames = nullptr;  // an answer is no command
    SignalScope interrupt({SIGINT});
    std::unique_ptr<char, FreeLine> text(readline(prompt.c_str()));
    gCommandNames = names;
    if (interrupt.Caught()) {
        ForgetInterruptedWrite();
        std::cout << std::endl;
        return false;
    }
    if (!text) return false;
    answer = text.get();
    return true;
}

bool EditLineReader::ReadHidden(const std::string& prompt, std::string& value) {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL | ICANON;
    value.clear();
    bool ended = false;
    {
        SignalScope interrupt({SIGINT});
        // Echo goes off before the prompt shows, and what was typed ahead
        // of it is dropped, so that no key of the password is ever echoed.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::cout << prompt << std::flush;
        for (;;) {
            char c = 0;
            const ssize_t n = ReadKey(c);
            if (n == 1 && c != '\n') {
                value += c;
                continue;
            }
            ended = n == 1 || (n == 0 && !value.empty());
            if (!ended) std::cout << std::endl;  // ECHONL ends the line only for a line end typed
            break;
        }
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (!ended) value.clear();
    return ended;
}
