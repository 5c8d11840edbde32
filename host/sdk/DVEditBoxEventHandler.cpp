#include "host/sdk/DVEditBoxEventHandler.h"

#include <string>

#include "host/sdk/IEvent.h"
#include "host/sdk/ITextControlData.h"

namespace {

void AppendUTF8(std::string& out, uint32 c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;  // the lead byte of the character
    }
}

}  // namespace

bool16 DVEditBoxEventHandler::KeyDown(IEvent*) { return kFalse; }

bool16 DVEditBoxEventHandler::KeyCmd(IEvent* e) {
    if (!e) return kFalse;
    auto* data = Sibling<ITextControlData>();
    if (!data) return kFalse;
    const uint32 c = e->GetChar();
    if (c == 0 || c == IEvent::kTabKey || c == IEvent::kReturnKey) return kFalse;
    std::string text = data->GetString().GetUTF8String();
    if (c == IEvent::kBackspaceKey) DropLastCharacter(text);
    else AppendUTF8(text, c);
    PMString next(text);
    next.SetTranslatable(false);
    data->SetString(next, kTrue, kTrue);
    return kTrue;
}

bool16 DVEditBoxEventHandler::KeyUp(IEvent*) { return kTrue; }

bool16 DVEditBoxEventHandler::LButtonDn(IEvent*) { return kTrue; }
