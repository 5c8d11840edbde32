#pragma once
// The projects tree as text, one line per node, depth first in display
// order, two blanks of indent per level below the root (UTF-8, each line
// ending in "\n"):
//   Root
//     G <name> [id=<server id> node=<node number>]
//       P <name> [id=<server id> node=<node number>] status=<ids,...> pages=<from-to,...>
// The headless host prints trees in this form.
#include <cstddef>
#include <functional>
#include <string>

class QLPanelNodeData;

class QLTreeDump {
public:
    QLTreeDump() = delete;

    // The authoritative record of a node, given the copy of it in its
    // parent's children (which may lack the node's own children); null to
    // keep the copy.
    using IndexedRecord = std::function<const QLPanelNodeData*(const QLPanelNodeData& copy)>;

    // Takes the text a line at a time (each ending in "\n").
    using LineSink = std::function<void(const std::string& line)>;

    // The tree below `root`, each child copy replaced by its indexed record.
    static std::string Dump(const QLPanelNodeData& root, const IndexedRecord& indexed);
    // The same text, handed out line by line as it is made: the text of a
    // deep tree grows with the square of its depth (the indents), the memory
    // this needs only with the tree.
    static void Write(const QLPanelNodeData& root, const IndexedRecord& indexed, const LineSink& sink);
    // One node's line, without its children.
    static void AppendLine(std::string& out, const QLPanelNodeData& record, size_t depth);
};
