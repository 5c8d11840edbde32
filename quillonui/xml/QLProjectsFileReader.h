#pragma once
// Readers of one value of the cached projects document (projects.xml in the
// plug-in folder). Each reads the document afresh, in one streaming pass (no
// document tree is made), and only as far as its value needs: the root
// element's attributes come first, the status codes end with the first
// `statuscodes` element. When there is no document, or the part read does
// not parse, the argument keeps its value.
#include <memory>

#include "host/sdk/K2Vector.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/xml/QLRelinkPaths.h"

class QLProjectsFileReader {
public:
    QLProjectsFileReader() = delete;

    // Appends all status codes of the document.
    static void GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list);
    // Appends the relink path pairs of the document's `replacepaths`.
    static void GetRelinkPaths(QLRelinkPaths& pairs);
    // Sets `allowed` after the document's `create_projects` (callers preset 0).
    static void GetCreateProjects(int16& allowed);
    // The record the projects tree would hold for the project with server id
    // `serverID` (name, status codes; no pages), found without building the
    // tree; null when the tree would not show that project.
    static std::unique_ptr<QLPanelNodeData> GetProject(int32 serverID);
};
