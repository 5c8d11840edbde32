/*
 * Writes and reads the document data as one QLRecordText record under the kind QuillonDocumentData
 * and kVersion. Deserialize gathers the values into locals and copies them into `data` only after
 * ReadRecord has accepted the whole text, so a rejected text never leaves `data` half set.
 */
#include "store/QLDocumentDataFormat.h"

#include "store/api/IQLDocumentData.h"
#include "store/api/QLRecordText.h"

namespace {
constexpr std::string_view kKind = "QuillonDocumentData";
}

std::string QLDocumentDataFormat::Serialize(const IQLDocumentData& data) {
    std::string out;
    QLRecordText::AppendHeader(out, kKind, kVersion);
    QLRecordText::AppendField(out, "ProjectID", std::to_string(data.GetProjectID()));
    QLRecordText::AppendField(out, "StatusID", std::to_string(data.GetStatusID()));
    // The name goes through Escape here and back through Unescape in Deserialize; the two numbers
    // need neither.
    QLRecordText::AppendField(out, "DocumentName", QLRecordText::Escape(data.GetDocumentName().GetUTF8String()));
    QLRecordText::AppendEnd(out);
    return out;
}

bool QLDocumentDataFormat::Deserialize(std::string_view text, IQLDocumentData& data, std::string& error) {
    int32 projectID = -1, statusID = -1;
    std::string name;
    bool seenProject = false, seenStatus = false, seenName = false;
    // Marks a field as seen and gives a reason the second time it appears; an empty answer means
    // the line is accepted.
    const auto once = [](bool& seen, std::string_view key) -> std::string {
        if (seen) return "the field " + std::string(key) + " is given twice";
        seen = true;
        return {};
    };
    // Answers an empty string to accept the line, or the reason it is rejected. A key given twice
    // fails before its value is parsed.
    const auto onField = [&](std::string_view key, std::string_view value) -> std::string {
        if (key == "ProjectID") {
            if (auto why = once(seenProject, key); !why.empty()) return why;
            return QLRecordText::ParseInteger(value, projectID) ? "" : "a bad value for ProjectID";
        }
        if (key == "StatusID") {
            if (auto why = once(seenStatus, key); !why.empty()) return why;
            return QLRecordText::ParseInteger(value, statusID) ? "" : "a bad value for StatusID";
        }
        if (key == "DocumentName") {
            if (auto why = once(seenName, key); !why.empty()) return why;
            return QLRecordText::Unescape(value, name) ? "" : "a bad value for DocumentName";
        }
        return {};  // a key this version does not know
    };
    if (!QLRecordText::ReadRecord(text, kKind, kVersion, onField, error)) return false;
    data.SetProjectID(projectID);
    data.SetStatusID(statusID);
    data.SetDocumentName(PMString(name));
    return true;
}
