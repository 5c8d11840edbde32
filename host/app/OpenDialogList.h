#pragma once
// The list of open dialogs, kept by the dialog manager (DialogMgr): a dialog
// adds itself when it opens and removes itself when it closes. Here apart
// from the manager so that a dialog knows the list without knowing the
// manager that makes dialogs.
class IDialog;

class OpenDialogList {
public:
    // Keeps a reference to the dialog while it is listed.
    virtual void AddOpenDialog(IDialog* dialog) = 0;
    virtual void RemoveOpenDialog(IDialog* dialog) = 0;

protected:
    ~OpenDialogList() = default;
};
