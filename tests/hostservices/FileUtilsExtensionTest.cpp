// The file functions added for the send pipeline.
#include <gtest/gtest.h>

#include <string>

#include "host/sdk/FileUtils.h"

namespace {

// Only the text after the last dot of the file name counts, and letter case is kept. A dot in a
// folder name, a leading dot as in ".profile", a trailing dot and an empty path all give an empty
// extension.
TEST(FileUtilsExtensionTest, ExtensionIsTheLastDottedPartOfTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/Report.pdf", "pdf"}, {"a.b.PDF", "PDF"},     {"/tmp/noext", ""},
        {"/home/u/.profile", ""},   {"/tmp/dir.d/file", ""}, {"/tmp/report.", ""},
        {"", ""},
    };
    for (const auto& [path, ext] : cases)
        EXPECT_EQ(FileUtils::GetExtension(FileUtils::PMStringToSysFile(PMString(path))).GetUTF8String(), ext) << path;
    EXPECT_EQ(FileUtils::PMStringToSysFile(PMString("/a/b.indd")).GetFileName().GetUTF8String(), "b.indd");
}

// Each byte outside A–Z, a–z, 0–9 and "-._~" becomes % plus two upper-case hex digits, multibyte
// UTF-8 included. The NUL case is built with an explicit length of 5, so the byte after "b"
// survives into the input.
TEST(FileUtilsExtensionTest, UrlTextEscapesEveryByteButTheUnreservedCharacters) {
    const struct {
        const char* name;
        std::string text;
        const char* url;
    } cases[] = {
        {"unreserved kept", "AZaz09-._~", "AZaz09-._~"},
        {"reserved and blank", "a b&c=d/e?f#g%h+i:j@k", "a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2Bi%3Aj%40k"},
        {"UTF-8 bytes in upper-case hex", "j\xC3\xBCrgen \xE5\x86\x99", "j%C3%BCrgen%20%E5%86%99"},
        {"control bytes and NUL", std::string("a\tb\0c", 5), "a%09b%00c"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PMString url = FileUtils::PMStringToURL(PMString(c.text));
        EXPECT_EQ(url.GetUTF8String(), c.url);
        // Every result is marked as not translatable.
        EXPECT_FALSE(url.IsTranslatable());
    }
}

}  // namespace
