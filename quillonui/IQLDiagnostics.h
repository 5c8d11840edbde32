#pragma once
// Lets the headless host look at what the plug-in reads, without a panel.
// On the session boss.
#include <string>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLUIID.h"

class IQLDiagnostics : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLDIAGNOSTICS;

    // Builds the projects tree from the projects document at `path` exactly
    // as the Projects panel builds it, and answers it as text, one line per
    // node, depth first in display order, two blanks of indent per level
    // below the root (UTF-8, each line ending in "\n"):
    //   Root
    //     G <name> [id=<server id> node=<node number>]
    //       P <name> [id=<server id> node=<node number>] status=<ids,...> pages=<from-to,...>
    // Parse errors are shown as alerts; the tree is then "Root" alone.
    virtual std::string DumpProjectTree(const PMString& path) = 0;
};
