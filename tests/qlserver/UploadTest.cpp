// The upload "/indd_filetransfer.asp": stored streaming, refused with the
// right status, never outside its folder, nothing left of a broken upload.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "tests/qlserver/QlServerSuite.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// The fixed seed 42 gives the same bytes on every call, so two files of one size hold the same
// content.
std::string RandomBytes(std::size_t size) {
    std::mt19937 random(42);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Lists regular files at any depth, so a file written into a nested folder by a path in a sent
// name is found too.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

class UploadTest : public QlServerSuite {
protected:
    // Status 2 and pages 1-4 are fixed; only the user, the password and the project vary.
    static std::string Query(const std::string& user, const std::string& password, const std::string& project) {
        return "/indd_filetransfer.asp?" + qltest::QlServerInstance::Login(user, password) + "&project_id=" + project +
               "&status_id=2&item_numbers=1-4";
    }
    // A file of `size` random bytes in the test's folder, named `name`.
    static fs::path MakeFile(const std::string& name, std::size_t size) {
        // Files are made in the test's root, outside the data folder; the final check allows files
        // lying directly there.
        const fs::path file = Server().Root() / name;
        std::ofstream(file, std::ios::binary) << RandomBytes(size);
        return file;
    }
};

TEST_F(UploadTest, StoresTheFilePartOrRefusesWithItsStatus) {
    // 3 << 20 is 3145728 bytes, the size the project page must list for the stored file.
    const fs::path pdf = MakeFile("Proof Spread.pdf", 3 << 20);
    // With libcurl an empty "Expect:" header removes it, so the body goes out at once instead of
    // waiting for 100 Continue.
    const std::string withContinue = "Expect: 100-continue";
    const std::string atOnce = "Expect:";
    struct Case {
        const char* what;
        std::string user;
        std::string password;
        std::string project;
        std::string part;
        std::string sentName;
        std::string expect;
        long status;
        std::string storedAs;  // below uploads/<project>/
    };
    // Path parts of a sent name, with "/" or "\", are dropped down to the last part; a name that
    // leaves no file name, a wrong part name, bad credentials and an unknown or non-numeric
    // project are refused whether or not the body was announced.
    const Case cases[] = {
        {"stored, body announced", "designer", "proof123", "101", "file", "", withContinue, 200, "Proof Spread.pdf"},
        {"stored, body sent at once", "viewer", "view123", "102", "file", "", atOnce, 200, "Proof Spread.pdf"},
        {"path in the name", "designer", "proof123", "101", "file", "../../escape.pdf", atOnce, 200, "escape.pdf"},
        {"backslash path in the name", "designer", "proof123", "101", "file", "..\\..\\win.pdf", atOnce, 200,
         "win.pdf"},
        {"name is ..", "designer", "proof123", "101", "file", "..", atOnce, 400, ""},
        {"name ends in a slash", "designer", "proof123", "101", "file", "folder/", atOnce, 400, ""},
        {"no part named file", "designer", "proof123", "101", "document", "", atOnce, 400, ""},
        {"wrong password, body announced", "designer", "nope", "101", "file", "", withContinue, 403, ""},
        {"wrong password, body sent at once", "designer", "nope", "101", "file", "", atOnce, 403, ""},
        {"no rights", "norights", "none123", "101", "file", "", atOnce, 403, ""},
        {"unknown project", "designer", "proof123", "999", "file", "", withContinue, 404, ""},
        {"project id not a number", "designer", "proof123", "x", "file", "", atOnce, 404, ""},
    };
    const std::string content = qltest::ReadText(pdf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qltest::HttpClient::FilePart part;
        part.partName = c.part;
        part.file = pdf;
        part.sentName = c.sentName;
        // Each row sends its own Expect header, so both ways of sending are checked for a refusal.
        const auto reply = Server().Post(Query(c.user, c.password, c.project), part, {c.expect});
        // The transfer must end normally even when refused, so the server has to answer and not
        // break the connection.
        ASSERT_EQ(reply.code, CURLE_OK) << curl_easy_strerror(reply.code);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        if (!c.storedAs.empty()) {
            const fs::path stored = Server().Data() / "uploads" / c.project / c.storedAs;
            ASSERT_TRUE(fs::exists(stored));
            // Compared with == rather than EXPECT_EQ, so a mismatch does not print 3 MiB of bytes.
            EXPECT_TRUE(qltest::ReadText(stored) == content) << "the stored file differs from the one sent";
        }
    }
    // Nothing was written outside the project folders, nothing is left half done.
    for (const auto& file : FilesBelow(Server().Root()))
        EXPECT_TRUE(file.parent_path() == Server().Root() || file.parent_path() == Server().Data() ||
                    file.parent_path().parent_path() == Server().Data() / "uploads")
            << file;
    // The server's tmp folder must be empty, so no partial upload is left after any row.
    EXPECT_TRUE(fs::is_empty(Server().Data() / "tmp"));
    // The "path in the name" row must be listed with its size, status 2, pages 1-4 and the
    // designer as uploader.
    const auto page = Server().Get("/?projectid=101");
    EXPECT_NE(page.body.find("<tr><td>escape.pdf</td><td>3145728</td><td>2</td><td>1-4</td><td>designer</td>"),
              std::string::npos)
        << page.body;
}

TEST_F(UploadTest, BrokenUploadLeavesNoFile) {
    const fs::path pdf = MakeFile("broken.pdf", 3 << 20);
    // Project 201 is used only in this test, so the file can exist only if one of the broken
    // uploads below was kept.
    const auto stored = Server().Data() / "uploads" / "201" / "broken.pdf";

    qltest::HttpClient::FilePart part;
    part.file = pdf;
    // 1 << 20 is 1048576 bytes of 3145728.
    part.abortAfter = 1 << 20;  // the client gives up a third of the way
    const auto aborted = Server().Post(Query("designer", "proof123", "201"), part, {"Expect:"});
    EXPECT_EQ(aborted.code, CURLE_ABORTED_BY_CALLBACK);
    // The server logs the broken upload as refused with 400, so both the client and the server
    // side of the break are checked.
    ASSERT_TRUE(
        Server().WaitForLogLine("project_id=201&status_id=2&item_numbers=1-4\t400\trefused: The upload broke off"));

    // Reset so the client sends the whole file; this time the server cuts the body after 100000
    // bytes.
    part.abortAfter = 0;
    const auto cut = Server().Post(Query("designer", "proof123", "201") + "&qlfault=cutupload:100000", part);
    // The server may cut the body while it is being sent, so a transport error and a refusing
    // status are both accepted.
    EXPECT_TRUE(cut.code != CURLE_OK || cut.status >= 400) << "the client must see the upload fail";
    ASSERT_TRUE(Server().WaitForLogLine("fault=cutupload:100000 cut after 100000 bytes"));

    EXPECT_FALSE(fs::exists(stored));
    EXPECT_TRUE(fs::is_empty(Server().Data() / "tmp"));
}

TEST(UploadLimitTest, BodyOverTheLimitIsRefusedWith413) {
    // Runs its own server, because the 100000-byte limit would refuse the uploads of other tests.
    qltest::QlServerInstance server({"--max-upload", "100000"});
    ASSERT_TRUE(server.Start());
    struct Case {
        const char* what;
        std::size_t size;
        const char* expect;
        long status;
    };
    // 50000 bytes is below the limit and 300000 three times above it; both ways of sending an
    // oversize body must get 413.
    const Case cases[] = {
        {"within the limit", 50000, "Expect:", 200},
        {"over the limit, body announced", 300000, "Expect: 100-continue", 413},
        {"over the limit, body sent at once", 300000, "Expect:", 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The size in the name keeps the file of each row apart, so the existence check sees only
        // that row's upload.
        const fs::path file = server.Root() / ("size" + std::to_string(c.size) + ".pdf");
        std::ofstream(file, std::ios::binary) << RandomBytes(c.size);
        qltest::HttpClient::FilePart part;
        part.file = file;
        const auto reply = server.Post("/indd_filetransfer.asp?" + qltest::QlServerInstance::Login("designer", "proof123") +
                                           "&project_id=101&status_id=1&item_numbers=1",
                                       part, {c.expect});
        ASSERT_EQ(reply.code, CURLE_OK) << curl_easy_strerror(reply.code);
        EXPECT_EQ(reply.status, c.status);
        // A file must be stored exactly when the upload was accepted.
        EXPECT_EQ(fs::exists(server.Data() / "uploads" / "101" / file.filename()), c.status == 200);
    }
    // Refused bodies must not be left in the tmp folder.
    EXPECT_TRUE(fs::is_empty(server.Data() / "tmp"));
}

}  // namespace
