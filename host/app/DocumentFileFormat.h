#pragma once
// The text of a document file. UTF-8, lines ending with "\n":
//
//   QUILLON-LAYOUT 1                 first line, exactly (version 1)
//   facing no                        "yes" or "no"; optional, "no" when missing
//   pages 12                         the page count; required, before any section
//   section 1 "P" roman 1            a section: start page, prefix in double
//   section 5 "A" arabic 1           quotes (may be ""), "arabic" or "roman",
//                                    start number
//   [data NAME]                      a data block (after every line above),
//   |text of the block               its text, one "|" line per line of text
//   |...
//
// A block's text is its "|" lines with the "|" taken off, joined by "\n"
// (so a text ending in "\n" ends with a line "|"). Blank lines and lines
// starting with "#" are ignored, also between the lines of a block; a "\r"
// before the "\n" is ignored on every line but the "|" lines, which keep
// their bytes. Block names are those DocumentDataRegistry accepts, each used
// once. Numbers are plain decimals.
//
// Reading checks every line (known keyword, well-formed values, a page count
// from 1 to IPageList::kMaxPageCount, sections that start at a page of the
// document, no two at the same page, valid prefixes and start numbers) and
// reports the first fault with its line number.
#include <string>
#include <string_view>
#include <vector>

#include "host/sdk/PageSection.h"

class DocumentFileFormat {
public:
    // A plain decimal of at most 9 digits (the numbers of the file and of the
    // host program's section options).
    static bool ParseNumber(std::string_view text, int32& value);

    static constexpr std::string_view kHeader = "QUILLON-LAYOUT";
    static constexpr int32 kVersion = 1;

    struct Block {
        std::string name;
        std::string text;
        int32 line = 0;  // where it starts in the file read
    };
    struct Content {
        bool facingPages = false;
        int32 pageCount = 1;
        std::vector<PageSection> sections;
        std::vector<Block> blocks;
    };

    static std::string Write(const Content& content);
    // False with the 1-based line of the fault in `errorLine` (0 when the
    // fault is the file as a whole, e.g. no "pages" line) and the reason.
    static bool Read(std::string_view text, Content& content, int32& errorLine, std::string& error);

private:
    // What a read has seen so far, and its fault.
    struct ReadState;
    using Words = std::vector<std::string_view>;

    // The steps of Read: every line of the text, then one line; the kinds of
    // line after the first. Each answers false after noting the fault in
    // `state`.
    static bool ReadLines(std::string_view text, ReadState& state);
    static bool ReadLine(std::string_view line, ReadState& state);
    static bool ReadHeaderLine(std::string_view line, ReadState& state);
    static bool ReadBlockTextLine(std::string_view text, ReadState& state);
    static bool ReadDataBlockLine(const Words& words, ReadState& state);
    static bool ReadFacingLine(const Words& words, ReadState& state);
    static bool ReadPagesLine(const Words& words, ReadState& state);
    static bool ReadSectionLine(const Words& words, ReadState& state);
};
