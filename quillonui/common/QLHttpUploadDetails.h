#pragma once
// The details of an HTTP upload to the Quillon server, UTF-8. They are
// handed to the upload worker as the list g_QLDetailsVector, in the order of
// the fields here; the fields name what the positions hold. The proxy
// switches travel beside the list (g_UseProxy, g_ProxyAuthentication);
// QLUploadHandOff writes and reads both.
#include <optional>
#include <string>
#include <vector>

struct QLHttpUploadDetails {
    std::string userName;
    std::string password;
    std::string projectID;          // the linked project's server id in decimal
    std::string statusID;           // the status id text
    std::string pageNumbers;
    std::string proxyAddressPort;   // address ":" port
    std::string proxyUserPassword;  // user name ":" password
    // Not in the list.
    bool useProxy = false;             // the request goes through the proxy
    bool proxyAuthentication = false;  // and logs in to it

    // The details as a hand-off list, in field order.
    std::vector<std::string> ToList() const;
    // The details of a hand-off list; nothing when it is too short.
    static std::optional<QLHttpUploadDetails> FromList(const std::vector<std::string>& list);
};
