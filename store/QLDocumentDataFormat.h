#pragma once
// The document data's form inside a document file. The document model calls
// these when it saves and opens a document: Serialize gives the text to keep
// with the document, Deserialize restores it into the document's
// IQLDocumentData. The text is a record of QLRecordText:
//
//   QuillonDocumentData 1
//   ProjectID=12
//   StatusID=-1
//   DocumentName=Flyer.pdf
//   End
#include <string>
#include <string_view>

class IQLDocumentData;

class QLDocumentDataFormat {
public:
    static constexpr int kVersion = 1;

    static std::string Serialize(const IQLDocumentData& data);
    // Sets all three values from the text (a value missing from it takes its
    // default: -1, -1, ""). On a malformed text answers false with the reason
    // in `error` and leaves `data` unchanged.
    static bool Deserialize(std::string_view text, IQLDocumentData& data, std::string& error);
};
