// The splash, the main menu and the quit question compared pixel for pixel
// with their golden PNGs. On a difference, a diff image is written beside
// the build's test files: differing pixels white, the rest dimmed to black.
// Run with --update to write the screens as the new golden PNGs instead.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/png_io.h"
#include "run_headless.h"

namespace {

bool updating = false;

struct GoldenCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
};

const GoldenCase kCases[] = {
    {"splash", {"--stop-at", "10"}, 3},
    {"main_menu", {"--keys", ""}, 3},
    {"quit_question", {"--keys", "5"}, 3},
};

class GoldenScreens : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreens, MatchPixelForPixel) {
  const GoldenCase& c = GetParam();
  test_support::TutorDirectory dir;
  const auto run = test_support::RunHeadless(dir.Path(), c.arguments);
  ASSERT_EQ(run.status, c.status) << run.output;
  pngio::Picture shot;
  std::string error;
  ASSERT_TRUE(pngio::ReadPicture(run.screenshotPath.string(), shot, error)) << error;

  const std::filesystem::path golden = std::filesystem::path(CALCUVANE_GOLDEN_DIR) / (std::string(c.name) + ".png");
  if (updating) {
    ASSERT_TRUE(pngio::WritePicture(golden.string(), shot, error)) << error;
    return;
  }
  pngio::Picture want;
  ASSERT_TRUE(pngio::ReadPicture(golden.string(), want, error)) << error << " (make it with the target update-golden)";
  ASSERT_EQ(shot.width, want.width);
  ASSERT_EQ(shot.height, want.height);
  pngio::Picture diff = shot;
  int differing = 0;
  for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
    const bool same = shot.pixels[i] == want.pixels[i];
    differing += !same;
    diff.pixels[i] = same ? 0 : 3;
  }
  if (differing) {
    const std::filesystem::path diffPath =
        std::filesystem::path(CALCUVANE_GOLDEN_DIFF_DIR) / (std::string(c.name) + "-diff.png");
    pngio::WritePicture(diffPath.string(), diff, error);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; diff image: " << diffPath;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreens, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--update") == 0) updating = true;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
