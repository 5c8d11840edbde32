/*
 * Each reader gets the projects document's path, returning with its argument unchanged when there
 * is none, then scans one part of the file with a fresh QLXmlDataHandling and copies the value out
 * only if that scan parsed. GetProject instead passes the path and id to FindProject and returns
 * its record.
 */
#include "quillonui/xml/QLProjectsFileReader.h"

#include "quillonui/common/QLPathUtils.h"
#include "quillonui/xml/QLXmlDataHandling.h"

void QLProjectsFileReader::GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    // StatusCodes reads as far as the status codes; the relink and create-projects readers need
    // only the Root part.
    reader.ScanProjectsDocumentPart(path.GetUTF8String(), QLXmlDataHandling::ScanPart::StatusCodes);
    if (!reader.IsParseFailed()) reader.GetStatusCodesInfo(list);
}

void QLProjectsFileReader::GetRelinkPaths(QLRelinkPaths& pairs) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.ScanProjectsDocumentPart(path.GetUTF8String(), QLXmlDataHandling::ScanPart::Root);
    if (!reader.IsParseFailed()) reader.GetRelinkPaths(pairs);
}

void QLProjectsFileReader::GetCreateProjects(int16& allowed) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.ScanProjectsDocumentPart(path.GetUTF8String(), QLXmlDataHandling::ScanPart::Root);
    if (!reader.IsParseFailed()) reader.GetCreateProjects(allowed);
}

std::unique_ptr<QLPanelNodeData> QLProjectsFileReader::GetProject(int32 serverID) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return nullptr;
    QLXmlDataHandling reader;
    return reader.FindProject(path.GetUTF8String(), serverID);
}
