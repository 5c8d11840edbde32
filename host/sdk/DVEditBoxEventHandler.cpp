/*
 * Edits a text box through its sibling ITextControlData. Each character key is appended as UTF-8,
 * backspace removes the last character, and the new string is set back with notification.
 */
#include "host/sdk/DVEditBoxEventHandler.h"

#include <string>

#include "host/sdk/IEvent.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/UTF8Text.h"

namespace {

// Removes the text's last character; a malformed byte counts as one.
void DropLastCharacter(std::string& text) {
    // Each pass records where a character starts, so `last` ends at the final character's start:
    // "aé" gives 1, leaving "a". Empty text leaves `last` at 0, and nothing is erased.
    size_t last = 0;
    char32_t c = 0;
    for (size_t at = 0; at < text.size();) {
        last = at;
        UTF8Text::Next(text, at, c);
    }
    text.erase(last);
}

}  // namespace

bool16 DVEditBoxEventHandler::KeyDown(IEvent*) { return kFalse; }

bool16 DVEditBoxEventHandler::KeyCmd(IEvent* e) {
    if (!e) return kFalse;
    auto* data = Sibling<ITextControlData>();
    if (!data) return kFalse;
    const uint32 c = e->GetChar();
    // NUL, tab and return are not handled (kFalse), and the text stays unchanged.
    if (c == 0 || c == IEvent::kTabKey || c == IEvent::kReturnKey) return kFalse;
    std::string text = data->GetString().GetUTF8String();
    if (c == IEvent::kBackspaceKey) DropLastCharacter(text);
    else UTF8Text::Append(text, c);
    PMString next(text);
    next.SetTranslatable(false);
    data->SetString(next, kTrue, kTrue);
    return kTrue;
}

bool16 DVEditBoxEventHandler::KeyUp(IEvent*) { return kTrue; }

bool16 DVEditBoxEventHandler::LButtonDn(IEvent*) { return kTrue; }
