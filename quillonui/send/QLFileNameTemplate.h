#pragma once
// The file name template of the send dialog: the server's template text,
// split at every "$" into segments, each segment a placeholder name or text
// of its own, composed into the name of the file a send writes.
//
// The send dialog's controller composes the name once at set-up and its
// observer on every change; they differ only in the values of the
// "page_number" and "user_input" segments, which each gives itself. Main
// thread only.
#include <functional>
#include <optional>
#include <string>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"

class IDocument;

class QLFileNameTemplate {
public:
    QLFileNameTemplate() = delete;

    // Used when the projects document gives no template.
    static constexpr const char* kDefaultTemplate = "$project_code$_$file_name$-$user_input$";
    // The characters that never reach a composed name.
    static constexpr const char* kForbiddenCharacters = ":/\"?\\<>|*";

    // What the segments other than "page_number" and "user_input" are made of.
    struct Values {
        // The project selected in the panel, when a project is selected.
        std::optional<QLPanelNodeData> project;
        // The front document (not owned), or null.
        IDocument* frontDocument = nullptr;
        // The user name of the settings.
        PMString userName;
        // The status drop-down's selected position (-1 none) and its text.
        int32 statusPosition = -1;
        PMString statusText;
    };

    // Splits `templateText` at its "$" separators and appends, for each
    // segment before the last "$", the value `segmentValue` gives it (empty
    // segments give nothing; text after the last "$" is not used). Then
    // removes every forbidden character. The result is marked as not to be
    // translated.
    static PMString Compose(const PMString& templateText,
                            const std::function<PMString(const std::string& segment)>& segmentValue);

    // The value of a segment that both compositions give alike: the
    // placeholders other than "page_number" and "user_input", and any text
    // that is no placeholder (the text itself). Nothing for those two.
    static std::optional<PMString> CommonValue(const std::string& segment, const Values& values);

    // The document's name cut before the first ".indd" (letter case counts).
    static PMString DocumentBaseName(const PMString& documentName);

    // Removes every forbidden character.
    static PMString RemoveForbidden(const PMString& text);
};
