// What every request carries (the client header lines in their order, the
// credentials in the query), the proxy settings, and the server's TLS
// certificate check.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "quillonui/common/QLGlobals.h"
#include "tests/connection/QlServerRequestsTest.h"
#include "tests/support/RawListener.h"
#include "tests/support/TinyProxy.h"
#include "tests/support/TestCertificate.h"

namespace fs = std::filesystem;
using qltest::RawListener;

namespace {

PMString Text(const std::string& s) {
    PMString p(s);
    p.SetTranslatable(false);
    return p;
}

constexpr const char* kProjectsReply = R"(<quillon authenticated="1" type="QUILLON_NOUPDATE"/>)";

// The proxy settings of a request.
struct Proxy {
    int16 use = 0;
    std::string address;
    int32 port = 0;
    int16 authentication = 0;
    std::string user;
    std::string password;
};

bool16 DownloadVia(const Proxy& proxy, const std::string& url, const std::string& password, int16& authenticated) {
    QLConnection connection;
    return connection.GetProjectsData(Text("designer"), Text(password), Text(url), authenticated, proxy.use,
                                      Text(proxy.address), proxy.port, proxy.authentication, Text(proxy.user),
                                      Text(proxy.password));
}

class HeadersTest : public ConnectionTest {};

TEST_F(HeadersTest, EveryRequestCarriesTheEightLinesInTheirOrder) {
    g_OSInfo = "OS: Model 1";
    g_ScrnResolution = "ScreenResolution: none";
    g_IDVersion = "InDesignVersion: 1.0.0";
    g_UserName = "UserName: Jane";
    g_WorkStation = "WorkStation: studio";
    g_CPUDetails = "CPUDetails: four";
    g_RAMInfo = "RAM: 8 GB";
    g_CSType = "CSType: CS5";
    const std::vector<std::string> expected = {
        "OS: Model 1",  "ScreenResolution: none", "UserName: Jane",         "WorkStation: studio",
        "CPUDetails: four", "RAM: 8 GB",          "CSType: CS5", "InDesignVersion: 1.0.0"};

    qltest::RawListener server(qltest::RawListener::Reply(200, "<result>1</result>"));
    ASSERT_TRUE(server.Listening());
    int16 authenticated = 0;
    {
        QLConnection connection;
        connection.GetProjectsData(Text("designer"), Text("proof123"), Text(server.Url()), authenticated, 0,
                                   Text(""), 0, 0, Text(""), Text(""));
    }
    {
        QLConnection connection;
        connection.ChangeStatus(Text("designer"), Text("proof123"), Text(server.Url()), 0, Text(""), 0, 0, Text(""),
                                Text(""), 101, Text("1"), Text("2"));
    }
    {
        QLConnection connection;
        connection.CreateNewProject(Text("designer"), Text("proof123"), Text(server.Url()), 0, Text(""), 0, 0,
                                    Text(""), Text(""), 2, Text("1"), Text("New"));
    }
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const std::string& request : requests) {
        SCOPED_TRACE(request.substr(0, request.find('\r')));
        std::vector<std::string> ours;
        for (const std::string& line : qltest::RawListener::HeaderLines(request))
            for (const std::string& wanted : expected)
                if (line == wanted) ours.push_back(line);
        EXPECT_EQ(ours, expected);
    }
}

TEST_F(HeadersTest, CredentialsArePercentEncodedAndPlainOnesGoUnchanged) {
    const struct {
        const char* user;
        const char* password;
        const char* query;
    } cases[] = {
        {"designer", "Proof123", "/indd_xml.asp?username=designer&password=Proof123&getupdate=1 "},
        {"jane doe", "a&b#c%d+e=f", "/indd_xml.asp?username=jane%20doe&password=a%26b%23c%25d%2Be%3Df&getupdate=1 "},
        {"jürgen", "pässword", "/indd_xml.asp?username=j%C3%BCrgen&password=p%C3%A4ssword&getupdate=1 "},
    };
    qltest::RawListener server(qltest::RawListener::Reply(200, kProjectsReply));
    ASSERT_TRUE(server.Listening());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        int16 authenticated = 0;
        QLConnection connection;
        connection.GetProjectsData(Text(c.user), Text(c.password), Text(server.Url()), authenticated, 0, Text(""), 0,
                                   0, Text(""), Text(""));
        EXPECT_EQ(server.Requests().back().rfind(std::string("GET ") + c.query, 0), 0u) << server.Requests().back();
    }
}

// With the proxy off, no proxy of the environment is used either.
TEST_F(HeadersTest, ProxyOffMeansNoProxyAtAll) {
    qltest::RawListener server(qltest::RawListener::Reply(200, kProjectsReply));
    qltest::RawListener strayProxy(qltest::RawListener::Reply(502, "<no/>"));
    ASSERT_TRUE(server.Listening() && strayProxy.Listening());
    ::setenv("http_proxy", strayProxy.Url().c_str(), 1);
    int16 authenticated = 0;
    const bool16 replaced = DownloadVia(Proxy{}, server.Url(), "proof123", authenticated);
    ::unsetenv("http_proxy");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(authenticated, 1);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(strayProxy.Requests().empty());
}

// The proxy sees what the client sends it: credentials only when the proxy
// login is switched on.
TEST_F(HeadersTest, ProxyCredentialsAreSentOnlyWhenSwitchedOn) {
    qltest::RawListener proxy(qltest::RawListener::Reply(200, kProjectsReply));
    ASSERT_TRUE(proxy.Listening());
    const std::string target = "http://quillon.invalid:8080";
    for (int16 login : {0, 1}) {
        SCOPED_TRACE(login);
        int16 authenticated = 0;
        DownloadVia(Proxy{1, "127.0.0.1", proxy.Port(), login, "pxuser", "px:pass"}, target, "proof123",
                    authenticated);
        EXPECT_EQ(authenticated, 1);
        const std::string request = proxy.Requests().back();
        EXPECT_EQ(request.rfind("GET " + target + "/indd_xml.asp?", 0), 0u) << request;
        bool sentCredentials = false;
        for (const std::string& line : qltest::RawListener::HeaderLines(request))
            if (line.rfind("Proxy-Authorization:", 0) == 0) {
                sentCredentials = true;
                EXPECT_EQ(line, "Proxy-Authorization: Basic cHh1c2VyOnB4OnBhc3M=");  // pxuser:px:pass
            }
        EXPECT_EQ(sentCredentials, login == 1);
    }
}

class ProxyTest : public QlServerRequestsTest {};

TEST_F(ProxyTest, RequestsGoThroughTheProxy) {
    qltest::TinyProxy tinyproxy;
    ASSERT_TRUE(tinyproxy.Start()) << tinyproxy.Error();
    int16 authenticated = 0;
    EXPECT_TRUE(DownloadVia(Proxy{1, "127.0.0.1", tinyproxy.Port(), 0, "", ""}, BaseUrl(), "proof123", authenticated));
    EXPECT_EQ(authenticated, 1);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_NE(tinyproxy.Log().find("GET " + BaseUrl() + "/indd_xml.asp?username=designer"), std::string::npos)
        << tinyproxy.Log();
}

TEST_F(ProxyTest, ProxyLoginIsUsedAndARefusedOneWarns) {
    qltest::TinyProxy tinyproxy("pxuser", "pxsecret");
    ASSERT_TRUE(tinyproxy.Start()) << tinyproxy.Error();
    int16 authenticated = 0;
    EXPECT_TRUE(DownloadVia(Proxy{1, "127.0.0.1", tinyproxy.Port(), 1, "pxuser", "pxsecret"}, BaseUrl(), "proof123",
                            authenticated));
    EXPECT_EQ(authenticated, 1);
    EXPECT_TRUE(Alerts().empty());

    // The proxy's answer is the status shown: tinyproxy answers a login it
    // refuses with 401, a missing one with 407.
    const struct {
        Proxy proxy;
        int status;
    } refusals[] = {
        {Proxy{1, "127.0.0.1", tinyproxy.Port(), 1, "pxuser", "wrong"}, 401},
        {Proxy{1, "127.0.0.1", tinyproxy.Port(), 0, "pxuser", "pxsecret"}, 407},
    };
    for (const auto& refused : refusals) {
        SCOPED_TRACE(refused.status);
        ClearAlerts();
        authenticated = 0;
        EXPECT_FALSE(DownloadVia(refused.proxy, BaseUrl(), "proof123", authenticated));
        EXPECT_EQ(authenticated, 0);
        EXPECT_EQ(Alerts(), std::vector<std::string>{"warning: Could not connect to the Quillon server.  HTTP Status = " +
                                                     std::to_string(refused.status) +
                                                     ". Check the Server Details in Quillon settings. "});
    }
}

class TlsTest : public ConnectionTest {};

// A server whose certificate no authority vouches for is refused.
TEST_F(TlsTest, UnverifiedServerCertificateIsRefused) {
    const fs::path cert = Temp() / "cert.pem", key = Temp() / "key.pem";
    std::string error;
    ASSERT_TRUE(qltest::TestCertificate::Write(cert, key, error)) << error;
    qltest::QlServerInstance server({"--tls", cert.string(), key.string()});
    server.TrustCertificate(cert.string());  // the test trusts it; the plug-in does not
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(server.Process().BaseUrl().rfind("https://", 0), 0u);
    int16 authenticated = 0;
    EXPECT_FALSE(DownloadVia(Proxy{}, server.Process().BaseUrl(), "proof123", authenticated));
    EXPECT_EQ(authenticated, 0);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"warning: Could not connect to the Quillon server.  HTTP Status = 0. "
                                                 "Check the Server Details in Quillon settings. "});
    EXPECT_FALSE(fs::exists(ProjectsFile()));
    server.Stop();
}

}  // namespace
