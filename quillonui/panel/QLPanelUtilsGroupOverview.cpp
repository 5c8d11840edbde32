// Part of QLPanelUtils: the group overview's functions. The group overview
// extension panel and the events exchanged with it are still to come; the
// Group Overview button and the group overview action already call these
// functions in their order, which do nothing until then.
#include "quillonui/panel/QLPanelUtils.h"

int32 QLPanelUtils::groupOverviewMenuXMLID = -1;

void QLPanelUtils::ShowGroupOverviewPanel() {}

void QLPanelUtils::AddGroupOverviewEventListeners() {}

void QLPanelUtils::SetGroupOverviewAddress(int32) {}

void QLPanelUtils::DispatchGroupOverviewAddress() {}
