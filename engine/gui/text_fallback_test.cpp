// Characters Lato lacks are laid out in runs of their own, so the fallback face sets only them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/gui_context.h"
#include "engine/gui/text_layout.h"

namespace engine {
namespace {

std::vector<std::string> Runs(GuiContext& gui, const std::string& text) {
  TextLayoutStyle style;
  std::vector<std::string> runs;
  for (const TextRun& run : LayoutText(gui, {TextSpan{text}}, style).runs) runs.push_back(run.text);
  return runs;
}

TEST(TextFallbackTest, CharactersLatoLacksGetRunsOfTheirOwn) {
  if (!std::filesystem::exists(FontLibrary::kFallbackFile)) GTEST_SKIP() << "no fallback font installed";
  GuiContext gui;
  struct Case {
    std::string text;
    std::vector<std::string> runs;
  };
  const std::vector<Case> cases = {
      {"You got 150 coins!", {"You got 150 coins!"}},
      {"Welcome back\xEF\xBC\x81", {"Welcome back", "\xEF\xBC\x81"}},
      {"你需要 1.00 USD 才能提取.", {"你需要", " 1.00 USD ", "才能提取", "."}},
  };
  for (const Case& c : cases) EXPECT_EQ(Runs(gui, c.text), c.runs) << c.text;
}

TEST(TextFallbackTest, AFallbackRunSharesTheLineBaselineAndAddsItsWidth) {
  if (!std::filesystem::exists(FontLibrary::kFallbackFile)) GTEST_SKIP() << "no fallback font installed";
  GuiContext gui;
  TextLayoutStyle style;
  TextLayout layout = LayoutText(gui, {TextSpan{"ab提交cd"}}, style);
  ASSERT_EQ(layout.runs.size(), 3u);
  float x = 0;
  for (const TextRun& run : layout.runs) {
    EXPECT_NEAR(run.position.x, x, 0.01f) << run.text;
    EXPECT_GT(run.width, 0) << run.text;
    x += run.width;
  }
  EXPECT_NEAR(layout.size.x, x, 0.01f);
  // Lato and the fallback face put the baseline at different depths below the run's top.
  const TextMetrics lato = gui.Measure({}, FontWeight::Regular, 40);
  const TextMetrics cjk = gui.Measure("提交", FontWeight::Regular, 40);
  EXPECT_NEAR(layout.runs[0].position.y + lato.ascent, layout.runs[1].position.y + cjk.ascent, 0.01f);
}

}  // namespace
}  // namespace engine
