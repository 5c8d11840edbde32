#include "quillonui/xml/QLProjectsFileReader.h"

#include "quillonui/common/QLPathUtils.h"
#include "quillonui/xml/QLXmlDataHandling.h"

void QLProjectsFileReader::GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.ScanProjectsDocument(path.GetUTF8String());
    if (!reader.IsParseFailed()) reader.GetStatusCodesInfo(list);
}

void QLProjectsFileReader::GetRelinkPaths(QLRelinkPaths& pairs) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.ScanProjectsDocument(path.GetUTF8String());
    if (!reader.IsParseFailed()) reader.GetRelinkPaths(pairs);
}

void QLProjectsFileReader::GetCreateProjects(int16& allowed) {
    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.ScanProjectsDocument(path.GetUTF8String());
    if (!reader.IsParseFailed()) reader.GetCreateProjects(allowed);
}
