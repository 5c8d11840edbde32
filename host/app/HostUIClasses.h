#pragma once
// Installs the host's user-interface implementations and boss classes
// (WidgetClassIDs.h) into the object model. Repeating it changes nothing.
class HostUIClasses {
public:
    HostUIClasses() = delete;
    static void Register();
};
