/*
 * Writes and reads the line-based document file text. Write turns a Content into text: a keyword
 * line each for the header, the facing setting, the page count and every section, then each data
 * block with its text split into "|" lines. Read runs a ReadState through ReadLines, which cuts
 * the text into numbered lines, and ReadLine, which sends each line to the reader for its kind.
 * The first reader to fail stops the read, and its reason and line number are what Read reports.
 */
#include "host/app/DocumentFileFormat.h"

#include <set>

#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/UTF8Text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits on runs of spaces and tabs and drops empty words: "  pages\t12 " gives "pages" and "12".
// A quoted prefix that holds a blank is therefore split into two words.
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
    // Steps over whole UTF-8 characters until one would end past byte 40. With 39 ASCII bytes
    // followed by a 3-byte character, that character ends at 42, so the cut stays at 39 and the
    // shown text is those 39 bytes plus "...".
    for (size_t at = 0;;) {
        UTF8Text::Next(word, at, c);
        if (at > 40) break;
        cut = at;
    }
    return std::string(word.substr(0, cut)) + "...";
}

}  // namespace

bool DocumentFileFormat::ParseNumber(std::string_view text, int32& value) {
    // Nine digits give at most 999,999,999, so the sum cannot overflow int32. Signs, blanks and an
    // empty text are refused, and value is left as it was on failure. Leading zeros are accepted:
    // "01" reads as 1.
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
    // The facing line is always written, though reading treats it as optional.
    out += std::string("facing ") + (content.facingPages ? "yes" : "no") + "\n";
    out += "pages " + std::to_string(content.pageCount) + "\n";
    for (const auto& s : content.sections) {
        out += "section " + std::to_string(s.startPosition) + " " + Quoted(s.prefix.GetUTF8String()) + " " +
               PageSection::StyleName(s.style) + " " + std::to_string(s.startNumber) + "\n";
    }
    for (const auto& b : content.blocks) {
        out += "[data " + b.name + "]\n";
        size_t start = 0;
        // Each line of the text becomes a "|" line, and a text that ends with "\n" gets a final
        // bare "|". So "a\nb" writes "|a" and "|b", "a\n" writes "|a" and "|", and an empty text
        // writes a single "|".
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

struct DocumentFileFormat::ReadState {
    Content result;
    bool sawFacing = false;
    bool sawPages = false;
    // Start pages already taken by a section, used to refuse a second section at the same page.
    std::set<int32> sectionStarts;
    std::set<std::string, std::less<>> blockNames;
    bool inBlocks = false;       // a "[data" line was seen
    bool blockHasLines = false;  // the current block has a "|" line
    int32 lineNo = 0;            // the line being read, 1-based
    std::string error;

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

bool DocumentFileFormat::Read(std::string_view text, Content& content, int32& errorLine, std::string& error) {
    ReadState state;
    // content is replaced only when the whole text reads without a fault.
    if (!ReadLines(text, state)) {
        errorLine = state.lineNo;
        error = std::move(state.error);
        return false;
    }
    content = std::move(state.result);
    return true;
}

bool DocumentFileFormat::ReadLines(std::string_view text, ReadState& state) {
    size_t pos = 0;
    // A last line with no trailing "\n" is still read, and a final "\n" does not add an empty
    // line.
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++state.lineNo;
        if (!ReadLine(line, state)) return false;
    }
    if (state.lineNo == 0) return state.Fail("the file is empty");
    if (!state.sawPages) {
        state.lineNo = 0;  // a fault of the file as a whole
        return state.Fail("the file has no \"pages\" line");
    }
    return true;
}

bool DocumentFileFormat::ReadLine(std::string_view line, ReadState& state) {
    // A block's text lines keep their bytes, "\r" included.
    if (state.lineNo > 1 && !line.empty() && line.front() == '|') return ReadBlockTextLine(line.substr(1), state);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (state.lineNo == 1) return ReadHeaderLine(line, state);

    const Words words = ::Words(line);
    // Blank and "#" lines are skipped even between a block's "|" lines; blockHasLines is left as
    // it was, so the next "|" line continues the same text.
    if (words.empty() || words[0].front() == '#') return true;
    const std::string_view key = words[0];
    // Any key beginning with "[data" goes to the block reader, where a key such as "[database"
    // then fails the format check.
    if (key.starts_with("[data")) return ReadDataBlockLine(words, state);
    if (state.inBlocks) return state.Fail("\"" + Shown(key) + "\" after the data blocks");
    if (key == "facing") return ReadFacingLine(words, state);
    if (key == "pages") return ReadPagesLine(words, state);
    if (key == "section") return ReadSectionLine(words, state);
    return state.Fail("unknown line \"" + Shown(key) + "\"");
}

bool DocumentFileFormat::ReadHeaderLine(std::string_view line, ReadState& state) {
    const Words words = ::Words(line);
    if (words.size() != 2 || words[0] != kHeader) return state.Fail("not a Quillon layout document");
    int32 version = 0;
    if (!ParseNumber(words[1], version) || version != kVersion)
        return state.Fail("version " + Shown(words[1]) + " of the document format is not supported");
    return true;
}

bool DocumentFileFormat::ReadBlockTextLine(std::string_view text, ReadState& state) {
    if (!state.inBlocks) return state.Fail("a \"|\" line outside a data block");
    // inBlocks is set only after a block has been pushed, so blocks is not empty here. Lines are
    // joined with "\n" only between them, so a single "|x" line gives "x" with no trailing
    // newline.
    Block& b = state.result.blocks.back();
    if (state.blockHasLines) b.text += '\n';
    b.text.append(text);
    state.blockHasLines = true;
    return true;
}

bool DocumentFileFormat::ReadDataBlockLine(const Words& words, ReadState& state) {
    if (words.size() != 2 || words[0] != "[data" || !words[1].ends_with("]"))
        return state.Fail("a data block line must read [data NAME]");
    // The closing bracket belongs to the second word, so "[data notes]" names "notes", while
    // "[data notes ]" has three words and is refused.
    const std::string_view name = words[1].substr(0, words[1].size() - 1);
    if (!DocumentDataRegistry::IsValidBlockName(name))
        return state.Fail("the data block name \"" + Shown(name) + "\" is not valid");
    if (!state.blockNames.insert(std::string(name)).second)
        return state.Fail("a second data block named \"" + std::string(name) + "\"");
    state.result.blocks.push_back(Block{std::string(name), std::string(), state.lineNo});
    state.inBlocks = true;
    state.blockHasLines = false;
    return true;
}

bool DocumentFileFormat::ReadFacingLine(const Words& words, ReadState& state) {
    if (state.sawFacing) return state.Fail("a second \"facing\" line");
    if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
        return state.Fail("\"facing\" takes \"yes\" or \"no\"");
    state.result.facingPages = words[1] == "yes";
    state.sawFacing = true;
    return true;
}

bool DocumentFileFormat::ReadPagesLine(const Words& words, ReadState& state) {
    if (state.sawPages) return state.Fail("a second \"pages\" line");
    int32 count = 0;
    if (words.size() != 2 || !ParseNumber(words[1], count) || count < 1 || count > IPageList::kMaxPageCount)
        return state.Fail("\"pages\" takes a page count from 1 to " + std::to_string(IPageList::kMaxPageCount));
    state.result.pageCount = count;
    state.sawPages = true;
    return true;
}

bool DocumentFileFormat::ReadSectionLine(const Words& words, ReadState& state) {
    // Requiring the pages line first lets the start page be checked against a known page count.
    if (!state.sawPages) return state.Fail("a \"section\" line before the \"pages\" line");
    if (words.size() != 5) return state.Fail("a section line must read: section PAGE \"PREFIX\" STYLE START");
    PageSection s;
    const int32 pageCount = state.result.pageCount;
    if (!ParseNumber(words[1], s.startPosition) || s.startPosition < 1 || s.startPosition > pageCount)
        return state.Fail("the section's page must be from 1 to " + std::to_string(pageCount));
    const std::string_view quoted = words[2];
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return state.Fail("the section's prefix must be in double quotes");
    s.prefix = PMString(quoted.substr(1, quoted.size() - 2));
    s.prefix.SetTranslatable(false);
    if (!PageSection::IsValidPrefix(s.prefix)) return state.Fail("the section prefix " + Shown(quoted) + " is not allowed");
    if (!PageSection::StyleFromName(words[3], s.style))
        return state.Fail("the section's numbering must be \"arabic\" or \"roman\"");
    if (!ParseNumber(words[4], s.startNumber) || s.startNumber < 1 || s.startNumber > PageSection::kMaxStartNumber)
        return state.Fail("the section's start number must be from 1 to " +
                          std::to_string(PageSection::kMaxStartNumber));
    // The duplicate check comes after every value check, so a malformed repeated section reports
    // its format fault first. Sections are kept in file order, not sorted.
    if (!state.sectionStarts.insert(s.startPosition).second)
        return state.Fail("a second section at page " + std::to_string(s.startPosition));
    state.result.sections.push_back(s);
    return true;
}
