#pragma once
// The web page of `qlhost --ui`: its HTML, script and style, built into the
// program from qlhost/ui/page/ (no file is read at run time, nothing is
// fetched from elsewhere).
#include <string>
#include <string_view>

class UiPage {
public:
    // The page, its links carrying `token` (hex digits only).
    static std::string Html(std::string_view token);
    static std::string_view Script();
    static std::string_view Style();
};
