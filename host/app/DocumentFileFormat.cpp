#include "host/app/DocumentFileFormat.h"

#include <set>

#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/UTF8Text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}


std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A word of the file as an error message shows it: at most 40 bytes.
std::string Shown(std::string_view word) {
    if (word.size() <= 40) return std::string(word);
    size_t cut = 0;  // whole characters: the end of the last one that fits
    char32_t c = 0;
    for (size_t at = 0;;) {
        UTF8Text::Next(word, at, c);
        if (at > 40) break;
        cut = at;
    }
    return std::string(word.substr(0, cut)) + "...";
}

}  // namespace

bool DocumentFileFormat::ParseNumber(std::string_view text, int32& value) {
    if (text.empty() || text.size() > 9) return false;
    int32 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    value = n;
    return true;
}

std::string DocumentFileFormat::Write(const Content& content) {
    std::string out;
    out += std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    out += std::string("facing ") + (content.facingPages ? "yes" : "no") + "\n";
    out += "pages " + std::to_string(content.pageCount) + "\n";
    for (const auto& s : content.sections) {
        out += "section " + std::to_string(s.startPosition) + " " + Quoted(s.prefix.GetUTF8String()) + " " +
               PageSection::StyleName(s.style) + " " + std::to_string(s.startNumber) + "\n";
    }
    for (const auto& b : content.blocks) {
        out += "[data " + b.name + "]\n";
        size_t start = 0;
        while (true) {
            const size_t nl = b.text.find('\n', start);
            out += '|';
            out.append(b.text, start, nl == std::string::npos ? std::string::npos : nl - start);
            out += '\n';
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    return out;
}

bool DocumentFileFormat::Read(std::string_view text, Content& content, int32& errorLine, std::string& error) {
    Content result;
    bool sawFacing = false;
    bool sawPages = false;
    std::set<int32> sectionStarts;
    std::set<std::string, std::less<>> blockNames;
    bool inBlocks = false;       // a "[data" line was seen
    bool blockHasLines = false;  // the current block has a "|" line
    int32 lineNo = 0;
    auto fail = [&](std::string why) {
        errorLine = lineNo;
        error = std::move(why);
        return false;
    };

    size_t pos = 0;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;

        if (lineNo > 1 && !line.empty() && line.front() == '|') {
            if (!inBlocks) return fail("a \"|\" line outside a data block");
            Block& b = result.blocks.back();
            if (blockHasLines) b.text += '\n';
            b.text.append(line.substr(1));
            blockHasLines = true;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (lineNo == 1) {
            const auto words = Words(line);
            if (words.size() != 2 || words[0] != kHeader) return fail("not a Quillon layout document");
            int32 version = 0;
            if (!ParseNumber(words[1], version) || version != kVersion)
                return fail("version " + Shown(words[1]) + " of the document format is not supported");
            continue;
        }
        const auto words = Words(line);
        if (words.empty() || words[0].front() == '#') continue;

        const std::string_view key = words[0];
        if (key == "[data" || key.starts_with("[data")) {
            if (words.size() != 2 || key != "[data" || !words[1].ends_with("]"))
                return fail("a data block line must read [data NAME]");
            const std::string_view name = words[1].substr(0, words[1].size() - 1);
            if (!DocumentDataRegistry::IsValidBlockName(name))
                return fail("the data block name \"" + Shown(name) + "\" is not valid");
            if (!blockNames.insert(std::string(name)).second)
                return fail("a second data block named \"" + std::string(name) + "\"");
            result.blocks.push_back(Block{std::string(name), std::string(), lineNo});
            inBlocks = true;
            blockHasLines = false;
            continue;
        }
        if (inBlocks) return fail("\"" + Shown(key) + "\" after the data blocks");

        if (key == "facing") {
            if (sawFacing) return fail("a second \"facing\" line");
            if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
                return fail("\"facing\" takes \"yes\" or \"no\"");
            result.facingPages = words[1] == "yes";
            sawFacing = true;
        } else if (key == "pages") {
            if (sawPages) return fail("a second \"pages\" line");
            int32 count = 0;
            if (words.size() != 2 || !ParseNumber(words[1], count) || count < 1 || count > IPageList::kMaxPageCount)
                return fail("\"pages\" takes a page count from 1 to " + std::to_string(IPageList::kMaxPageCount));
            result.pageCount = count;
            sawPages = true;
        } else if (key == "section") {
            if (!sawPages) return fail("a \"section\" line before the \"pages\" line");
            if (words.size() != 5) return fail("a section line must read: section PAGE \"PREFIX\" STYLE START");
            PageSection s;
            if (!ParseNumber(words[1], s.startPosition) || s.startPosition < 1 || s.startPosition > result.pageCount)
                return fail("the section's page must be from 1 to " + std::to_string(result.pageCount));
            const std::string_view quoted = words[2];
            if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
                return fail("the section's prefix must be in double quotes");
            s.prefix = PMString(quoted.substr(1, quoted.size() - 2));
            s.prefix.SetTranslatable(false);
            if (!PageSection::IsValidPrefix(s.prefix))
                return fail("the section prefix " + Shown(quoted) + " is not allowed");
            if (!PageSection::StyleFromName(words[3], s.style))
                return fail("the section's numbering must be \"arabic\" or \"roman\"");
            if (!ParseNumber(words[4], s.startNumber) || s.startNumber < 1 ||
                s.startNumber > PageSection::kMaxStartNumber)
                return fail("the section's start number must be from 1 to " +
                            std::to_string(PageSection::kMaxStartNumber));
            if (!sectionStarts.insert(s.startPosition).second)
                return fail("a second section at page " + std::to_string(s.startPosition));
            result.sections.push_back(s);
        } else {
            return fail("unknown line \"" + Shown(key) + "\"");
        }
    }
    if (lineNo == 0) return fail("the file is empty");
    if (!sawPages) {
        lineNo = 0;
        return fail("the file has no \"pages\" line");
    }
    content = std::move(result);
    return true;
}
