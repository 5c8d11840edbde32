// The outbox record: its text read strictly and the address kept without a
// password.
#include <gtest/gtest.h>

#include <string>

#include "quillonui/outbox/QLOutboxRecord.h"

namespace {

TEST(OutboxRecord, AddressesLoseEveryPassword) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"plain server URL", "http://proof.example.com", "http://proof.example.com"},
        {"user and password", "ftp://jane:s3cret@ftp.example.com:2121/in/A.pdf", "ftp://ftp.example.com:2121/in/A.pdf"},
        {"user alone", "http://jane@proof.example.com/x", "http://proof.example.com/x"},
        {"@ in the path stays", "ftp://ftp.example.com/a@b.pdf", "ftp://ftp.example.com/a@b.pdf"},
        {"password parameter", "http://h/x?user=a&password=s3cret&b=1", "http://h/x?user=a&b=1"},
        {"only parameter, any case", "http://h/x?PassWord=s3cret#top", "http://h/x#top"},
        {"both", "http://a:b@h?password=c", "http://h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QLOutboxRecord::AddressWithoutPassword(c.in), c.out);
    }
}

QLOutboxRecord Sample() {
    QLOutboxRecord r;
    r.target = "FTP Server";
    r.address = "ftp://u:pw@h/in/Flyer.pdf";
    r.projectID = "12";
    r.statusID = "3";
    r.pages = "1-2";
    r.fileName = "Flyer.pdf";
    r.reason = "line one\nback\\slash";
    r.failedAt = 1718000000000;
    return r;
}

TEST(OutboxRecord, ATextRoundTripsWithoutThePassword) {
    const std::string text = Sample().Format();
    EXPECT_EQ(text.find("pw"), std::string::npos);
    std::string error;
    const auto read = QLOutboxRecord::Parse(text, error);
    ASSERT_TRUE(read) << error;
    QLOutboxRecord expected = Sample();
    expected.address = "ftp://h/in/Flyer.pdf";
    EXPECT_EQ(*read, expected);
}

TEST(OutboxRecord, DamagedTextsAreRefusedWithTheirLine) {
    const std::string good = Sample().Format();
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty", "", "the record is empty"},
        {"cut before End", good.substr(0, good.find("End")), "the record is incomplete (no End line)"},
        {"no final line end", good.substr(0, good.size() - 1), "line 10: the line has no line end"},
        {"other version", replaced("QuillonOutboxEntry 1", "QuillonOutboxEntry 2"), "line 1: not an outbox record of version 1"},
        {"blank line", replaced("Target=", "\nTarget="), "line 2: not a Key=value line"},
        {"comment line", replaced("Target=", "# note\nTarget="), "line 2: not a Key=value line"},
        {"empty key", replaced("Target=", "=x\nTarget="), "line 2: not a Key=value line"},
        {"unknown key", replaced("Pages=", "Password="), "line 6: an unknown key"},
        {"key twice", replaced("Pages=1-2", "Project=1"), "line 6: a key given twice"},
        {"missing key", replaced("Pages=1-2\n", ""), "the record has no Pages"},
        {"bad escape", replaced("Reason=line one", "Reason=\\x"), "line 8: a bad escape"},
        {"bad time", replaced("FailedAt=1718000000000", "FailedAt=12x"), "line 9: not a time"},
        {"path as file name", replaced("File=Flyer.pdf", "File=../Flyer.pdf"), "the record's file name is not a plain file name"},
        {"after End", good + "Target=x\n", "line 11: text after the End line"},
        {"too large", good + std::string(QLOutboxRecord::kMaxBytes, '#'), "the record is larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(QLOutboxRecord::Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
