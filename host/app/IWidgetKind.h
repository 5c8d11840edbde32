#pragma once
// The kind of a host widget class, for the host program's listings and
// commands. Every host widget class carries one (a plug-in class derived
// from a host class inherits it). Host use only.
#include "host/sdk/IPMUnknown.h"

enum class WidgetKind : uint32 {
    kWidget, kPanel, kGroup, kCluster, kDialog, kButton, kRadioButton, kCheckBox, kStaticText, kTextBox,
    kDropDown, kTreeView, kTreeNode, kIcon, kExpander, kProgressBar, kPasswordBox,
};

class IWidgetKind : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(328);

    virtual WidgetKind GetKind() const = 0;
    // "button", "radio", "textbox", ...
    static const char* GetKindName(WidgetKind kind);
};
