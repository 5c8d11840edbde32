#pragma once
// The host's own view of the extension panels that its extension-system
// library hosts (the stand-in library of host/csxs): what an extension sent
// and took in, and what a user does in a panel (ask for a popup menu, reload
// the page, close it). It opens the same library that plug-ins reach through
// SDKPlugPlug, at the path under `applicationFolder`, so both see one state.
// Main thread only.
#include <string>
#include <vector>

#include "host/sdk/CSXSEvent.h"
#include "host/sdk/PMPoint.h"

class CSXSExtensions {
public:
    // An event as kept: its fields as text; a null extension id is "" with
    // extensionIdGiven false.
    struct Event {
        std::string type;
        int32_t scope = 0;
        std::string appId;
        std::string extensionId;
        bool extensionIdGiven = false;
        std::string data;
    };

    explicit CSXSExtensions(const std::string& applicationFolder);
    ~CSXSExtensions();
    CSXSExtensions(const CSXSExtensions&) = delete;
    CSXSExtensions& operator=(const CSXSExtensions&) = delete;

    // False with the reason when the library does not open or lacks a function.
    bool IsAvailable() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    bool IsLoaded(const std::string& extensionId) const;
    // The events the extension sent and took in since it was loaded, in order.
    std::vector<Event> History(const std::string& extensionId) const;
    // The user right-clicks in the extension's panel at `where` (the host's
    // mouse position moves there) and the extension asks for its popup menu
    // with `data`. False when the extension is not loaded.
    bool SendPopup(const std::string& extensionId, const std::string& data, const PMPoint& where) const;
    // The extension's page is reloaded: it reports ready again.
    bool ReportReady(const std::string& extensionId) const;
    // The user closes the extension's panel; false when it was not loaded.
    bool Unload(const std::string& extensionId) const;
    // Closes every extension and drops every listener (tests).
    void Reset() const;

private:
    void* handle_ = nullptr;
    std::string error_;
    void* isLoaded_ = nullptr;
    void* history_ = nullptr;
    void* sendPopup_ = nullptr;
    void* reportReady_ = nullptr;
    void* unload_ = nullptr;
    void* reset_ = nullptr;
};
