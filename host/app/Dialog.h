#pragma once
// The host's IDialog (kDialogImpl), on dialog bosses (kDialogBoss). The
// dialog manager keeps a reference while the dialog is open.
#include "host/sdk/IDialog.h"
#include "host/sdk/ObjectModel.h"

class Dialog : public CPMUnknown<IDialog> {
public:
    explicit Dialog(Boss* boss) : CPMUnknown<IDialog>(boss) {}

    void Open() override;
    void Close() override;
    bool16 IsOpen() const override { return open_; }
    DialogType GetDialogType() const override { return type_; }
    void SetTitle(const PMString& title) override { title_ = title; }
    PMString GetTitle() const override { return title_; }
    void SetSelectedWidget(const WidgetID& id) override { selected_ = id; }
    WidgetID GetSelectedWidget() const override { return selected_; }

    void SetDialogType(DialogType type) { type_ = type; }

private:
    bool16 open_ = kFalse;
    DialogType type_ = kMovableModal;
    PMString title_;
    WidgetID selected_;
};
