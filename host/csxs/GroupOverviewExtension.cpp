/*
 * Turns extension-system events into kept entries and records them in the extension's history. The
 * events it sends itself (ready, popup request) are built with the application scope and its own
 * id, and are pushed before being returned. Of the events dispatched to it, only address events
 * are copied in.
 */
#include "host/csxs/GroupOverviewExtension.h"

namespace {

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

GroupOverviewExtension::Entry GroupOverviewExtension::Copy(const CSXSEvent& event) {
    Entry entry;
    entry.type = Text(event.type);
    entry.scope = event.scope;
    entry.appId = Text(event.appId);
    entry.extensionId = Text(event.extensionId);
    // Kept apart because a null id and "" both become empty text; delivery turns a false flag back
    // into a null id.
    entry.extensionIdGiven = event.extensionId != nullptr;
    entry.data = Text(event.data);
    return entry;
}

GroupOverviewExtension::Entry GroupOverviewExtension::ReadyEvent() {
    Entry entry;
    entry.type = kReadyEvent;
    entry.scope = kCSXSScopeApplication;
    entry.extensionId = kID;
    entry.extensionIdGiven = true;
    history_.push_back(entry);
    return entry;
}

GroupOverviewExtension::Entry GroupOverviewExtension::PopupEvent(const std::string& data) {
    Entry entry;
    entry.type = kShowPopupMenuEvent;
    entry.scope = kCSXSScopeApplication;
    entry.extensionId = kID;
    entry.extensionIdGiven = true;
    entry.data = data;
    history_.push_back(entry);
    return entry;
}

void GroupOverviewExtension::Receive(const CSXSEvent& event) {
    if (event.type && std::string(event.type) == kSendAddressEvent) history_.push_back(Copy(event));
}
