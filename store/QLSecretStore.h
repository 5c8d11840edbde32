#pragma once
// A place outside the settings file for the settings' passwords: the
// desktop's keyring, reached through the Secret Service. Each password is
// kept under its field's name, the server it is for and the user name. Main
// thread only. Private to the store.
#include <memory>
#include <string>

struct QLSecretKey {
    std::string field;   // "Password", "ProxyPassword" or "FTPPassword"
    std::string server;  // the server URL, or host:port
    std::string user;
    friend bool operator==(const QLSecretKey&, const QLSecretKey&) = default;
};

class QLSecretStore {
public:
    virtual ~QLSecretStore() = default;

    // What the store is, for messages ("the desktop keyring").
    virtual std::string Describe() const = 0;
    // The password kept under `key`: true with `found` false when there is
    // none; false with `error` when the store could not be asked.
    virtual bool Lookup(const QLSecretKey& key, std::string& value, bool& found, std::string& error) = 0;
    // Keeps `value` under `key`, replacing what was there.
    virtual bool Store(const QLSecretKey& key, const std::string& value, std::string& error) = 0;
    // Removes what is kept under `key` (nothing there is no failure).
    virtual bool Clear(const QLSecretKey& key, std::string& error) = 0;

    // The desktop keyring when a Secret Service answers on the session bus
    // and its default collection is unlocked (nothing ever prompts the
    // user); otherwise null with the reason in `why`. Without a session bus
    // address nothing is tried.
    static std::unique_ptr<QLSecretStore> OpenKeyring(std::string& why);
};
