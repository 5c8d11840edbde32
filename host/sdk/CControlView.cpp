/*
 * Frame and enable changes store the new value and, when asked, count an invalidation through
 * Invalidate.
 */
#include "host/sdk/CControlView.h"

void CControlView::SetFrame(const PMRect& frame, bool16 invalidate) {
    frame_ = frame;
    if (invalidate) Invalidate();
}

void CControlView::Resize(const PMPoint& dimensions, bool16 invalidate) {
    // Keeps the top-left corner: frame (10,20,…) resized to (30,40) becomes (10,20,40,60).
    SetFrame(PMRect(frame_.Left(), frame_.Top(), frame_.Left() + dimensions.X(), frame_.Top() + dimensions.Y()),
             invalidate);
}

void CControlView::Enable(bool16 doEnable, bool16 invalidate) {
    enabled_ = doEnable ? kTrue : kFalse;
    if (invalidate) Invalidate();
}
