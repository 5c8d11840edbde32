#pragma once
// The owner of the Projects panel's tree records, on the boss of the panel's
// tree view. It rebuilds the records from the cached projects document,
// answers the tree view's structural questions by node number, finds records
// by server id and takes in a project the plug-in has just created.
//
// Record pointers it answers belong to the model and are valid until the
// next Rebuild (or the model's end): keep copies or node numbers across a
// refresh, and look a record up again by server id afterwards. Node numbers
// are stable only between two rebuilds. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "quillonui/common/QLUIID.h"

class QLPanelNodeData;

class IQLPanelDataModel : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLPANELDATAMODEL;

    // The root's node number (-1); -1 also while there is no root.
    virtual int32 GetRootID() const = 0;
    // The indexed record with this node number, or null.
    virtual QLPanelNodeData* GetNode(int32 nodeNumber) const = 0;
    // The node number of the record's parent; -1 for the root, for a number
    // not in the index and while there is no root.
    virtual int32 GetParentID(int32 nodeNumber) const = 0;
    // The record's number of children; 0 for a number not in the index.
    virtual int32 GetChildCount(int32 nodeNumber) const = 0;
    // The node number of the record's n-th child (from 0); -1 for a number
    // not in the index (and for an n outside the children).
    virtual int32 GetNthChildID(int32 nodeNumber, int32 n) const = 0;
    // The position of the parent's first child with the child's node number;
    // -1 when the parent is not in the index or has no such child.
    virtual int32 GetChildIndexFor(int32 parentNumber, int32 childNumber) const = 0;
    // Reloads the tree from the cached projects document: without one the
    // model is empty; when it does not parse, the model holds the root alone.
    virtual void Rebuild() = 0;
    // True when some record is a project with this server id.
    virtual bool16 IsValidProjectID(int32 serverID) const = 0;
    // The first record, in node-number order, that is a project with this
    // server id; null when none is.
    virtual QLPanelNodeData* GetNodeByXMLID(int32 serverID) const = 0;
    // The first record, in node-number order, that is not a project and has
    // this server id (-1 gives the root); null when none is.
    virtual QLPanelNodeData* GetGroupNodeByXMLID(int32 serverID) const = 0;
    // Inserts a new project below the group with `groupServerID`, sorted
    // among its children, carrying every status code of the cached projects
    // document; nothing when the group is not in the tree. The tree view is
    // not told: the caller refreshes it.
    virtual void AddNode(int32 groupServerID, int32 projectServerID, const PMString& name) = 0;
};
