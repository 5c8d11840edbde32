#pragma once
// The host's user interface as the web page reads it, as JSON, made from the
// host's own descriptions (UIDriver): the Projects panel with its widgets,
// tooltips and tree rows, the open dialogs with their widgets, the last menu
// shown, the plug-in's actions, the open documents, the clock, the question
// waiting for an answer, and the events (lines printed, alerts) after the
// page's last one. Texts are given as the host shows them, never as markup.
// Main thread only.
#include <cstdint>
#include <string>

class MenuPrinter;
class UiEventLog;
class UiQuestion;

class UiSnapshot {
public:
    static std::string Make(uint64_t sinceEvent, const UiEventLog& events, const UiQuestion& questions,
                            const MenuPrinter& menus);
};
