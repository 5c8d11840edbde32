#pragma once
// One exchange with the Quillon server: the projects download, a status
// change, a new project, or an upload. Made on the stack for one exchange and
// dropped after it; owns its libcurl handle. Requests run on the host's main
// thread; uploads on the upload worker thread, each with a fresh object.
// The requests are defined in QLConnection.cpp, the uploads in
// QLConnectionUploads.cpp.
#include <chrono>
#include <cstdint>
#include <string>

#include "host/sdk/PMString.h"
#include "quillonui/settings/QLServerSettings.h"

typedef void CURL;
struct curl_slist;

class QLConnection {
public:
    QLConnection();
    virtual ~QLConnection();
    QLConnection(const QLConnection&) = delete;
    QLConnection& operator=(const QLConnection&) = delete;

    // Rebuilds the handle's header list from the eight client header lines.
    void UpdateHeadersInfo();
    // Reads the HTTP response code of the last transfer on `handle`.
    void GetConnectionInfo(CURL* handle);
    int32 GetResponseCode() const { return responseCode_; }

    // Downloads the projects document and, when the server accepted the
    // credentials and sent a new document, replaces the cached projects.xml.
    // Sets `authenticated` to 1 when the credentials were accepted.
    bool16 GetProjectsData(const PMString& userName, const PMString& password, const PMString& serverURL,
                           int16& authenticated, int16 useProxy, const PMString& proxyAddress, int32 proxyPort,
                           int16 proxyAuthentication, const PMString& proxyUserName, const PMString& proxyPassword);
    // Asks the server to set the status of pages of a project; a refusal
    // shows the server's message.
    void ChangeStatus(const PMString& userName, const PMString& password, const PMString& serverURL, int16 useProxy,
                      const PMString& proxyAddress, int32 proxyPort, int16 proxyAuthentication,
                      const PMString& proxyUserName, const PMString& proxyPassword, int32 projectID,
                      const PMString& pageNumbers, const PMString& statusID);
    // Creates a project in a group; answers its server id, or -1.
    int32 CreateNewProject(const PMString& userName, const PMString& password, const PMString& serverURL,
                           int16 useProxy, const PMString& proxyAddress, int32 proxyPort, int16 proxyAuthentication,
                           const PMString& proxyUserName, const PMString& proxyPassword, int32 projectGroupID,
                           const PMString& pageNumbers, const PMString& projectName);

    // The same three requests with the login, server and proxy settings in
    // one value.
    bool16 GetProjectsData(const QLServerSettings& server, int16& authenticated);
    void ChangeStatus(const QLServerSettings& server, int32 projectID, const PMString& pageNumbers,
                      const PMString& statusID);
    int32 CreateNewProject(const QLServerSettings& server, int32 projectGroupID, const PMString& pageNumbers,
                           const PMString& projectName);

    // Uploads the PDF to the server's upload address with the details of
    // g_QLDetailsVector; true when the server answered 200.
    bool16 UploadPDFToServer(const std::string& pdfPath, const std::string& serverURL);
    // Uploads the PDF of g_FTPDetailsVector to its FTP URL with probing,
    // resuming and up to six attempts; the result code goes to g_FTPUploadError.
    bool16 UploadPDFToFTPServer();

    // Time limits of transfers and the wait unit between FTP attempts
    // (attempt n waits n units). A transfer fails when it has not connected
    // within the connect limit, or when it has moved no data for the stall
    // limit (taken in whole seconds, at least one); one that keeps moving has
    // no limit, however long it takes. The defaults are 180 s, 180 s and
    // 2 s; tests shorten them. Set before any transfer starts.
    struct Timing {
        std::chrono::milliseconds connectTimeout{180000};
        std::chrono::milliseconds stallTimeout{180000};
        std::chrono::milliseconds ftpRetryUnit{2000};
    };
    static void SetTiming(const Timing& timing);
    static Timing GetTiming();

    // The largest reply a request takes, far above any real projects
    // document: a reply that grows past it ends the download with the
    // connection warning, and nothing of it is kept. Tests lower it; set it
    // before any request starts.
    static constexpr uint64_t kReplySizeLimit = uint64_t{256} << 20;  // 256 MiB
    static void SetReplySizeLimit(uint64_t bytes);
    static uint64_t GetReplySizeLimit();

    // Initialises libcurl for the process; called once before any thread that
    // transfers starts (the constructor calls it too, harmlessly).
    static void GlobalInit();

private:
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
    int32 responseCode_ = 0;
};
