// Refresh benchmark: what a user waits for when the projects tree is
// refreshed from the server, measured against the bare operations.
//
// qlserver serves a projects document of 100,000 projects. Each side runs as
// its own process, so that its peak resident memory is its own:
//   A1  qlhost: `server projects` (download into temp.xml, judge the reply,
//       replace projects.xml) and `xml tree` of the cached document;
//   A2  qlhost: `panel open` (the panel's refresh: download and tree build);
//   B   the curl command-line tool downloading the same document, then a
//       bare parse of the file with the XML parser's default settings and a
//       walk over every node and attribute.
// The sides alternate (A1 B A2 B, repeated) and the medians count. Targets:
// each A at most 1.2x B in time, and at most 1.25x the bare parse's peak
// memory. The start-up of qlhost alone (plug-in loading, host user
// interface, no command) is measured as well and shown; the ratios include
// it, as the user waits for it too.
//
// Run by hand: build/bench/refresh_bench [RUNS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "bench/BenchSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kProjects = 100000;
constexpr int kTopGroups = 100;
constexpr int kSubGroups = 19;  // below each top-level group
constexpr int kStatusCodes = 12;
constexpr double kTimeTarget = 1.2;
constexpr double kMemoryTarget = 1.25;

// qlserver's data folder: the sample users and a data.txt with two levels of
// groups, the status codes and the projects.
void WriteServerData(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(fs::path(QL_SOURCE_DIR) / "samples/server/users.txt", folder / "users.txt",
                  fs::copy_options::overwrite_existing);
    std::ofstream out(folder / "data.txt", std::ios::binary);
    out << "filename $project_code$_$page_number$\n";
    int id = 0;
    std::vector<int> groups;
    for (int top = 0; top < kTopGroups; ++top) {
        const int parent = ++id;
        groups.push_back(parent);
        out << "group " << parent << " - " << (top % 2 ? "nested" : "direct") << " Group " << parent << "\n";
        for (int s = 0; s < kSubGroups; ++s) {
            groups.push_back(++id);
            out << "group " << id << " " << parent << " nested Subgroup " << id << "\n";
        }
    }
    for (int c = 1; c <= kStatusCodes; ++c)
        out << "status " << c << " " << (c * 40503) % 16777216 << " 0 Status " << c << " | Proofing status " << c
            << "\n";
    qlbench::Random rnd(7);
    for (int p = 1; p <= kProjects; ++p) {
        out << "project " << 100000 + p << " "
            << groups[static_cast<size_t>(rnd.Below(static_cast<int>(groups.size())))] << " ";
        const int codes = 3 + rnd.Below(3);
        for (int c = 0; c < codes; ++c) out << (c ? "," : "") << 1 + rnd.Below(kStatusCodes);
        out << " 1-" << 1 + rnd.Below(16) << (rnd.Below(2) ? ",20-24" : "") << " Project "
            << (static_cast<uint64_t>(p) * 2654435761u) % 1000003 << " | PRJ" << p << "\n";
    }
}

struct Measure {
    double seconds = 0;
    long peakBytes = 0;
    bool ok = false;
};

// Runs a program to its end with standard output to `output` (or
// /dev/null); its wall time and peak resident memory.
Measure Run(const std::vector<std::string>& words, const std::vector<std::string>& extraEnv = {},
            const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Measure m;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        return m;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return m;
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    m.peakBytes = usage.ru_maxrss * 1024L;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!m.ok) std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    return m;
}

// A bare parse of the file and a walk over every node and attribute, in a
// forked child; its wall time and peak resident memory.
Measure BareParseAndWalk(const std::string& path) {
    std::fflush(nullptr);
    Measure m;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        xercesc::XMLPlatformUtils::Initialize();
        _exit(qlbench::ParseAndWalk(path) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return m;
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    m.peakBytes = usage.ru_maxrss * 1024L;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// The first line qlserver prints: its base address.
struct Server {
    pid_t pid = 0;
    std::string url;
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

bool StartServer(const fs::path& data, Server& server) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string bin = std::string(QL_BIN_DIR) + "/qlserver";
    const std::string dataText = data.string();
    std::vector<char*> argv{const_cast<char*>(bin.c_str()), const_cast<char*>("--data"),
                            const_cast<char*>(dataText.c_str()), nullptr};
    const auto start = Clock::now();
    const int spawned = posix_spawn(&server.pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        server.pid = 0;
        return false;
    }
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') server.url += c;
    close(pipeFds[0]);
    std::printf("qlserver loaded %d projects and answered in %.2f s\n", kProjects,
                std::chrono::duration<double>(Clock::now() - start).count());
    return !server.url.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path folder = fs::temp_directory_path() / ("ql_refresh_bench_" + std::to_string(getpid()));
    WriteServerData(folder / "server");
    Server server;
    if (!StartServer(folder / "server", server)) {
        std::fprintf(stderr, "qlserver did not start\n");
        return 1;
    }

    const std::string qlhost = std::string(QL_BIN_DIR) + "/qlhost";
    const fs::path dataHome = folder / "data";
    const fs::path configDir = folder / "config";
    fs::create_directories(dataHome);
    const std::vector<std::string> env{"XDG_DATA_HOME=" + dataHome.string()};
    const std::string cached = (dataHome / "Quillon" / "projects.xml").string();
    const auto script = [&](const std::string& name, const std::string& commands) {
        const fs::path path = folder / name;
        std::ofstream(path) << "prefs set ServerURL " << server.url << "\nprefs set UserName designer\n"
                            << "prefs set Password proof123\n"
                            << commands;
        return path.string();
    };
    const std::string idleScript = script("idle.txt", "");
    const std::string projectsScript = script("projects.txt", "server projects\nxml tree " + cached + "\n");
    const std::string panelScript = script("panel.txt", "panel open\n");
    const std::string downloaded = (folder / "curl.xml").string();
    const std::string url = server.url + "/indd_xml.asp?username=designer&password=proof123&getupdate=1";

    const auto host = [&](const std::string& path) {
        return Run({qlhost, "--config-dir", configDir.string(), path}, env);
    };
    const auto bare = [&] {
        const Measure download = Run({"/usr/bin/curl", "-s", "-f", "-o", downloaded, url});
        const Measure parse = BareParseAndWalk(downloaded);
        Measure m;
        m.ok = download.ok && parse.ok;
        m.seconds = download.seconds + parse.seconds;
        m.peakBytes = std::max(download.peakBytes, parse.peakBytes);
        return m;
    };

    // One warm-up round (file cache, the server's first document).
    host(projectsScript);
    bare();
    std::printf("document: %.1f MB\n", static_cast<double>(fs::file_size(downloaded)) / 1e6);

    std::vector<double> idleT, projT, projM, panelT, panelM, bareT, bareM;
    for (int i = 0; i < runs; ++i) {
        const Measure idle = host(idleScript);
        const Measure a1 = host(projectsScript);
        const Measure b1 = bare();
        const Measure a2 = host(panelScript);
        const Measure b2 = bare();
        if (!idle.ok || !a1.ok || !a2.ok || !b1.ok || !b2.ok) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        idleT.push_back(idle.seconds);
        projT.push_back(a1.seconds);
        projM.push_back(static_cast<double>(a1.peakBytes));
        panelT.push_back(a2.seconds);
        panelM.push_back(static_cast<double>(a2.peakBytes));
        for (const Measure& b : {b1, b2}) {
            bareT.push_back(b.seconds);
            bareM.push_back(static_cast<double>(b.peakBytes));
        }
    }
    fs::remove_all(folder);

    const double bt = qlbench::Median(bareT), bm = qlbench::Median(bareM);
    std::printf("medians of %d alternating runs\n", runs);
    std::printf("  curl + bare parse and walk   %8.0f ms  %7.1f MiB\n", bt * 1e3, bm / 1048576);
    std::printf("  qlhost start alone           %8.0f ms\n", qlbench::Median(idleT) * 1e3);
    const auto line = [&](const char* name, double t, double m) {
        const bool met = t / bt <= kTimeTarget && m / bm <= kMemoryTarget;
        std::printf("  %-28s %8.0f ms  %7.1f MiB   time %.2fx (<= %.2fx)  memory %.2fx (<= %.2fx)  %s\n", name, t * 1e3,
                    m / 1048576, t / bt, kTimeTarget, m / bm, kMemoryTarget, met ? "met" : "NOT MET");
    };
    line("server projects + xml tree", qlbench::Median(projT), qlbench::Median(projM));
    line("panel open", qlbench::Median(panelT), qlbench::Median(panelM));
    return 0;
}
