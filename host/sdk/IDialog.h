#pragma once
// A dialog window, on the dialog's boss (a class derived from kDialogBoss,
// made by IDialogMgr from a view resource). The boss is also the dialog's
// top panel: IControlView (the window's frame), IPanelControlData (its
// widgets), and the plug-in's IDialogController and IObserver. Implemented
// by the host. Main thread only.
//
// Open shows the dialog, runs InitializeDialogFields of every controller in
// it and then AutoAttach of every widget's observer; the host keeps the
// dialog while it is open, so the creator may drop its reference after
// Open. The host is headless: Open returns at once and the dialog stays
// open (the front one is the last opened) until it is closed, normally by
// its observer when OK or Cancel is pressed (CDialogObserver).
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

class IDialog : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(320);
    enum DialogType { kModeless = 0, kMovableModal = 1, kModal = 2 };

    virtual void Open() = 0;
    // AutoDetach of every observer, then the host lets the dialog go. Nothing
    // when the dialog is not open.
    virtual void Close() = 0;
    virtual bool16 IsOpen() const = 0;
    virtual DialogType GetDialogType() const = 0;

    // The window title.
    virtual void SetTitle(const PMString& title) = 0;
    virtual PMString GetTitle() const = 0;

    // The widget the dialog selects (gives the key focus): the widget a
    // refused validation answered. kInvalidWidgetID for none.
    virtual void SetSelectedWidget(const WidgetID& id) = 0;
    virtual WidgetID GetSelectedWidget() const = 0;
};
