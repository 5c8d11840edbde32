#include "store/QLDocumentDataFormat.h"

#include "store/QLStoreText.h"
#include "store/api/IQLDocumentData.h"

namespace {
constexpr std::string_view kKind = "QuillonDocumentData";
}

std::string QLDocumentDataFormat::Serialize(const IQLDocumentData& data) {
    std::string out;
    QLStoreText::AppendHeader(out, kKind, kVersion);
    QLStoreText::AppendField(out, "ProjectID", std::to_string(data.GetProjectID()));
    QLStoreText::AppendField(out, "StatusID", std::to_string(data.GetStatusID()));
    QLStoreText::AppendField(out, "DocumentName", QLStoreText::Escape(data.GetDocumentName().GetUTF8String()));
    QLStoreText::AppendEnd(out);
    return out;
}

bool QLDocumentDataFormat::Deserialize(std::string_view text, IQLDocumentData& data, std::string& error) {
    int32 projectID = -1, statusID = -1;
    std::string name;
    bool seenProject = false, seenStatus = false, seenName = false;
    const auto once = [](bool& seen, std::string_view key) -> std::string {
        if (seen) return "the field " + std::string(key) + " is given twice";
        seen = true;
        return {};
    };
    const auto onField = [&](std::string_view key, std::string_view value) -> std::string {
        if (key == "ProjectID") {
            if (auto why = once(seenProject, key); !why.empty()) return why;
            return QLStoreText::ParseInt32(value, projectID) ? "" : "a bad value for ProjectID";
        }
        if (key == "StatusID") {
            if (auto why = once(seenStatus, key); !why.empty()) return why;
            return QLStoreText::ParseInt32(value, statusID) ? "" : "a bad value for StatusID";
        }
        if (key == "DocumentName") {
            if (auto why = once(seenName, key); !why.empty()) return why;
            return QLStoreText::Unescape(value, name) ? "" : "a bad value for DocumentName";
        }
        return {};  // a key this version does not know
    };
    if (!QLStoreText::ReadRecord(text, kKind, kVersion, onField, error)) return false;
    data.SetProjectID(projectID);
    data.SetStatusID(statusID);
    data.SetDocumentName(PMString(name));
    return true;
}
