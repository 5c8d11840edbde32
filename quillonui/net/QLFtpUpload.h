#pragma once
// The steps of one FTP upload (QLConnection::UploadPDFToFTPServer): the
// set-up of the local file and the handle, and attempts, each a probe of
// what the server already holds under the file's name followed by one
// transfer that starts the file or continues it. Each step leaves its
// result code in g_FTPUploadError. The file is streamed from disk. Upload
// worker thread; the handle belongs to the caller and outlives this object.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/sdk/HostTypes.h"
#include "quillonui/common/QLFtpUploadDetails.h"
#include "quillonui/net/QLStoppableTransfer.h"

typedef void CURL;

class QLFtpUpload {
public:
    QLFtpUpload(CURL* handle, QLFtpUploadDetails details);

    // Opens the local PDF and sets the handle up for it (address, reader,
    // login, active mode, TLS when the server offers it; no proxy). False,
    // with the reason in g_FTPUploadError, when the file is not a readable
    // regular file or there is no handle.
    bool SetUp();

    // What an attempt came to.
    enum class Outcome {
        kDone,   // the file is on the server whole
        kRetry,  // failed; a later attempt may succeed
        kStop,   // failed for good: refused login or access, or a file there that this send must not touch
    };
    // One attempt: the probe, then the transfer. Marks the upload as a retry
    // (g_FTPRetry) once a transfer was tried.
    Outcome Attempt();

    // A short text of an FTP upload's result code (libcurl's codes and the
    // plug-in's own), for the user: e.g. "Timeout was reached".
    static std::string ResultText(int32 code);

private:
    // Sets remoteSize_ to the size of what the server holds under the
    // file's name, 0 when it holds nothing (or does not tell); answers the
    // probe's result code.
    int ProbeRemoteSize();
    // The transfer after a probe: appends to the part the server holds when
    // this is a retry and that part can be the start of the file, starts
    // the file when the server holds nothing.
    Outcome Transfer();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    CURL* handle_;
    // Runs the probes and transfers of all attempts, so that a stop ends
    // any of them at once.
    QLStoppableTransfer transfer_;
    QLFtpUploadDetails details_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    int64 localSize_ = 0;
    // What the server holds of the file, as the latest probe found it; read
    // by the progress callback during a transfer.
    int64 remoteSize_ = 0;
};
