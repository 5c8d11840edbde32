#pragma once
// The layout of the preferences panel by send target, shared by its
// controller (when it opens) and its observer (when the target changes).
// All frames are in the panel's coordinates; left and right edges never
// change. A missing widget is left out.
#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

class IPanelControlData;

class QLPrefsPanelLayout {
public:
    QLPrefsPanelLayout() = delete;

    // The send targets, by the index of the send-target drop-down.
    static constexpr int32 kQuillon = 0;
    static constexpr int32 kFolder = 1;
    static constexpr int32 kIDServer = 2;
    static constexpr int32 kFTPServer = 3;
    // The stored name of a target index ("" out of range), and the index of
    // a stored name (-1 for any other text).
    static PMString TargetName(int32 index);
    static int32 TargetIndex(const PMString& name);

    // Shows the path label, path field and browse button for a folder or a
    // hot folder, the FTP settings button for an FTP server, and none of
    // the four for the Quillon server (or any other index).
    static void ShowTargetWidgets(IPanelControlData* panel, int32 index);

    // Lets Y be the bottom of the top group. For the Quillon server the
    // send-target group ends at Y + 70 and T is 230, for any other target at
    // Y + 100 and T is 260. The lower group then spans T to T + 110, the
    // change-status check box and the status-on-opening drop-down T + 120 to
    // T + 140, and the automatic-relink check box T + 150 to T + 170.
    static void Arrange(IPanelControlData* panel, bool16 quillon);
};
