/*
 * Renders a projects tree as indented text. Write walks it depth first with an explicit stack of
 * (record, depth) pairs, formats each node through AppendLine into one reused buffer and hands
 * each line to the sink. Dump gathers those lines into a single string.
 */
#include "quillonui/xml/QLTreeDump.h"

#include <utility>
#include <vector>

#include "quillonui/QLPanel/QLPanelNodeData.h"

void QLTreeDump::AppendLine(std::string& out, const QLPanelNodeData& record, size_t depth) {
    out.append(2 * depth, ' ');
    // The root line carries only its name: no kind letter, ids, status or pages.
    if (depth == 0) {
        out += record.GetNodeName().GetUTF8String();
        out += '\n';
        return;
    }
    out += record.IsProject() ? "P " : "G ";
    out += record.GetNodeName().GetUTF8String();
    out += " [id=" + std::to_string(record.GetProjectXMLID()) + " node=" + std::to_string(record.GetProjectID()) + "]";
    if (record.IsProject()) {
        out += " status=";
        for (int32 i = 0; i < record.StatusCount(); ++i) {
            if (i) out += ',';
            out += std::to_string(record.GetNthStatus(i).id);
        }
        out += " pages=";
        for (int32 i = 0; i < record.PageInfoCount(); ++i) {
            if (i) out += ',';
            const PageInfo& range = record.GetNthPageInfo(i);
            out += std::to_string(range.firstPage) + "-" + std::to_string(range.lastPage);
        }
    }
    out += '\n';
}

std::string QLTreeDump::Dump(const QLPanelNodeData& root, const IndexedRecord& indexed) {
    std::string out;
    Write(root, indexed, [&out](const std::string& line) { out += line; });
    return out;
}

void QLTreeDump::Write(const QLPanelNodeData& root, const IndexedRecord& indexed, const LineSink& sink) {
    std::string line;
    // An explicit stack: the depth of the tree needs no native stack.
    std::vector<std::pair<const QLPanelNodeData*, size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [record, depth] = pending.back();
        pending.pop_back();
        // The buffer is reused for every node, so it is emptied before each line is built.
        line.clear();
        AppendLine(line, *record, depth);
        sink(line);
        // Children are pushed last to first so the first child is popped, and written, first:
        // children A, B, C are pushed as C, B, A.
        for (int32 i = record->ChildCount() - 1; i >= 0; --i) {
            const QLPanelNodeData& copy = record->GetNthChild(i);
            // A parent's copy may lack the node's own children; the indexed record supplies them.
            // An empty callback or a null result keeps the copy.
            const QLPanelNodeData* found = indexed ? indexed(copy) : nullptr;
            pending.emplace_back(found ? found : &copy, depth + 1);
        }
    }
}
