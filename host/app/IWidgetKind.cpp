/*
 * Maps each WidgetKind to the lower-case name used in the host program's listings and commands,
 * with "radio" as the short name for radio buttons.
 */
#include "host/app/IWidgetKind.h"

const char* IWidgetKind::GetKindName(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::kWidget: return "widget";
        case WidgetKind::kPanel: return "panel";
        case WidgetKind::kGroup: return "group";
        case WidgetKind::kCluster: return "cluster";
        case WidgetKind::kDialog: return "dialog";
        case WidgetKind::kButton: return "button";
        case WidgetKind::kRadioButton: return "radio";
        case WidgetKind::kCheckBox: return "checkbox";
        case WidgetKind::kStaticText: return "statictext";
        case WidgetKind::kTextBox: return "textbox";
        case WidgetKind::kDropDown: return "dropdown";
        case WidgetKind::kTreeView: return "treeview";
        case WidgetKind::kTreeNode: return "treenode";
        case WidgetKind::kIcon: return "icon";
        case WidgetKind::kExpander: return "expander";
        case WidgetKind::kProgressBar: return "progressbar";
        case WidgetKind::kPasswordBox: return "passwordbox";
    }
    // A value outside the listed enumerators, for example one cast from a raw number, falls back
    // to the generic name rather than returning null.
    return "widget";
}
