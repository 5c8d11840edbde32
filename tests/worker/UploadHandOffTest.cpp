// The upload hand-off: what an order stages is what the worker and the
// report of its end read back, for each kind of upload, and staging clears
// what the last upload left.
#include <gtest/gtest.h>

#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/net/QLUploadOrder.h"
#include "tests/support/PluginFixture.h"

namespace {

// Each of these three globals starts away from its reset value, so the zero and false checks after
// the first Stage show that Stage itself cleared them.
TEST(UploadHandOffTest, WhatAnOrderStagesIsWhatTheWorkerReadsBack) {
    qltest::ResetPluginValues();
    g_UploadError = true;  // left by the last upload
    g_FTPUploadError = 28;
    g_UploadPercent = 40;

    QLServerSettings server;
    server.userName = PMString("designer");
    // The colon and ampersand in the password come back unchanged as their own element of ToList,
    // with no joining or escaping.
    server.password = PMString("a:b&c");
    server.serverURL = PMString("https://proof.example");
    server.useProxy = 1;
    server.proxyAddress = PMString("proxy.example");
    server.proxyPort = 3128;
    server.proxyAuthentication = 1;
    server.proxyUserName = PMString("pu");
    server.proxyPassword = PMString("pp");
    // The last three arguments of ToQuillon come back in ToList in the same order, right after the
    // user name and password.
    QLUploadHandOff::Stage(QLUploadOrder::ToQuillon(server, "/plugin/Flyer.pdf", "101", "3", "1-4"));

    EXPECT_EQ(QLUploadHandOff::Target(), "Quillon");
    EXPECT_EQ(QLUploadHandOff::PdfPath(), "/plugin/Flyer.pdf");
    EXPECT_EQ(QLUploadHandOff::UploadedPdf(), "/plugin/Flyer.pdf");
    EXPECT_EQ(QLUploadHandOff::Address(), "https://proof.example");
    const auto http = QLUploadHandOff::Http();
    ASSERT_TRUE(http);
    // ToList joins the proxy address and port as "host:port" and the proxy user and password as
    // "user:password", giving seven elements in all.
    EXPECT_EQ(http->ToList(),
              (std::vector<std::string>{"designer", "a:b&c", "101", "3", "1-4", "proxy.example:3128", "pu:pp"}));
    EXPECT_TRUE(http->useProxy);
    EXPECT_TRUE(http->proxyAuthentication);
    EXPECT_FALSE(g_UploadError.load());
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_EQ(g_UploadPercent.load(), 0);
    // An HTTP order leaves the retry mark off.
    EXPECT_FALSE(g_FTPRetry.load());

    // An FTP order that continues a partial file (the outbox's retry).
    QLUploadOrder ftp;
    ftp.target = "FTP Server";
    ftp.pdfPath = "/plugin/outbox/0000000a/Poster.pdf";
    ftp.ftpURL = "ftp://files.example:21/in/Poster.pdf";
    ftp.ftpUserName = PMString("ftpuser");
    ftp.ftpPassword = PMString("s3cret");
    ftp.ftpAuthentication = 1;
    ftp.ftpActiveMode = 0;
    // Resume is what turns g_FTPRetry on once this order is staged.
    ftp.resume = true;
    QLUploadHandOff::Stage(ftp);

    EXPECT_EQ(QLUploadHandOff::Target(), "FTP Server");
    EXPECT_EQ(QLUploadHandOff::Address(), "ftp://files.example:21/in/Poster.pdf");
    EXPECT_EQ(QLUploadHandOff::UploadedPdf(), "/plugin/outbox/0000000a/Poster.pdf");
    const auto details = QLUploadHandOff::Ftp();
    ASSERT_TRUE(details);
    // The FTP details list in this order: the URL, the local PDF path, the user and the password.
    EXPECT_EQ(details->ToList(), (std::vector<std::string>{"ftp://files.example:21/in/Poster.pdf",
                                                           "/plugin/outbox/0000000a/Poster.pdf", "ftpuser", "s3cret"}));
    EXPECT_TRUE(details->authentication);
    EXPECT_FALSE(details->activeMode);
    EXPECT_TRUE(g_FTPRetry.load());
    // Resets the globals again so that nothing staged here is seen by later tests.
    qltest::ResetPluginValues();
}

}  // namespace
