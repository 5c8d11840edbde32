/*
 * Declares the boss's drop-down list controller. Its only state is the selected index, which
 * starts at kNoSelection until Select succeeds.
 */
#pragma once
// The host's IDropDownListController (kDropDownListControllerImpl).
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/ObjectModel.h"

class DropDownListController : public CPMUnknown<IDropDownListController> {
public:
    explicit DropDownListController(Boss* boss) : CPMUnknown<IDropDownListController>(boss) {}

    bool16 Select(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
    int32 GetSelected() const override;

private:
    int32 selected_ = kNoSelection;
};
