/*
 * Reaches a panel's view through the host's panel manager, answering null when there is no panel
 * manager.
 */
#include "host/sdk/PalettePanelUtils.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"

IControlView* PalettePanelUtils::QueryPanelByWidgetID(const WidgetID& panelWidgetID) {
    InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr());
    return panels ? panels->QueryPanelByWidgetID(panelWidgetID) : nullptr;
}
