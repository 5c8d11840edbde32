#pragma once
// Where the host shows its menus: the host program installs one
// (HostUI::SetMenuSink). Without one, menus are shown to nobody and nothing
// is chosen.
#include "host/app/MenuRequest.h"

class IMenuSink {
public:
    virtual ~IMenuSink() = default;
    // Shows the menu; answers the action of the item the user chose, or the
    // invalid action ID for none (the host program may still choose later,
    // UIDriver::ChooseMenuItem).
    virtual ActionID ShowMenu(const MenuRequest& menu) = 0;
};
