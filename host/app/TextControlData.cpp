/*
 * Stores the widget's text, then invalidates the view and broadcasts kTextChangeStateMessage when
 * the flags ask for it.
 */
#include "host/app/TextControlData.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/ISubject.h"

void TextControlData::SetString(const PMString& text, bool16 invalidate, bool16 notify) {
    text_ = text;
    if (auto* view = Sibling<IControlView>(); view && invalidate) view->Invalidate();
    if (auto* subject = Sibling<ISubject>(); subject && notify)
        subject->Change(kTextChangeStateMessage, ITextControlData::kDefaultIID);
}
