#pragma once
// One build of the projects tree below a record: makes and numbers the
// record's subgroups (the root's build first all project records), attaches
// them to their parents, indexes them and builds the groups below them,
// exactly as a depth-first recursion over the groups would do, within a
// budget of record memory. The build keeps its own stack of open groups, so
// the depth of the document's nesting needs no native stack.
//
// The build reads the document and makes its records through the reader
// that parsed it (Reader): the reader owns the node counter, the project
// records by group and the parse. One object per build; main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "host/sdk/HostTypes.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/RangeProgressBar.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/xml/QLProjectsIndex.h"

class QLTreeBuild {
public:
    // Group server id to the project records of that group, in document order.
    using ProjectsByGroup = std::map<int32, K2Vector<QLPanelNodeData*>>;

    // What a build asks of the reader whose document it builds.
    class Reader {
    public:
        // A parse or scan is there to read.
        virtual bool HasDocument() const = 0;
        // The document's index, made on first use.
        virtual QLProjectsIndex& Index() = 0;
        // Makes the project records of the document into ProjectsOfGroups(),
        // counting each against the build's budget (Spend) and stopping when
        // it is spent.
        virtual void InitializeChildren(QLTreeBuild& build) = 0;
        // A record of a child group, numbered with the node counter's value;
        // the counter does not move (CountNode does, once the record is kept).
        virtual std::unique_ptr<QLPanelNodeData> GetGroupNode(const QLProjectsIndex::ChildGroup& group) = 0;
        virtual void CountNode() = 0;
        // The project records by group; records the build frees leave it.
        virtual ProjectsByGroup& ProjectsOfGroups() = 0;
        // Frees the parsed document, keeping the index the build reads.
        virtual void ReleaseParsedDocument() = 0;

    protected:
        ~Reader() = default;
    };

    // A build that indexes its records in `index` and may make `budget`
    // bytes of records (RecordBytes), counting each record made and each
    // copy a parent takes.
    QLTreeBuild(Reader& reader, QLPanelNodeIndex& index, size_t budget);
    QLTreeBuild(const QLTreeBuild&) = delete;
    QLTreeBuild& operator=(const QLTreeBuild&) = delete;

    // Lets the build free the reader's parse as soon as the project records
    // are made: the rest of a root's build reads only the records and the
    // index.
    void ReleaseDocumentWhenRead() { releaseDocument_ = true; }

    // Builds the children of the root (server id -1) or of a group record,
    // and of all groups below it. At the end of a root's build the project
    // records no group took are freed. A build that passes the budget stops
    // with one warning; so does a group found inside itself, which is shown
    // empty.
    void BuildChildren(QLPanelNodeData* record);
    // Attaches `siblings` (sorted by name) to `parent`: sets each one's
    // parent, appends a copy to the parent's children, indexes it (an
    // existing entry for its number stays) and, for a group, builds its
    // children. Warnings as for BuildChildren.
    void AttachSiblings(const K2Vector<QLPanelNodeData*>& siblings, QLPanelNodeData* parent);

    // Counts `bytes` of records against the budget; false once the budget is
    // spent (the build then stops).
    bool Spend(size_t bytes);
    // The memory a record holds, roughly: the record and the texts and lists
    // it owns. A parent's copy of a child holds as much again.
    static size_t RecordBytes(const QLPanelNodeData& record);

private:
    // A group whose children are being attached.
    struct Frame {
        QLPanelNodeData* record;
        std::unique_ptr<RangeProgressBar> bar;  // closes when the frame ends
        K2Vector<QLPanelNodeData*> siblings;    // sorted, being attached
        size_t next = 0;
        bool projectsPending = false;    // a group's projects follow its subgroups
        bool reserved = false;           // the record has room for its children
        size_t groupOrdinal = kNoGroup;  // the element being built
    };
    static constexpr size_t kNoGroup = static_cast<size_t>(-1);

    void BeginChildren(QLPanelNodeData* record);
    void RunBuild();
    void FinishBuild(bool rootBuild);
    void ReleaseUnattachedProjects();
    // Room in `parent` for `coming` more children, so that attaching them
    // moves none: each project's copy is the largest part of the tree.
    void Reserve(QLPanelNodeData& parent, size_t coming) const;
    // Puts the attached records into the node index, in the order they were
    // attached as far as it matters (of two with one number the first
    // attached stays), as one pass in number order.
    void IndexAttached();
    // Stops the build: frees the group records made but not yet attached.
    void AbandonBuild();

    Reader& reader_;
    QLPanelNodeIndex& nodeIndex_;
    std::vector<Frame> stack_;  // innermost last
    // Records attached but not yet in the node index: inserting them in
    // number order, once, touches the index's nodes in order instead of at
    // random.
    struct Attached {
        int32 number;
        uint32 order;  // of attaching, for records of one number
        QLPanelNodeData* record;
    };
    std::vector<Attached> attached_;
    std::vector<bool> building_;  // by group ordinal: on the stack now
    std::unordered_set<int32> groupsWithProjects_;
    size_t budgetLeft_ = 0;         // bytes of records the build may still make
    bool releaseDocument_ = false;  // free the parse once the build is done with it
    bool groupInsideItself_ = false;
    bool overBudget_ = false;
};
