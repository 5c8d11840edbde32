#include "host/sdk/DVEditBoxEventHandler.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/ITextControlData.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The key handler of the send dialog's user text box: a key release after a
// key command announces a text change, so that the file name follows each
// key stroke; the host's edit-box handling types the key as usual. No key is
// filtered.
class QLUITextEditBoxEH : public DVEditBoxEventHandler {
public:
    explicit QLUITextEditBoxEH(Boss* boss) : DVEditBoxEventHandler(boss) {}

    // IEventHandler
    bool16 KeyCmd(IEvent* e) override {
        keyCommandSeen_ = true;
        return DVEditBoxEventHandler::KeyCmd(e);
    }
    bool16 KeyUp(IEvent* e) override {
        if (keyCommandSeen_) {
            if (auto* subject = Sibling<ISubject>())
                subject->Change(kTextChangeStateMessage, ITextControlData::kDefaultIID);
            keyCommandSeen_ = false;
        }
        return DVEditBoxEventHandler::KeyUp(e);
    }

private:
    // A key command was seen and not yet announced.
    bool keyCommandSeen_ = false;
};

QLUI_DEFINE_FACTORY(QLUITextEditBoxEH, kQLUITextEditBoxEHImpl);
