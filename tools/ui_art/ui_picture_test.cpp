// The UI art recipes: every kind draws a picture of the stated size with something in it,
// theme pieces follow their theme, and a faulty recipe names its fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/ui_art/ui_art_pieces.h"
#include "tools/ui_art/ui_picture.h"

namespace ui_art {
namespace {

using nlohmann::json;

// Loads the project's real theme table once and shares it between the tests. If loading fails, the
// expectation reports it and the table is empty, so later lookups return null.
const ThemeTable& Themes() {
  static const ThemeTable table = [] {
    std::string error;
    auto rows = art::LoadThemeRows(testing_support::SourceDir() / "content/tables/ThemeConfig.json", &error);
    EXPECT_TRUE(rows) << error;
    return ThemeTable(rows.value_or(std::vector<art::ThemeRow>{}));
  }();
  return table;
}

// The share of pixels that are not fully transparent.
float Coverage(const art::Image& img) {
  // Alpha must exceed 0.05, so the faintest fringe of a shadow or glow does not count as content.
  long filled = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) filled += img.At(x, y).a > 0.05f ? 1 : 0;
  return float(filled) / float(img.Width() * img.Height());
}

// The mean over the pixels of the summed red, green and blue differences, from 0 for equal
// pictures to 3 for opaque white against opaque black. Colours are multiplied by alpha so that the
// hidden colour of clear pixels does not matter. Both pictures must have the same size, because b
// is read at the coordinates of a.
float Difference(const art::Image& a, const art::Image& b) {
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      art::Rgba p = a.At(x, y), q = b.At(x, y);
      sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) + std::fabs(p.b * p.a - q.b * q.a);
    }
  return float(sum / (a.Width() * a.Height()));
}

// The text must be valid JSON, since parse throws otherwise; only the recipe's content may be
// faulty.
std::optional<art::Image> Draw(const std::string& recipe, std::string* error = nullptr) {
  std::string ignored;
  return DrawPicture(json::parse(recipe), Themes(), error ? error : &ignored);
}

// Kinds without a size field, such as skins and theme pieces, are held to the fixed sizes of their
// drawing code. The width of slots comes from count times cell: 16 * 84 = 1344.
TEST(UiPicture, EveryKindDrawsItsSizeWithContent) {
  struct Case {
    std::string recipe;
    int width, height;
  } cases[] = {
      {R"({"draw": "skin", "style": 1, "theme": 1})", 180, 184},
      {R"({"draw": "skin", "style": 2, "theme": 1001, "pressed": true})", 560, 152},
      {R"({"draw": "skin", "style": 4, "theme": 5})", 128, 136},
      {R"({"draw": "skin", "style": 5, "theme": 3})", 360, 128},
      {R"({"draw": "answer", "theme": 2})", 420, 84},
      {R"({"draw": "block", "block": 41})", 160, 160},
      {R"({"draw": "themeBg", "theme": 4})", 800, 168},
      {R"({"draw": "themeTitle", "theme": 1012})", 720, 150},
      {R"({"draw": "themeChapter", "theme": 2})", 960, 200},
      {R"({"draw": "themeIcon", "theme": 1006})", 200, 200},
      {R"({"draw": "icon", "icon": "hand", "size": 96})", 96, 96},
      {R"({"draw": "card", "size": [176, 176], "radius": 40, "shadow": 0.25, "margin": 24})", 176, 176},
      {R"({"draw": "pill", "size": [300, 100], "fill": "#FF7A59", "baseHeight": 8})", 300, 100},
      {R"({"draw": "flat", "size": 4, "fill": "#00000080"})", 4, 4},
      {R"({"draw": "outline", "size": [200, 90], "width": 6})", 200, 90},
      {R"({"draw": "slots", "count": 16, "cell": 84})", 1344, 84},
      {R"({"draw": "glow", "size": 128})", 128, 128},
      {R"({"draw": "rays", "size": 256, "count": 12})", 256, 256},
      {R"({"draw": "sparkle", "size": 64})", 64, 64},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<art::Image> img = Draw(c.recipe, &error);
    // An assertion rather than an expectation, because the lines below dereference the picture.
    ASSERT_TRUE(img) << c.recipe << ": " << error;
    EXPECT_EQ(img->Width(), c.width) << c.recipe;
    EXPECT_EQ(img->Height(), c.height) << c.recipe;
    EXPECT_GT(Coverage(*img), 0.02f) << c.recipe;
  }
}

TEST(UiPicture, EveryIconDrawsAndSkinsFollowTheirThemeAndState) {
  for (std::string_view name : IconNames()) {
    std::optional<art::Image> img = DrawUiIcon(name, 64);
    ASSERT_TRUE(img) << name;
    EXPECT_GT(Coverage(*img), 0.05f) << name;
  }
  // For each style, one picture serves as the base: the second changes only the theme and the
  // third only the pressed state, so a difference can come from nothing else.
  for (int style = 1; style <= 5; ++style) {
    auto meadow = Draw(R"({"draw": "skin", "theme": 1, "style": )" + std::to_string(style) + "}");
    auto night = Draw(R"({"draw": "skin", "theme": 5, "style": )" + std::to_string(style) + "}");
    auto pressed = Draw(R"({"draw": "skin", "theme": 1, "pressed": true, "style": )" + std::to_string(style) + "}");
    ASSERT_TRUE(meadow && night && pressed) << style;
    EXPECT_GT(Difference(*meadow, *night), 0.01f) << "style " << style << " looks the same in two themes";
    // The limit is half that of the theme check, as a press may alter the picture less than a
    // change of palette.
    EXPECT_GT(Difference(*meadow, *pressed), 0.005f) << "style " << style << " has no pressed look";
  }
}

TEST(UiPicture, MainButtonsCarryReadableWhiteTitlesInEveryTheme) {
  for (int theme : {1, 2, 3, 4, 5, 1001, 1004, 1006, 1011}) {
    std::string error;
    auto row = Themes().ById(theme);
    ASSERT_NE(row, nullptr) << theme;
    // ButtonFace aims for 3.1 but stops after 40 steps, so this also catches an accent that runs
    // out of steps below 3.
    EXPECT_GE(art::Contrast(ButtonFace(row->palette), kWhite), 3.0f) << theme;
  }
}

// Messages are compared in full, so a change of wording in ui_picture.cpp must be repeated here.
// Each recipe carries one fault, which keeps the expected message independent of the order in
// which fields are read.
TEST(UiPicture, FaultyRecipesNameTheirFault) {
  struct Case {
    std::string recipe, message;
  } cases[] = {
      {R"({"size": 4})", "draw must be a text"},
      {R"({"draw": "sprinkles"})", "unknown draw \"sprinkles\""},
      {R"({"draw": "skin", "style": 2, "theme": 77})", "theme 77 is not in the theme table"},
      {R"({"draw": "skin", "style": 9, "theme": 1})", "style must be 1 to 5"},
      {R"({"draw": "block", "block": 99})", "no theme row has the block number 99"},
      {R"({"draw": "icon", "icon": "unicorn"})", "unknown icon \"unicorn\""},
      {R"({"draw": "flat", "size": [0, 4]})", "size is out of 1..4096"},
      {R"({"draw": "card", "size": 40, "fill": "red"})", "fill \"red\" is not #RRGGBB or #RRGGBBAA"},
      {R"({"draw": "slots", "cell": 84})", "count must be an integer"},
  };
  for (const Case& c : cases) {
    std::string error;
    // If a faulty recipe were accepted, the error would stay empty and the comparison below would
    // fail as well.
    EXPECT_FALSE(Draw(c.recipe, &error)) << c.recipe;
    EXPECT_EQ(error, c.message) << c.recipe;
  }
}

}  // namespace
}  // namespace ui_art
