#pragma once
// The check before a send: on the send dialog's OK, once its own field
// checks have passed and before anything is exported, it lists what would go
// wrong if the front document were sent now, and the designer sends anyway
// or goes back to the dialog. It lists placed files that are missing or out
// of date, a page range naming pages the document does not have, and a
// document linked to another project than the one selected. Nothing listed,
// nothing shown.
//
// Problems and Message are pure (the texts come from the string table);
// Gather reads the document, Confirm asks. Main thread only.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

class IDocument;
class QLPanelNodeData;

class QLSendCheck {
public:
    // A project as the check names it: its server id, and its name as the
    // tree holds it ("" when the tree does not know the project).
    struct Project {
        int32 serverID = -1;
        PMString name;
    };

    // What the check found.
    struct Findings {
        // The placed files (their paths) whose link is missing or out of
        // date, in the order the document keeps them.
        std::vector<PMString> missingFiles;
        std::vector<PMString> outOfDateFiles;
        // Set when the range button is on and its text names pages the
        // document does not have: that text.
        std::optional<PMString> rangeText;
        // The document's pages as page-list text ("1-2"), for the range's line.
        PMString documentPages;
        // The project the document is linked to, and the one selected in the
        // panel; listed only when both are known and differ.
        std::optional<Project> linkedProject;
        std::optional<Project> selectedProject;
    };

    // How many files of each kind a line names; the rest are counted.
    static constexpr std::size_t kFilesNamed = 5;

    // The lines of the alert, one per thing that would go wrong, in a fixed
    // order (missing files, out-of-date files, page range, project); none
    // when all is well.
    static std::vector<PMString> Problems(const Findings& findings);
    // The alert's text for those lines: an opening line, the lines, and the
    // question whether to send anyway.
    static PMString Message(const std::vector<PMString>& problems);

    // The page names in a page-range text that are numbered (a name ending
    // in a digit: "9", "A9", "+9") and that `isPage` says the document does
    // not have, in the order the text names them. An item that is a page as a
    // whole is not split; other items are split at each "-". Names without a
    // number are left to the export's own failure.
    static std::vector<std::string> MissingNumberedPages(const std::string& rangeText,
                                                         const std::function<bool(const std::string&)>& isPage);

    // Reads the findings from the document: its placed files' link states,
    // the range text when the range button is on (`rangeText`, else null),
    // and its project link against the selected project (null when no
    // project is selected). `chosenProject` is a project the designer chose
    // on purpose for this send (-1 for none): a link to another project is
    // then not listed.
    static Findings Gather(IDocument& document, const PMString* rangeText, const QLPanelNodeData* selectedProject,
                           int32 chosenProject);

    enum class Answer { kSend, kGoBack };
    // Shows the alert when something is listed (buttons "Send Anyway" and
    // "Go Back", the default) and answers the designer's choice; kSend when
    // nothing is listed.
    static Answer Confirm(const Findings& findings);

    // The new-project dialog names the project it has just made for the
    // front document; the send dialog that follows takes it (once).
    static void ChoseNewProject(int32 serverID) { mChosenProject = serverID; }
    static int32 TakeChosenProject() {
        const int32 chosen = mChosenProject;
        mChosenProject = -1;
        return chosen;
    }

private:
    static int32 mChosenProject;
};
