#include "qlhost/console/MenuPrinter.h"

#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"

std::string MenuPrinter::Describe(const MenuRequest& menu) {
    std::string line = "menu: " + OneLine(menu.menuPath.GetUTF8String()) + " [";
    bool first = true;
    for (const MenuRequest::Item& item : menu.items) {
        if (!first) line += '|';
        first = false;
        if (item.separator) {
            line += '-';
            continue;
        }
        line += OneLine(item.name.Shown().GetUTF8String());
        if (!item.enabled) line += " (disabled)";
        else if (item.checked) line += " (checked)";
    }
    return line + "]";
}

ActionID MenuPrinter::ShowMenu(const MenuRequest& menu) {
    ++shown_;
    console_.Line(Describe(menu));
    return ActionID();
}
