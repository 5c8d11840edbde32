#pragma once
// The IWidgetKind of the host widget classes of one kind.
#include "host/app/IWidgetKind.h"
#include "host/sdk/ObjectModel.h"

template <WidgetKind Kind>
class WidgetKindImpl : public CPMUnknown<IWidgetKind> {
public:
    explicit WidgetKindImpl(Boss* boss) : CPMUnknown<IWidgetKind>(boss) {}
    WidgetKind GetKind() const override { return Kind; }
};
