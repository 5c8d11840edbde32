// The built plug-in library through the host's own loader: it loads,
// installs its classes, starts and shuts down, goes away with the host, and
// loads again in the same process; the loader names each way a library can
// fail to be a plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/app/HostApplication.h"
#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "quillonui/common/QLUIID.h"
#include "store/QLStore.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kPlugIn = QL_PLUGIN_LIBRARY;

bool StartupServiceRegistered() {
    const auto services = StartupShutdownServices::Registered();
    return std::find(services.begin(), services.end(), kQLUIStartupShutdownBoss) != services.end();
}

// A boss of the plug-in's start-up service class; null when the class is
// not installed.
InterfacePtr<IStartupShutdownService> StartupService() {
    return InterfacePtr<IStartupShutdownService>(
        ObjectModel::Instance().CreateObject<IStartupShutdownService>(kQLUIStartupShutdownBoss));
}

class PlugInLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome_ = old;
        ::setenv("XDG_DATA_HOME", (temp_.Path() / "data").c_str(), 1);
        previousAlerts_ = SetAlertSink(&alerts_);
        QLStore::SetStorageFile((temp_.Path() / "config" / "settings").string());
        QLStore::Register();
    }
    void TearDown() override {
        QLStore::SetStorageFile("");
        SetAlertSink(previousAlerts_);
        if (previousDataHome_)
            ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    qltest::RecordingAlerts alerts_;

private:
    qltest::TempDir temp_{"qlconformance-test"};
    std::optional<std::string> previousDataHome_;
    IAlertSink* previousAlerts_ = nullptr;
};

TEST_F(PlugInLoadTest, LoadsStartsShutsDownAndLoadsAgain) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("load " + std::to_string(round));
        ASSERT_FALSE(StartupServiceRegistered()) << "nothing of the plug-in is left from before";
        ASSERT_FALSE(StartupService());
        {
            HostApplication host;
            std::string error;
            ASSERT_TRUE(host.LoadPlugIn(kPlugIn, error)) << error;
            EXPECT_EQ(error, "");
            ASSERT_EQ(host.PlugInCount(), 1u);
            IPlugIn* plugin = host.GetPlugIn(0);
            ASSERT_NE(plugin, nullptr);
            EXPECT_EQ(plugin->GetPluginID(), PluginID{1});
            EXPECT_STREQ(plugin->GetResourceFile(), kPlugIn.c_str());

            // Its classes are in the object model, its start-up service is
            // registered; a boss answers its own interfaces and nothing for
            // an interface nobody declared.
            EXPECT_TRUE(StartupServiceRegistered());
            InterfacePtr<IStartupShutdownService> service = StartupService();
            ASSERT_TRUE(service);
            constexpr PMIID kUnknownIID{kQLUIPrefix + 0xFFFF};
            EXPECT_EQ(service->QueryInterface(kUnknownIID), nullptr);
            EXPECT_EQ(ObjectModel::Instance().CreateObject(kQLUIStartupShutdownBoss, kUnknownIID), nullptr);
            service.reset();

            host.Startup();
            host.Shutdown();
            EXPECT_TRUE(alerts_.Lines().empty()) << alerts_.Lines().front();
        }
        // The host let go of the plug-in: its classes and services are gone.
        EXPECT_FALSE(StartupServiceRegistered());
        EXPECT_FALSE(StartupService());
    }
}

TEST_F(PlugInLoadTest, TheLoaderNamesWhyALibraryIsNoPlugIn) {
    const std::string missing = "/nonexistent/libquillonui.so";
    const std::string noEntry = QL_NOENTRY_LIBRARY;
    const std::string nullEntry = QL_NULLENTRY_LIBRARY;
    struct Case {
        const char* what;
        std::string library;
        std::string message;  // the whole message, or its beginning for "does not open"
        bool prefix;
    };
    const Case cases[] = {
        {"does not open", missing, "the plug-in library " + missing + " does not open: ", true},
        {"has no entry", noEntry, "the plug-in library " + noEntry + " has no entry GetPlugIn", false},
        {"answers no plug-in", nullEntry, "the entry GetPlugIn of " + nullEntry + " answers no plug-in", false},
    };
    HostApplication host;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(host.LoadPlugIn(c.library, error));
        if (c.prefix) {
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
            EXPECT_GT(error.size(), c.message.size()) << "the system's reason follows";
        } else {
            EXPECT_EQ(error, c.message);
        }
        EXPECT_EQ(host.PlugInCount(), 0u);
    }
    // A failed library leaves the host able to load the real one.
    std::string error;
    EXPECT_TRUE(host.LoadPlugIn(kPlugIn, error)) << error;
    EXPECT_EQ(host.PlugInCount(), 1u);
}

}  // namespace
