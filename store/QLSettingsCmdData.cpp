/*
 * Expands QL_SETTINGS_FIELDS into one test per field: a field is copied only when its flags carry
 * kQLSettingByCommand and its bit in set_ is on.
 */
#include "store/QLSettingsCmdData.h"

void QLSettingsCmdData::ApplyTo(QLSettingsData& stored) const {
// NOLINTNEXTLINE(bugprone-macro-parentheses): Name is a member name
#define QL_APPLY_FIELD(Kind, Name, Default, Flags) \
    if (((Flags) & kQLSettingByCommand) != 0 && set_.test(kQLField##Name)) stored.Name = values_.Name;
    QL_SETTINGS_FIELDS(QL_APPLY_FIELD)
#undef QL_APPLY_FIELD
}
