#include "host/sdk/DVEditBoxEventHandler.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/ITextControlData.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The key handler of the send dialog's page-range box: every key command and
// every key release announces a text change, so that the range button turns
// on and the file name follows each key stroke; the host's edit-box handling
// then types the key as usual. No key is filtered.
class QLUIPageRangeEditBoxEH : public DVEditBoxEventHandler {
public:
    explicit QLUIPageRangeEditBoxEH(Boss* boss) : DVEditBoxEventHandler(boss) {}

    // IEventHandler
    bool16 KeyCmd(IEvent* e) override {
        AnnounceTextChange();
        return DVEditBoxEventHandler::KeyCmd(e);
    }
    bool16 KeyUp(IEvent* e) override {
        AnnounceTextChange();
        return DVEditBoxEventHandler::KeyUp(e);
    }

private:
    void AnnounceTextChange() const {
        if (auto* subject = Sibling<ISubject>()) subject->Change(kTextChangeStateMessage, ITextControlData::kDefaultIID);
    }
};

QLUI_DEFINE_FACTORY(QLUIPageRangeEditBoxEH, kQLUIPageRangeEditBoxEHImpl);
