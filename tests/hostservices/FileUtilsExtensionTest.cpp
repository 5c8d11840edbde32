// The file functions added for the send pipeline.
#include <gtest/gtest.h>

#include "host/sdk/FileUtils.h"

namespace {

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

}  // namespace
