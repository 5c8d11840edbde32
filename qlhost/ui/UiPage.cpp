#include "qlhost/ui/UiPage.h"

namespace {
// kPageHtml, kPageScript, kPageStyle: the files of qlhost/ui/page/ (made by the build).
#include "qlhost/ui/UiPageFiles.inc"
}  // namespace

std::string UiPage::Html(std::string_view token) {
    std::string html(kPageHtml);
    static constexpr std::string_view kMark = "@TOKEN@";
    for (size_t at = html.find(kMark); at != std::string::npos; at = html.find(kMark, at + token.size()))
        html.replace(at, kMark.size(), token);
    return html;
}

std::string_view UiPage::Script() { return kPageScript; }

std::string_view UiPage::Style() { return kPageStyle; }
