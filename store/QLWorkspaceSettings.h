#pragma once
// IQLSettings on the workspace: the stored settings. Each setter that changes
// a value saves the storage file (the FTP and proxy dialogs set their fields
// this way, without a command).
#include "host/sdk/ObjectModel.h"
#include "store/IQLWorkspaceStore.h"
#include "store/api/IQLSettings.h"
#include "store/api/QLSettingsPort.h"

class QLWorkspaceSettings : public CPMUnknown<IQLSettings> {
public:
    explicit QLWorkspaceSettings(Boss* boss) : CPMUnknown<IQLSettings>(boss) {}

    // IQLSettings
#define QL_ACCESSORS_String(Name)                                                        \
    PMString Get##Name() const override { return NotTranslated(Current().Name); }        \
    void Set##Name(const PMString& v) override { Change([&](QLSettingsData& d) { d.Name = v; }); }
#define QL_ACCESSORS_Bool(Name)                                                          \
    bool16 Get##Name() const override { return Current().Name; }                         \
    void Set##Name(bool16 v) override { Change([&](QLSettingsData& d) { d.Name = v ? kTrue : kFalse; }); }
// Only a port number is kept (the settings file holds no other).
#define QL_ACCESSORS_Port(Name)                                                          \
    int32 Get##Name() const override { return Current().Name; }                          \
    void Set##Name(int32 v) override {                                                   \
        if (QLSettingsPort::IsValid(v)) Change([&](QLSettingsData& d) { d.Name = v; });  \
    }
#define QL_ACCESSORS(Kind, Name, Default, Flags) QL_ACCESSORS_##Kind(Name)
    QL_SETTINGS_FIELDS(QL_ACCESSORS)
#undef QL_ACCESSORS
#undef QL_ACCESSORS_String
#undef QL_ACCESSORS_Bool
#undef QL_ACCESSORS_Port

private:
    static PMString NotTranslated(PMString s) {
        s.SetTranslatable(false);
        return s;
    }
    const QLSettingsData& Current() const;
    template <class Edit>
    void Change(Edit edit) {
        if (auto* store = Sibling<IQLWorkspaceStore>()) {
            QLSettingsData changed = store->GetSettings();
            edit(changed);
            store->Update(changed, store->GetPaths());
        }
    }
};
