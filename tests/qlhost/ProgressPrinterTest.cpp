// The progress printer: silent by default, one line per bar when switched on.
#include <gtest/gtest.h>

#include <sstream>

#include "qlhost/console/Console.h"
#include "qlhost/console/ProgressPrinter.h"

namespace {

class ProgressPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetProgressSink(&printer_); }
    void TearDown() override { SetProgressSink(previous_); }

    std::ostringstream out_, err_;
    Console console_{out_, err_};
    ProgressPrinter printer_{console_};
    IProgressSink* previous_ = nullptr;
};

TEST_F(ProgressPrinterTest, SilentByDefault) {
    {
        RangeProgressBar bar("Working", 0, 10);
        for (int32 i = 1; i <= 10; ++i) bar.SetPosition(i);
    }
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ProgressPrinterTest, OneLinePerBarAsItCloses) {
    printer_.SetEnabled(true);
    {
        RangeProgressBar outer("Loading", 0, 5);
        {
            RangeProgressBar inner("", 0, 3);
            for (int32 i = 1; i <= 3; ++i) inner.SetPosition(i);
            inner.SetTaskText("ignored");
        }
        outer.SetPosition(2);
        RangeProgressBar offset("Offset\nrange", 10, 20);
        offset.SetPosition(15);
    }
    EXPECT_EQ(out_.str(),
              "progress: [3/3]\n"
              "progress: Offset\\nrange [15/10..20]\n"
              "progress: Loading [2/5]\n");
}

}  // namespace
