/*
 * Prints each opened address with its passwords masked, and starts the browser on the unmasked
 * address only when switched on in a desktop session.
 */
#include "qlhost/console/URLPrinter.h"

#include "host/app/DesktopBrowser.h"
#include "qlhost/console/AddressMask.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"

bool16 URLPrinter::OpenURL(const std::string& url) {
    console_.Line("open url: " + OneLine(MaskAddressPasswords(url)));
    if (!browserOn_ || !DesktopBrowser::InDesktopSession()) return kTrue;
    std::string error;
    if (!DesktopBrowser().Open(url, error)) console_.Error("the browser was not started: " + error);
    return kTrue;
}
