// The send to the Quillon server against its two parts done by other means:
// exporting a document of 500 pages to PDF and sending it to qlserver on
// loopback through the send dialog (OK pressed until the upload worker has
// ended) must take at most 1.5 times the export alone plus an upload of the
// same PDF with the curl tool. Run by hand after building:
//
//   build/bench/send_bench [--pages N] [--rounds N] [--qlserver PATH] [--samples DIR] [--curl PATH]
//
// qlserver runs on a copy of samples/server in a temporary folder, which also
// holds the plug-in folder, the settings and the document; all of it is
// removed at the end. Prints each round and the median ratio; exits with 1
// when the median ratio is above 1.5.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/app/HostServices.h"
#include "host/app/HostUI.h"
#include "host/app/UIDriver.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/QLStore.h"
#include "store/api/IQLSettings.h"

// Used by posix_spawn. qlserver starts before XDG_DATA_HOME is set, while the curl runs later
// inherit it.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    int pages = 500;
    int rounds = 9;
    fs::path qlserver;
    fs::path samples;
    std::string curl = "/usr/bin/curl";
};

// Counts the alerts once counting is on; the send shows none when all goes
// well. (The panel's refresh at set-up finds no server and warns.)
class AlertCounter : public IAlertSink {
public:
    // Every alert gets its default button, so nothing waits for a user. Alerts are counted only
    // after main sets counting.
    int16 ShowAlert(const AlertRequest& request) override {
        if (counting) {
            std::cerr << "alert: " << request.message.GetUTF8String() << "\n";
            ++count;
        }
        return request.defaultButton;
    }
    bool counting = false;
    int count = 0;
};

// True only when the child is spawned, reaped and exits normally with status 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// -1 marks a failed step. main tests each time with < 0, since a successful step is never
// negative.
double Seconds(const std::function<bool()>& step) {
    const auto start = Clock::now();
    if (!step()) return -1.0;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// qlserver on a copy of the sample data, on a free port.
class Server {
public:
    // Copies the samples into work/server and sends qlserver's output to server.out. Port 0 means
    // the URL is known only from the first line qlserver writes.
    bool Start(const Options& o, const fs::path& work) {
        const fs::path data = work / "server";
        fs::copy(o.samples, data, fs::copy_options::recursive);
        const std::string out = (work / "server.out").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> args{o.qlserver.string(), "--data", data.string(), "--port", "0"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return false;
        // At most 200 polls, 25 ms apart, so about 5 s before giving up.
        for (int i = 0; i < 200 && url_.empty(); ++i) {
            std::ifstream in(out);
            std::string line;
            if (std::getline(in, line) && !line.empty()) url_ = line;
            else std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return !url_.empty();
    }
    // SIGTERM, then a wait, so no qlserver outlives the benchmark. pid_ stays -1 when nothing was
    // spawned.
    ~Server() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

// Cached projects document with project 101, status 1 and group 1, the ids the upload URL and
// ScrollToProject use.
const char* const kProjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" type="QUILLON_UPDATE" create_projects="1">
  <statuscodes><statuscode id="1" name="In Progress"/></statuscodes>
  <projectgroups><projectgroup name="Magazines" id="1"/></projectgroups>
  <projects><project name="Spring Cover" id="101" filename_text="SPR-COV" statuscodes="1" project_group_id="1"/></projects>
</quillon>
)";

// Each option takes a value, and a missing value or an unknown option fails. qlserver defaults to
// ../bin beside the executable, and samples to a folder found from this source file's path.
bool Parse(int argc, char** argv, Options& o) {
    const fs::path exeDir = fs::canonical("/proc/self/exe").parent_path();
    o.qlserver = exeDir / ".." / "bin" / "qlserver";
    o.samples = fs::path(__FILE__).parent_path() / ".." / "samples" / "server";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--pages") o.pages = std::atoi(value.c_str());
        else if (arg == "--rounds") o.rounds = std::atoi(value.c_str());
        else if (arg == "--qlserver") o.qlserver = value;
        else if (arg == "--samples") o.samples = value;
        else if (arg == "--curl") o.curl = value;
        else return false;
    }
    // atoi of non-numeric text gives 0, which fails these bounds.
    return o.pages >= 1 && o.pages <= 9999 && o.rounds >= 1;
}

}  // namespace

// Exits with 2 on set-up errors or a failed round, 1 when the median ratio is above 1.5, and 0
// otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: send_bench [--pages N] [--rounds N] [--qlserver PATH] [--samples DIR] [--curl PATH]\n";
        return 2;
    }
    char pattern[] = "/tmp/ql-send-bench.XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const fs::path work = pattern;
    int status = 0;
    {
        Server server;
        if (!server.Start(o, work)) {
            std::cerr << "qlserver did not start (" << o.qlserver << ")\n";
            fs::remove_all(work);
            return 2;
        }
        ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        fs::create_directories(work / "data" / "Quillon");
        // The cached document must exist before the panel is shown.
        std::ofstream(work / "data" / "Quillon" / "projects.xml") << kProjects;

        AlertCounter alerts;
        // Installed before the host is created, so set-up alerts also reach the counter,
        // uncounted.
        SetAlertSink(&alerts);
        QLStore::SetStorageFile((work / "config" / "settings").string());
        QLStore::Register();
        auto host = std::make_unique<HostApplication>();
        // The ID is set before the factories load. The send dialog's RsrcSpec later reads it back.
        QLUIPlugIn::Instance().SetPluginID(PluginID{1});
        QLUIPlugIn::Instance().LoadFactories();
        auto ui = std::make_unique<HostUI>();
        {
            InterfacePtr<IQLSettings> settings(host->GetWorkspaceRef(), UseDefaultIID());
            settings->SetServerURL(PMString("http://127.0.0.1:9"));  // the panel's refresh keeps the cached document
            settings->SetUserName(PMString("designer"));
            settings->SetPassword(PMString("proof123"));
            settings->SetSendTo(PMString("Quillon"));
            UIDriver::ShowPanel(kQLUIPanelWidgetID);
            // The real address is set only after the panel is shown, so the sends below reach
            // qlserver.
            settings->SetServerURL(PMString(server.Url()));
        }
        QLPanelUtils::ScrollToProject(101);
        // From here on, any alert makes the send step fail.
        alerts.counting = true;

        DocumentManager::NewDocumentOptions options;
        options.name = PMString("Bench.indd");
        options.pageCount = o.pages;
        const UIDRef doc = host->GetDocumentManager().New(options).doc;
        host->GetDocumentManager().SaveAs(doc, IDFile((work / "Bench.indd").string()), kSuppressUI);

        const fs::path pdf = work / "Bench.pdf";
        // item_numbers covers every page: 500 pages gives "1-500".
        const std::string uploadUrl = server.Url() +
                                      "/indd_filetransfer.asp?username=designer&password=proof123&project_id=101&"
                                      "status_id=1&item_numbers=1-" + std::to_string(o.pages);
        std::vector<double> ratios;
        std::printf("%-6s %12s %12s %12s %8s\n", "round", "export s", "curl s", "send s", "ratio");
        for (int round = 1; round <= o.rounds; ++round) {
            std::string message;
            // The export writes Bench.pdf, which curl then uploads, so it must come first in each
            // round. message holds the reason printed on failure.
            const double exportAlone = Seconds([&] {
                return HostServices::ExportPDF(doc, PMString("[High Quality Print]"), IDFile(pdf.string()), message);
            });
            const double curl = Seconds([&] {
                // -F sends the PDF as multipart form data, and the response is thrown away.
                return Run({o.curl, "-sS", "-f", "-o", "/dev/null", "-F", "file=@" + pdf.string(), uploadUrl});
            });
            // Timed from the dialog's creation through OK until QLUploadWorker::Join returns. The
            // step succeeds only with no upload error, no alert and no dialog left open.
            const double send = Seconds([&] {
                InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
                InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(
                    RsrcSpec{QLUIPlugIn::Instance().GetPluginID(), kQLUISendDialogRsrcID}, IDialog::kMovableModal));
                dialog->Open();
                if (!UIDriver::PressDialogOK().ok) return false;
                QLUploadWorker::Join();
                return !g_UploadError.load() && alerts.count == 0 && !UIDriver::ListDialogs().size();
            });
            // The first failure stops all rounds. Ratios from earlier rounds are still reported.
            if (exportAlone < 0 || curl < 0 || send < 0) {
                std::cerr << "round " << round << " failed (" << message << ")\n";
                status = 2;
                break;
            }
            // For example, export 2.0 s, curl 0.5 s and send 3.0 s give 3.0 / 2.5 = 1.20.
            const double ratio = send / (exportAlone + curl);
            ratios.push_back(ratio);
            std::printf("%-6d %12.4f %12.4f %12.4f %8.2f\n", round, exportAlone, curl, send, ratio);
        }
        if (!ratios.empty()) {
            std::sort(ratios.begin(), ratios.end());
            // Index size / 2 of the sorted ratios: the middle of 9 rounds, or the upper of the two
            // middle values for an even count.
            const double median = ratios[ratios.size() / 2];
            std::printf("median ratio %.2f (limit 1.50) for %d pages\n", median, o.pages);
            if (median > 1.5) status = 1;
        }
        // Torn down in reverse order of set-up. The sink is cleared last, while the counter is
        // still alive.
        ui.reset();
        host.reset();
        QLUIPlugIn::Instance().UnloadFactories();
        SetAlertSink(nullptr);
    }
    // Runs after the scope closes, once qlserver has been stopped and reaped.
    fs::remove_all(work);
    return status;
}
