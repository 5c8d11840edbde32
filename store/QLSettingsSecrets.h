#pragma once
// Where the settings' three passwords (Password, ProxyPassword and
// FTPPassword) are kept. With the desktop keyring (QLSecretStore) each one is
// kept there under its field, server and user, and the settings file holds
// none; without one the settings file keeps them (readable by its owner
// only). A file that still holds passwords (written without a keyring, or
// before passwords moved out) is read as it is, and its passwords move into
// the keyring when it is next written. Main thread only. Private to the
// store.
#include <array>
#include <memory>
#include <string>

#include "store/QLSecretStore.h"
#include "store/QLSettingsData.h"

class QLSettingsSecrets {
public:
    // With `keyring` null the settings file keeps the passwords.
    explicit QLSettingsSecrets(std::unique_ptr<QLSecretStore> keyring);

    // The desktop keyring when the store is set to use one
    // (QLStore::SetPasswordStorage) and one is reachable
    // (QLSecretStore::OpenKeyring), else the settings file.
    static QLSettingsSecrets Open();

    bool UsesKeyring() const { return keyring_ != nullptr; }
    // Where the passwords are kept, for the user: "the desktop keyring" or
    // "the settings file (<why no keyring>)".
    std::string Describe() const;

    // After the settings were read from the file: fills each password the
    // file does not hold from the keyring. Answers whether the file held any
    // password while a keyring is in use (they then move at the next write).
    // A keyring that cannot be asked leaves the password empty and puts the
    // reason in `problem`.
    bool AfterRead(QLSettingsData& settings, std::string& problem);

    // Before the settings are written: keeps each password in the keyring
    // (and forgets the ones kept under a server or user that changed) and
    // answers the settings to write, without the passwords the keyring
    // took. A password the keyring refuses stays in the file, and the
    // reason goes to `problem`. Without a keyring: the settings as they are.
    QLSettingsData BeforeWrite(const QLSettingsData& settings, std::string& problem);

private:
    struct Kept {
        bool known = false;  // the keyring holds `value` under `key`
        QLSecretKey key;
        std::string value;
    };

    std::unique_ptr<QLSecretStore> keyring_;
    std::string why_;  // why there is no keyring
    std::array<Kept, 3> kept_;
};
