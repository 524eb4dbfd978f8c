/*
 * Drives the package viewer through its command-line entry point and judges it by exit code, error
 * text and the picture left on disk. One test renders two components of the sample packages, reads
 * each PNG back into a Picture and probes single pixels; the other makes requests that must fail.
 */
#include "tools/package_viewer/package_viewer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

std::string SampleUi() { return (testing_support::SourceDir() / "engine/gui/testdata/UI").string(); }

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  // Pixels lie row by row without bounds checks: with a width of 880, At(440, 140) reads index 140
  // * 880 + 440 = 123640.
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A file that cannot be loaded gives a 0 by 0 picture, so the size checks of the test report it.
Picture ReadPng(const std::filesystem::path& path) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  p.width = s->w;
  p.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width * 4.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) p.pixels.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(s);
  return p;
}

TEST(PackageViewer, RendersAComponentThatUsesAnotherPackage) {
  testing_support::TempDir dir("viewer");
  std::ostringstream out, err;
  // The sample folder holds both packages; the panel shows the icon package's badge.
  ASSERT_EQ(
      RunPackageViewer(
          {"--package", SampleUi(), "--component", "Panel", "--out", (dir / "panel.png").string()}, out, err),
      0)
      << err.str();
  Picture p = ReadPng(dir / "panel.png");
  // Without --size the picture has the component's own size. ASSERT stops here on a failed load,
  // before At indexes an empty vector.
  ASSERT_EQ(p.width, 880);
  ASSERT_EQ(p.height, 1000);
  EXPECT_EQ(p.At(440, 140) & 0xFFFFFF, 0xFFFFFFu) << "the panel's white card";
  EXPECT_NE(p.At(440, 256), 0xFFFFFFu) << "the badge";
  EXPECT_EQ(p.At(200, 900), 0xFF7A59u) << "the coral face of the button";
  std::set<uint32_t> colours(p.pixels.begin(), p.pixels.end());
  EXPECT_GT(colours.size(), 50u) << "text and pictures are drawn";

  // A screen-sized component at a chosen size, from two package files named one by one.
  ASSERT_EQ(
      RunPackageViewer({"--package", SampleUi() + "/PkgSample/PkgSample_fui.bytes", "--package",
                        SampleUi() + "/PkgSampleIcons/PkgSampleIcons_fui.bytes", "--component",
                        "PkgSample/Dialog", "--out", (dir / "dialog.png").string(), "--size", "540x960"},
                       out, err),
      0)
      << err.str();
  Picture d = ReadPng(dir / "dialog.png");
  // Half of the 1080x1920 screen each way, so the probe at (270, 650) looks at (540, 1300) of the
  // design.
  EXPECT_EQ(d.width, 540);
  EXPECT_EQ(d.height, 960);
  // Drawn at half scale as in the game's frame: the button's face and the mask over all.
  EXPECT_EQ(d.At(270, 650), 0xFF7A59u);
  EXPECT_NE(d.At(5, 5), p.At(2, 2)) << "the mask darkens the background";
}

// Exit 1 is a well-formed request that fails (unknown component, absent package path); exit 2 is a
// bad command line (a size without its height, no --package or --out).
TEST(PackageViewer, ReportsWhatItCannotDo) {
  testing_support::TempDir dir("viewer");
  std::ostringstream out, err;
  std::string png = (dir / "x.png").string();
  EXPECT_EQ(RunPackageViewer({"--package", SampleUi(), "--component", "Nope", "--out", png}, out, err), 1);
  EXPECT_THAT(err.str(), testing::HasSubstr("no component Nope"));
  EXPECT_EQ(RunPackageViewer({"--package", (dir / "none").string(), "--component", "Panel", "--out", png},
                             out, err),
            1);
  EXPECT_EQ(RunPackageViewer({"--package", SampleUi(), "--component", "Panel", "--out", png, "--size", "12"},
                             out, err),
            2);
  EXPECT_EQ(RunPackageViewer({"--component", "Panel"}, out, err), 2);
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace tessary
