#include "tests/connection/ConnectionTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/plugin/QLUIResources.h"

namespace conntest {

void RecordingProgress::Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) {
    ids.push_back(id);
    bars.push_back({title.GetUTF8String(), rangeMin, rangeMax, {}});
}

void RecordingProgress::SetPosition(uint64 id, int32 position) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) bars[i].positions.push_back(position);
}

}  // namespace conntest

namespace {

qltest::PluginSetup ConnectionSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "qlconnection-test";
    setup.level = qltest::PluginSetup::Level::kNone;
    setup.timing.connectTimeout = std::chrono::milliseconds(5000);
    setup.timing.stallTimeout = std::chrono::milliseconds(20000);
    return setup;
}

}  // namespace

ConnectionTest::ConnectionTest() : PluginFixture(ConnectionSetup()) {}

void ConnectionTest::SetUp() {
    QLUIResources::InstallStrings();
    PluginFixture::SetUp();
    previousProgress_ = SetProgressSink(&progress_);
}

void ConnectionTest::TearDown() {
    EXPECT_FALSE(std::filesystem::exists(TempFile())) << "temp.xml was left behind";
    SetProgressSink(previousProgress_);
    PluginFixture::TearDown();
}
