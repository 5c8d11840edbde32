#pragma once
// The host's IDialogMgr (kDialogMgrImpl), on the user interface boss.
#include <vector>

#include "host/app/OpenDialogList.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"

class DialogMgr : public CPMUnknown<IDialogMgr>, public OpenDialogList {
public:
    explicit DialogMgr(Boss* boss) : CPMUnknown<IDialogMgr>(boss) {}

    IDialog* CreateNewDialog(const RsrcSpec& rsrc, IDialog::DialogType type = IDialog::kMovableModal) override;
    IDialog* CreatePreferencesDialog() override;
    int32 GetOpenDialogCount() const override { return static_cast<int32>(open_.size()); }
    IDialog* QueryNthOpenDialog(int32 index) const override;
    IDialog* QueryFrontDialog() const override;

    // OpenDialogList
    void AddOpenDialog(IDialog* dialog) override;
    void RemoveOpenDialog(IDialog* dialog) override;
    // Closes every open dialog, front first, without applying anything.
    void CloseAll();

    // The host's own Preferences dialog resource, and the widget ID of the
    // panel holding the preferences panels.
    static constexpr RsrcID kPreferencesDialogRsrcID = 1;
    static constexpr WidgetID kPreferencesPanelsWidgetID{kHostPrefix + 3};
    static void RegisterHostResources();

private:
    std::vector<InterfacePtr<IDialog>> open_;
};
