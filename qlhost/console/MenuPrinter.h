#pragma once
// Shows the host's menus as one line on standard output and chooses nothing
// (the host program may choose later from the last menu shown):
//
//   menu: PATH [ITEM|ITEM (disabled)|-|ITEM (checked)]
//
// PATH is the menu path as written; each item is its translated name, a
// separator is "-", and an empty menu prints "[]". Main thread only.
#include "host/app/IMenuSink.h"

class Console;

class MenuPrinter final : public IMenuSink {
public:
    explicit MenuPrinter(Console& console) : console_(console) {}

    // IMenuSink
    ActionID ShowMenu(const MenuRequest& menu) override;

    // The line a menu prints.
    static std::string Describe(const MenuRequest& menu);

    // How many menus have been shown: a new menu counts one more.
    uint64 ShownCount() const { return shown_; }

private:
    Console& console_;
    uint64 shown_ = 0;
};
