#pragma once
// The page-range text of a page list (see IPageList for the rules): reading
// a text into page positions and writing positions as text. Works on the
// pages' names alone, so it knows nothing of documents.
#include <string>
#include <string_view>
#include <vector>

#include "host/sdk/HostTypes.h"

class PageRangeText {
public:
    struct PageNames {
        std::string prefixed;
        std::string plain;
    };

    // The 0-based positions of the pages `text` names, in order, each once;
    // false (and `positions` empty) on an error.
    static bool Parse(const std::vector<PageNames>& pages, std::string_view text, std::vector<int32>& positions);

    // The range text of the pages at `positions` (each a valid position of
    // `pages`); `allPages` when they are one run over every page.
    static std::string Format(const std::vector<PageNames>& pages, const std::vector<int32>& positions,
                              std::string_view allPages);
};
