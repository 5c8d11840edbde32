#pragma once
// The plug-in's process-wide values.
//
// The upload worker thread and the host's main thread share only the values
// marked "shared with the worker": single values, each atomic, read and
// written without a lock. The upload inputs are written on the main thread
// before a worker starts and not touched while it runs.
#include <atomic>
#include <string>
#include <vector>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

// Set by the Refresh button and the preferences dialog to ask the server for
// a complete projects document; cleared by the projects download that uses it.
extern std::atomic<bool16> g_ForceRefresh;

// Upload inputs (written before the worker starts).
// HTTP upload details, UTF-8: user name, password, project server id, status
// id text, page numbers, proxy "address:port", proxy "user:password".
extern std::vector<std::string> g_QLDetailsVector;
extern std::atomic<int16> g_UseProxy;
extern std::atomic<int16> g_ProxyAuthentication;
// FTP upload details: target URL, local PDF path, user name, password (UTF-8).
extern std::vector<std::string> g_FTPDetailsVector;
extern std::atomic<int16> g_FTPAuthentication;
extern std::atomic<int16> g_FTPActiveMode;

// Upload outcome and progress (shared with the worker).
extern std::atomic<int32> g_UploadPercent;
extern std::atomic<bool> g_UploadError;
extern std::atomic<int32> g_FTPUploadError;
extern std::atomic<bool> g_FTPRetry;
// True while no upload worker runs.
extern std::atomic<bool> g_sendToAllowed;
// Set by the cancel path before it asks the running upload to stop; cleared
// when the next upload starts. A cancelled upload ends without a failure
// alert or retry question.
extern std::atomic<bool> g_UploadCancelled;
// The bytes of the file sent so far and the file's size (0 while unknown);
// an FTP upload that resumes counts the part already on the server as done.
extern std::atomic<int64> g_UploadBytesDone;
extern std::atomic<int64> g_UploadBytesTotal;
// Set by a send's upload worker when its upload has ended; cleared by the
// upload progress task once the outcome is final and reported.
extern std::atomic<bool> g_UploadEnded;

// FTP upload result codes beside libcurl's own.
inline constexpr int32 kQLFTPFileExists = 100;
inline constexpr int32 kQLFTPLocalSizeUnknown = 101;
inline constexpr int32 kQLFTPDetailsIncomplete = 102;

// The send dialog's file name template (empty while no send dialog is set up).
extern PMString g_FileNameDefination;

// The staging texts of a send: emptied by the send dialog's set-up, filled by
// the send. Main thread only.
extern PMString g_Name;
extern PMString g_Password;
extern PMString g_ProjectID;
extern PMString g_StatusID;
extern PMString g_PageNumber;
extern PMString g_ProxyAddressPort;
extern PMString g_ProxyUserPwd;

// Hand-off of a send to the upload worker (written before it starts): the
// target text, the POSIX path of the PDF to upload, and the server base URL
// (Quillon target) or the FTP URL of the file to create (FTP target). No
// length limit.
extern std::string g_SendToOption;
extern std::string g_PdfFile;
extern std::string g_UrlInfo;

// The eight client header lines, each a complete "Name: value" line in the
// platform's 8-bit encoding. Filled once at start-up before any request or
// worker exists, read-only afterwards.
extern std::string g_OSInfo;
extern std::string g_ScrnResolution;
extern std::string g_IDVersion;
extern std::string g_UserName;
extern std::string g_WorkStation;
extern std::string g_CPUDetails;
extern std::string g_RAMInfo;
extern std::string g_CSType;
