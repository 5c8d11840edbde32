#pragma once
// The stand-in of the group overview extension panel (the extension that
// shows the Quillon server's group overview page). It shows nothing: it
// keeps the events it sent and the address events it took in, so that the
// host program and tests can see what reached it. The stand-in library
// calls it only while holding its lock.
#include <string>
#include <vector>

#include "host/sdk/CSXSEvent.h"

class GroupOverviewExtension {
public:
    // The id under which the extension is installed.
    static constexpr const char* kID = "com.quillon.groupoverview";
    static constexpr const char* kReadyEvent = "com.adobe.csxs.events.ready";
    static constexpr const char* kShowPopupMenuEvent = "com.adobe.csxs.events.showPopupMenu";
    static constexpr const char* kSendAddressEvent = "com.adobe.csxs.events.SendAddress";

    // An event as kept: its fields as text (null fields as "").
    struct Entry {
        std::string type;
        int32_t scope = 0;
        std::string appId;
        std::string extensionId;
        std::string data;
        bool extensionIdGiven = false;
    };

    static Entry Copy(const CSXSEvent& event);

    // The ready event the extension sends once its page has loaded.
    Entry ReadyEvent();
    // The popup request for `data` (a project server id in decimal).
    Entry PopupEvent(const std::string& data);
    // An event dispatched to the extensions: address events are kept.
    void Receive(const CSXSEvent& event);

    const std::vector<Entry>& History() const { return history_; }

private:
    std::vector<Entry> history_;
};
