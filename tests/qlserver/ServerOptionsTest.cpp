// The server's command line: what each form of an option sets, and the
// message for each kind of bad argument.
#include <gtest/gtest.h>

#include "qlserver/ServerOptions.h"

namespace {

// One row of the table; a bad command line sets ok to false and puts its one expected message in
// result.
struct OptionsCase {
    const char* what;
    std::vector<const char*> args;  // after the program name
    // The result as "key=value" words; for a bad command line, the message.
    std::vector<std::string> result;
    bool ok = true;
};

// Turns parsed options into words, leaving out each value still at its default (empty data folder,
// port 0, no TLS, an upload limit of 2 << 30 bytes, no fault, switches off), so a row lists only
// what it set. The log file is always listed, because its default depends on the data folder.
std::vector<std::string> Describe(const qlserver::ServerOptions& o) {
    std::vector<std::string> words;
    if (!o.dataFolder.empty()) words.push_back("data=" + o.dataFolder.string());
    if (o.port != 0) words.push_back("port=" + std::to_string(o.port));
    if (o.tlsCertificate) words.push_back("cert=" + o.tlsCertificate->string());
    if (o.tlsKey) words.push_back("key=" + o.tlsKey->string());
    // 2 << 30 is 2147483648 bytes; any other limit, such as 10, appears as "max=10".
    if (o.maxUpload != std::uint64_t{2} << 30) words.push_back("max=" + std::to_string(o.maxUpload));
    words.push_back("log=" + o.logFile.string());
    if (!o.fault.empty()) words.push_back("fault=" + o.fault);
    if (o.hashPassword) words.push_back("hash");
    if (o.help) words.push_back("help");
    return words;
}

// The log defaults to access.log inside the data folder ("d/access.log"), or to plain "access.log"
// when there is none. "--port=0" sets the default, so no port word appears.
const OptionsCase kCases[] = {
    {"data only", {"--data", "d"}, {"data=d", "log=d/access.log"}},
    {"every option, value apart",
     {"--data", "d", "--port", "8080", "--tls", "c.pem", "k.pem", "--max-upload", "10", "--log", "l", "--fault",
      "hangup"},
     {"data=d", "port=8080", "cert=c.pem", "key=k.pem", "max=10", "log=l", "fault=hangup"}},
    {"--name=VALUE; --tls= takes its key from the next argument",
     {"--data=d", "--port=0", "--tls=c.pem", "k.pem", "--max-upload=1", "--log=l", "--fault=status:500"},
     {"data=d", "cert=c.pem", "key=k.pem", "max=1", "log=l", "fault=status:500"}},
    {"the key of --tls may start with -", {"--tls", "c.pem", "--data", "--data", "d"},
     {"data=d", "cert=c.pem", "key=--data", "log=d/access.log"}},
    {"abbreviations", {"--da", "d", "--po", "1", "--max", "5", "--f", "truncate"},
     {"data=d", "port=1", "max=5", "log=d/access.log", "fault=truncate"}},
    {"--hash-password needs no data folder", {"--hash"}, {"log=access.log", "hash"}},
    {"-h needs no data folder", {"-h"}, {"log=access.log", "help"}},

    {"no data folder", {"--port", "1"}, {"--data DIR is required"}, false},
    {"unknown long option", {"--bogus"}, {"unknown argument \"--bogus\""}, false},
    {"unknown short option", {"-x"}, {"unknown argument \"-x\""}, false},
    {"an argument that is not an option", {"--data", "d", "extra"}, {"unknown argument \"extra\""}, false},
    {"an argument after --", {"--data", "d", "--", "extra"}, {"unknown argument \"extra\""}, false},
    {"ambiguous abbreviation", {"--h"}, {"--h is ambiguous"}, false},
    {"a value for a switch", {"--hash-password=x"}, {"--hash-password takes no value"}, false},
    {"--data without DIR", {"--data"}, {"--data needs a value"}, false},
    {"abbreviated --log without FILE", {"--data", "d", "--lo"}, {"--log needs a value"}, false},
    {"--tls without values", {"--data", "d", "--tls"}, {"--tls needs two values"}, false},
    {"--tls with one value", {"--data", "d", "--tls", "c.pem"}, {"--tls needs two values"}, false},
    {"--port out of range", {"--data", "d", "--port", "65536"}, {"--port needs a number from 0 to 65535"}, false},
    {"--port not a number", {"--data", "d", "--port=80x"}, {"--port needs a number from 0 to 65535"}, false},
    {"--max-upload of 0", {"--data", "d", "--max-upload", "0"}, {"--max-upload needs a number of bytes above 0"},
     false},
};

TEST(ServerOptionsTest, ParsesAsTheTableSays) {
    // The table runs twice: a parse must not depend on the ones before it.
    for (int round = 0; round < 2; ++round) {
        for (const OptionsCase& c : kCases) {
            SCOPED_TRACE(c.what);
            // argv points into the strings held by words, so words must not grow or be destroyed
            // while Parse runs.
            std::vector<std::string> words{"qlserver"};
            words.insert(words.end(), c.args.begin(), c.args.end());
            std::vector<char*> argv;
            for (std::string& w : words) argv.push_back(w.data());
            // A trailing null pointer, as in the argv of main; the count passed to Parse does not
            // include it.
            argv.push_back(nullptr);
            // Fresh options for each case, so a value left by an earlier row cannot pass a later
            // one.
            qlserver::ServerOptions options;
            std::string error;
            const bool ok = qlserver::ServerOptions::Parse(static_cast<int>(words.size()), argv.data(), options, error);
            EXPECT_EQ(ok, c.ok) << error;
            // A failed parse is compared by its message alone; a successful one by its words.
            EXPECT_EQ(ok ? Describe(options) : std::vector<std::string>{error}, c.result);
        }
    }
}

}  // namespace
