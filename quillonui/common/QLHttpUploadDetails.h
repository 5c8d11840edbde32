#pragma once
// The details of an HTTP upload to the Quillon server, UTF-8. They are
// handed to the upload worker as the list g_QLDetailsVector, in the order of
// the fields here; the fields name what the positions hold.
#include <optional>
#include <string>
#include <vector>

class IQLSettings;

struct QLHttpUploadDetails {
    std::string userName;
    std::string password;
    std::string projectID;          // the linked project's server id in decimal
    std::string statusID;           // the status id text
    std::string pageNumbers;
    std::string proxyAddressPort;   // address ":" port
    std::string proxyUserPassword;  // user name ":" password

    // The details as a hand-off list, in field order.
    std::vector<std::string> ToList() const;
    // The details of a hand-off list; nothing when it is too short.
    static std::optional<QLHttpUploadDetails> FromList(const std::vector<std::string>& list);

    // Hands an upload of the settings' login and proxy to the worker:
    // g_QLDetailsVector, g_UseProxy and g_ProxyAuthentication. Main thread,
    // while no worker runs.
    static void HandOff(const IQLSettings& settings, std::string projectID, std::string statusID,
                        std::string pageNumbers);
};
