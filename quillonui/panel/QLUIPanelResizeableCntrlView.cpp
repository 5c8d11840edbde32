#include "host/sdk/PalettePanelView.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The Projects panel's view: holds the panel's size within its bounds when
// the user resizes it. The frame persists through the base class.
class QLUIPanelResizeableCntrlView : public PalettePanelView {
public:
    explicit QLUIPanelResizeableCntrlView(Boss* boss) : PalettePanelView(boss) {}

    // Width from 200 to 1100, height from 200 to 700; a value up to
    // 0.00000001 beyond a bound is kept.
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override;
};

QLUI_DEFINE_FACTORY(QLUIPanelResizeableCntrlView, kQLUIPanelResizeableCntrlViewImpl);

namespace {

constexpr PMReal kTolerance = 0.00000001;

PMReal Bounded(PMReal value, PMReal lowest, PMReal highest) {
    if (value > highest + kTolerance) return highest;
    if (value < lowest - kTolerance) return lowest;
    return value;
}

}  // namespace

PMPoint QLUIPanelResizeableCntrlView::ConstrainDimensions(const PMPoint& dimensions) const {
    return PMPoint(Bounded(dimensions.X(), 200, 1100), Bounded(dimensions.Y(), 200, 700));
}
