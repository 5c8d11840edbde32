#pragma once
// Prints what the plug-in recorded of the sends that ended:
//   sent: TARGET FILE     a completed send (TARGET as the SendTo setting names it)
//   upload: cancelled     a cancelled upload
// A failed upload prints nothing here: its alert has said so.
class Console;

class SendEventPrinter {
public:
    SendEventPrinter() = delete;

    // Takes the plug-in's events and prints them; answers how many there
    // were (failures, which print nothing here, included).
    static int Print(Console& console);
};
