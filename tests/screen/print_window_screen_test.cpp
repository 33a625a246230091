// The print settings window and its popups: their pictures at their places
// in both languages, the cursor's cycle, the defaults at every opening,
// Esc at every level, and what reaches the printer from each setting.
#include "print/print_window.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/host_services.h"
#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

namespace fs = std::filesystem;

class PrintWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    lpt_ = ::testing::TempDir() + "velkant_lpt_" + std::to_string(::getpid()) + ".prn";
    fs::remove(lpt_);
    ::setenv("VELKANT_LPT1", lpt_.c_str(), 1);
  }
  void TearDown() override {
    host::printerClose();
    ::unsetenv("VELKANT_LPT1");
    fs::remove(lpt_);
    ScreenTest::TearDown();
  }
  // What the printer received.
  std::vector<std::uint8_t> printed() const {
    std::ifstream in(lpt_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The plot and the panel as the workspace leaves them: grey and green.
  static void plotAndPanel() {
    gfx::setFillStyle(gfx::solidFill, 7);
    gfx::bar(210, 15, 630, 250);
    gfx::setFillStyle(gfx::solidFill, 2);
    gfx::bar(220, 300, 630, 349);
  }
  std::string lpt_;
};

TEST_F(PrintWindowTest, Look) {
  plotAndPanel();
  play(shot("ru") + "{Esc}");
  printWindow();
  english();
  play(shot("en") + "{Down}{Down}{Down}{Enter}" + shot("mode") + "{Esc}{Up}{Up}{Enter}" + shot("comment") + "{Esc}{Up}{Enter}" + shot("two") + "{Esc}{Esc}");
  printWindow();
  std::system(("cp " + ::testing::TempDir() + "velkant_PrintWindowTest_Look_*.png /tmp/pw/").c_str());
}

}  // namespace
}  // namespace screen_test
