#pragma once
// IQLSettings on kQLSetSettingsCmdBoss: the values the caller gives the
// command, remembering which ones it set. Getters answer the value set, or
// the field's default.
#include <bitset>

#include "host/sdk/ObjectModel.h"
#include "store/QLSettingsData.h"
#include "store/api/IQLSettings.h"

class QLSettingsCmdData : public CPMUnknown<IQLSettings> {
public:
    explicit QLSettingsCmdData(Boss* boss) : CPMUnknown<IQLSettings>(boss) {}

    // Copies into `stored` the fields that were set and that the command
    // stores; every other field of `stored` keeps its value.
    void ApplyTo(QLSettingsData& stored) const;

    // IQLSettings
#define QL_ACCESSORS_String(Name)                                                 \
    PMString Get##Name() const override { return values_.Name; }                  \
    void Set##Name(const PMString& v) override {                                  \
        values_.Name = v;                                                         \
        set_.set(kQLField##Name);                                                 \
    }
#define QL_ACCESSORS_Bool(Name)                                                   \
    bool16 Get##Name() const override { return values_.Name; }                    \
    void Set##Name(bool16 v) override {                                           \
        values_.Name = v ? kTrue : kFalse;                                        \
        set_.set(kQLField##Name);                                                 \
    }
#define QL_ACCESSORS_Port(Name)                                                   \
    int32 Get##Name() const override { return values_.Name; }                     \
    void Set##Name(int32 v) override {                                            \
        values_.Name = v;                                                         \
        set_.set(kQLField##Name);                                                 \
    }
#define QL_ACCESSORS(Kind, Name, Default, Flags) QL_ACCESSORS_##Kind(Name)
    QL_SETTINGS_FIELDS(QL_ACCESSORS)
#undef QL_ACCESSORS
#undef QL_ACCESSORS_String
#undef QL_ACCESSORS_Bool
#undef QL_ACCESSORS_Port

private:
    QLSettingsData values_;
    std::bitset<kQLSettingsFieldCount> set_;
};
