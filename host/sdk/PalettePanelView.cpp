/*
 * Persists a palette panel's frame as four rounded 32-bit edges.
 */
#include "host/sdk/PalettePanelView.h"

#include <cmath>

#include "host/sdk/IPMStream.h"

void PalettePanelView::ReadWrite(IPMStream* stream, ImplementationID) {
    if (!stream) return;
    const PMRect frame = GetFrame();
    // The array starts from the current frame in both directions, so one transfer loop either
    // writes these values or overwrites them on read, in left, top, right, bottom order.
    int32 edges[4] = {static_cast<int32>(std::lround(frame.Left())), static_cast<int32>(std::lround(frame.Top())),
                      static_cast<int32>(std::lround(frame.Right())), static_cast<int32>(std::lround(frame.Bottom()))};
    for (int32& edge : edges) stream->XferInt32(edge);
    if (stream->IsReading() && stream->GetStreamState()) SetFrame(PMRect(edges[0], edges[1], edges[2], edges[3]));
}
