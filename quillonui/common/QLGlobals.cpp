/*
 * Defines the plug-in's process-wide values with their start values: flags false, counts zero,
 * texts and lists empty.
 */
#include "quillonui/common/QLGlobals.h"

std::atomic<bool16> g_ForceRefresh{kFalse};

std::vector<std::string> g_QLDetailsVector;
std::atomic<int16> g_UseProxy{0};
std::atomic<int16> g_ProxyAuthentication{0};
std::vector<std::string> g_FTPDetailsVector;
std::atomic<int16> g_FTPAuthentication{0};
// The proxy and FTP switches start at 0, off, until a send writes them.
std::atomic<int16> g_FTPActiveMode{0};

std::atomic<int32> g_UploadPercent{0};
std::atomic<bool> g_UploadError{false};
std::atomic<int32> g_FTPUploadError{0};
std::atomic<bool> g_FTPRetry{false};
// Starts true because no upload worker exists when the plug-in loads.
std::atomic<bool> g_sendToAllowed{true};
std::atomic<bool> g_UploadCancelled{false};
std::atomic<int64> g_UploadBytesDone{0};
std::atomic<int64> g_UploadBytesTotal{0};
std::atomic<bool> g_UploadEnded{false};

PMString g_FileNameDefination;

PMString g_Name;
PMString g_Password;
PMString g_ProjectID;
PMString g_StatusID;
PMString g_PageNumber;
PMString g_ProxyAddressPort;
PMString g_ProxyUserPwd;

std::string g_SendToOption;
std::string g_PdfFile;
std::string g_UrlInfo;

std::string g_OSInfo;
std::string g_ScrnResolution;
std::string g_IDVersion;
std::string g_UserName;
std::string g_WorkStation;
std::string g_CPUDetails;
std::string g_RAMInfo;
std::string g_CSType;
