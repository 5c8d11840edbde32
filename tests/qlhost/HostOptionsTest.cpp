// The host program's command line: what each form of an option sets, and the
// message for each kind of bad argument.
#include <gtest/gtest.h>

#include "qlhost/HostOptions.h"

namespace {

struct OptionsCase {
    const char* what;
    std::vector<const char*> args;  // after the program name
    // The result as "key=value" words; for a bad command line, the message.
    std::vector<std::string> result;
    bool ok = true;
};

std::vector<std::string> Describe(const HostOptions& o) {
    std::vector<std::string> words;
    for (const std::string& c : o.commands) words.push_back("e=" + c);
    if (!o.script.empty()) words.push_back("script=" + o.script);
    if (!o.pluginPath.empty()) words.push_back("plugin=" + o.pluginPath);
    if (!o.configDir.empty()) words.push_back("config=" + o.configDir);
    if (!o.keyringWhenReachable) words.push_back("store=file");
    if (o.help) words.push_back("help");
    return words;
}

const OptionsCase kCases[] = {
    {"nothing", {}, {}},
    {"every option, value apart",
     {"--plugin", "p.so", "--config-dir", "cfg", "--password-store", "file", "-e", "echo a", "s.ql"},
     {"e=echo a", "script=s.ql", "plugin=p.so", "config=cfg", "store=file"}},
    {"every option, --name=VALUE and -eVALUE",
     {"--plugin=p.so", "--config-dir=cfg", "--password-store=auto", "-eecho a"},
     {"e=echo a", "plugin=p.so", "config=cfg"}},
    {"a value may contain = and start with -", {"--config-dir=a=b", "-e", "-x"}, {"e=-x", "config=a=b"}},
    {"abbreviations", {"--plug", "p.so", "--conf=cfg", "--pass", "file", "--he"},
     {"plugin=p.so", "config=cfg", "store=file", "help"}},
    {"-h and -e grouped", {"-heecho"}, {"e=echo", "help"}},
    {"options after SCRIPT are still options", {"s.ql", "-e", "echo a", "--help"}, {"e=echo a", "script=s.ql", "help"}},
    {"- is standard input", {"-e", "x", "-"}, {"e=x", "script=-"}},
    {"after -- a dash starts SCRIPT", {"--", "-e"}, {"script=-e"}},
    {"-- as SCRIPT after --", {"--", "--"}, {"script=--"}},

    {"unknown long option", {"--bogus"}, {"unknown option --bogus"}, false},
    {"unknown long option with a value", {"--bogus=1"}, {"unknown option --bogus=1"}, false},
    {"unknown short option", {"-x"}, {"unknown option -x"}, false},
    {"unknown letter in a group", {"-hx"}, {"unknown option -x"}, false},
    {"ambiguous abbreviation", {"--p", "x"}, {"option --p is ambiguous"}, false},
    {"a value for --help", {"--help=yes"}, {"option --help takes no value"}, false},
    {"-e without COMMAND", {"-e"}, {"option -e needs a COMMAND"}, false},
    {"--plugin without PATH", {"--plugin"}, {"option --plugin needs a value"}, false},
    {"abbreviated --config-dir without DIR", {"--conf"}, {"option --config-dir needs a value"}, false},
    {"empty --plugin=", {"--plugin="}, {"option --plugin needs a value"}, false},
    {"--password-store without a value", {"--password-store"}, {"option --password-store takes auto or file"}, false},
    {"--password-store with another word", {"--password-store=keyring"}, {"option --password-store takes auto or file"},
     false},
    {"two scripts", {"a.ql", "-e", "x", "b.ql"}, {"only one SCRIPT may be given"}, false},
    {"a second SCRIPT after --", {"a.ql", "--", "b.ql"}, {"only one SCRIPT may be given"}, false},
    {"empty SCRIPT", {""}, {"the SCRIPT name is empty"}, false},
    {"the first fault on the line is reported", {"--bogus", "-e"}, {"unknown option --bogus"}, false},
};

TEST(HostOptionsTest, ParsesAsTheTableSays) {
    // The table runs twice: a parse must not depend on the ones before it.
    for (int round = 0; round < 2; ++round) {
        for (const OptionsCase& c : kCases) {
            SCOPED_TRACE(c.what);
            std::vector<const char*> argv{"qlhost"};
            argv.insert(argv.end(), c.args.begin(), c.args.end());
            argv.push_back(nullptr);
            HostOptions options;
            std::string error;
            const bool ok = HostOptions::Parse(static_cast<int>(argv.size() - 1), argv.data(), options, error);
            EXPECT_EQ(ok, c.ok) << error;
            EXPECT_EQ(ok ? Describe(options) : std::vector<std::string>{error}, c.result);
        }
    }
}

}  // namespace
