// The printing devices loaded at the first print: from the module beside the
// program they make PDF pages and ask the program's own machine about a
// finish that fails; without the module the printer never responds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "front_ends/window/devices_on_demand.h"
#include "platform/machine.h"
#include "test_machine.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModule = fs::path(CALCUVANE_BUILD_DIR) / "calcuvane-devices.so";

int asked = 0;
dos::CriticalAction GiveUp() {
  ++asked;
  return dos::CriticalAction::Fail;
}

TEST(DevicesOnDemand, MakePdfPagesAndAskTheProgramsMachineAboutAFailedFinish) {
  test_support::TestMachine machine;
  fs::path dir = fs::temp_directory_path() / ("calcuvane-devices-" + std::to_string(getpid()));
  fs::create_directories(dir);
  sdl_window::DevicesOnDemand devices(kModule.string());

  auto pages = devices.OpenPdf((dir / "pages.pdf").c_str());
  ASSERT_NE(pages, nullptr) << "the module at " << kModule << " should load";
  const std::string text = "Worksheet\r\n";
  EXPECT_TRUE(pages->Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  EXPECT_TRUE(pages->Close());
  std::ifstream in(dir / "pages.pdf", std::ios::binary);
  std::string start(4, '\0');
  in.read(start.data(), 4);
  EXPECT_EQ(start, "%PDF");

  // A PDF that can no longer be saved is refused, and the program's own
  // critical-error handler is asked.
  dos::SetCriticalErrorHandler(&GiveUp);
  auto lost = devices.OpenPdf((dir / "lost.pdf").c_str());
  ASSERT_NE(lost, nullptr);
  fs::remove_all(dir);
  EXPECT_FALSE(lost->Close());
  EXPECT_EQ(asked, 1);
}

TEST(DevicesOnDemand, WithoutTheModuleThePrinterNeverRespondsAndNoPdfIsMade) {
  sdl_window::DevicesOnDemand devices("/nonexistent/calcuvane-devices.so");
  EXPECT_EQ(devices.OpenPrinter(), nullptr);
  EXPECT_EQ(devices.OpenPdf("/tmp/never.pdf"), nullptr);
}

}  // namespace
