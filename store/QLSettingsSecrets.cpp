/*
 * Moves the settings' three passwords between the settings and the desktop keyring, or leaves them
 * in the settings file when no keyring is open. kFields pairs each password member with the
 * function that builds its keyring key, and kept_ holds, at the same index, what the keyring was
 * last seen to hold. AfterRead fills in the passwords and records kept_; BeforeWrite compares
 * against kept_ to skip unchanged items, clear items whose login changed and strip stored
 * passwords from what is written, so AfterRead is meant to run before the first BeforeWrite.
 */
#include "store/QLSettingsSecrets.h"

#include "store/QLStoreOptions.h"

namespace {

// The three password fields of the settings and the server and user each
// one belongs to.
struct PasswordField {
    const char* name;
    PMString QLSettingsData::*value;
    QLSecretKey (*key)(const QLSettingsData&);
};

QLSecretKey LoginKey(const QLSettingsData& s) {
    return {"Password", s.ServerURL.GetUTF8String(), s.UserName.GetUTF8String()};
}
QLSecretKey ProxyKey(const QLSettingsData& s) {
    // The proxy is keyed by its address and port joined by a colon, so changing only the port
    // moves the password to a new key.
    return {"ProxyPassword", s.ProxyAddress.GetUTF8String() + ":" + std::to_string(s.ProxyPort),
            s.ProxyUserName.GetUTF8String()};
}
QLSecretKey FTPKey(const QLSettingsData& s) {
    return {"FTPPassword", s.FTPHost.GetUTF8String() + ":" + std::to_string(s.FTPPort), s.FTPUserName.GetUTF8String()};
}

// The order here gives each field its index in kept_, which has exactly three slots.
const PasswordField kFields[] = {
    {"Password", &QLSettingsData::Password, LoginKey},
    {"ProxyPassword", &QLSettingsData::ProxyPassword, ProxyKey},
    {"FTPPassword", &QLSettingsData::FTPPassword, FTPKey},
};

// Joins several problems into one text, separated by "; ".
void Note(std::string& problem, const std::string& text) {
    if (!problem.empty()) problem += "; ";
    problem += text;
}

}  // namespace

QLSettingsSecrets::QLSettingsSecrets(std::unique_ptr<QLSecretStore> keyring) : keyring_(std::move(keyring)) {
    if (!keyring_) why_ = "none given";
}

QLSettingsSecrets QLSettingsSecrets::Open() {
    std::string why = "keyring not in use";
    std::unique_ptr<QLSecretStore> keyring;
    if (QLStoreOptions::GetPasswordStorage() == QLStoreOptions::PasswordStorage::kKeyringWhenReachable)
        if (!(keyring = QLSecretStore::OpenKeyring(why))) why = "no Secret Service reachable: " + why;
    QLSettingsSecrets secrets(std::move(keyring));
    // Replaces the constructor's "none given" with the reason Open found: either the store is not
    // set to use the keyring, or the keyring's own reason.
    if (!secrets.UsesKeyring()) secrets.why_ = why;
    return secrets;
}

std::string QLSettingsSecrets::Describe() const {
    if (keyring_) return keyring_->Describe();
    return "the settings file (" + why_ + ")";
}

bool QLSettingsSecrets::AfterRead(QLSettingsData& settings, std::string& problem) {
    if (!keyring_) return false;
    bool inFile = false;
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const PasswordField& f = kFields[i];
        Kept& kept = kept_[i];
        // Each read starts the slot afresh. A password still in the file leaves the slot unknown,
        // so the next BeforeWrite stores it in the keyring.
        kept = Kept{};
        PMString& password = settings.*f.value;
        if (!password.IsEmpty()) {
            inFile = true;  // kept in the keyring at the next write
            continue;
        }
        const QLSecretKey key = f.key(settings);
        std::string value, error;
        bool found = false;
        if (!keyring_->Lookup(key, value, found, error)) {
            Note(problem, std::string("the ") + f.name + " could not be read from the keyring (" + error + ")");
            continue;
        }
        password = PMString(value);
        // known follows found, so an item the keyring lacks gives an empty password and an unknown
        // slot.
        kept = Kept{found, key, value};
    }
    return inFile;
}

QLSettingsData QLSettingsSecrets::BeforeWrite(const QLSettingsData& settings, std::string& problem) {
    QLSettingsData forFile = settings;
    if (!keyring_) return forFile;
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const PasswordField& f = kFields[i];
        Kept& kept = kept_[i];
        const QLSecretKey key = f.key(settings);
        const std::string value = (settings.*f.value).GetUTF8String();
        std::string error;
        // The keyring already holds this value under this key, so only the file copy is dropped
        // and the keyring is not called.
        if (kept.known && kept.key == key && kept.value == value) {
            (forFile.*f.value) = PMString();
            continue;
        }
        // The login it belonged to changed: the old item goes.
        if (kept.known && !(kept.key == key)) (void)keyring_->Clear(kept.key, error);
        kept.known = false;
        // An empty password clears the item, otherwise the value is stored. On success the slot is
        // recorded, so a later write with nothing changed skips the keyring. On failure the slot
        // stays unknown, and the next write tries again.
        const bool done = value.empty() ? keyring_->Clear(key, error) : keyring_->Store(key, value, error);
        if (!done) {
            Note(problem, std::string("the ") + f.name + " could not be kept in the keyring (" + error +
                              ") and stays in the settings file");
            continue;
        }
        kept = Kept{true, key, value};
        (forFile.*f.value) = PMString();
    }
    return forFile;
}
