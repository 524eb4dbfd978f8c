/*
 * Checks which face FontLibrary picks for a text, with and without a fallback file, by comparing
 * font pointers. That works because the library keeps one face per weight and size and returns the
 * same pointer again.
 */
#include "engine/render/font_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/text_cache.h"

namespace engine {
namespace {

TEST(FontLibraryTest, TextLatoLacksIsSetInTheFallbackFace) {
  if (!std::filesystem::exists(FontLibrary::kFallbackFile)) GTEST_SKIP() << "no fallback font installed";
  FontLibrary fonts;
  TTF_Font* lato = fonts.Font(FontWeight::Bold, 40);
  ASSERT_NE(lato, nullptr);
  struct Case {
    const char* text;
    bool lato;
  };
  // The empty text counts as covered, because no character is missing. One Chinese character among
  // Latin letters is enough to leave Lato.
  const Case cases[] = {{"Redeem $1.00", true}, {"", true}, {"兑 换", false}, {"PayPal账号", false}};
  for (const Case& c : cases) {
    TTF_Font* face = fonts.FontFor(FontWeight::Bold, 40, c.text);
    ASSERT_NE(face, nullptr) << c.text;
    EXPECT_EQ(face == lato, c.lato) << c.text;
  }
  // The fallback face sets every character: its image is as wide as two glyphs of the size.
  TextCache cache(fonts);
  const TextImage* image = cache.Get("提交", FontWeight::Regular, 40);
  ASSERT_NE(image, nullptr);
  // Two glyphs at size 40 take roughly 80 pixels; 70 leaves room for their side margins.
  EXPECT_GE(image->width, 70);
}

TEST(FontLibraryTest, WithoutAFallbackFileLatoSetsEverything) {
  FontLibrary fonts("/usr/share/fonts/truetype/lato", "");
  EXPECT_EQ(fonts.FontFor(FontWeight::Regular, 32, "提交"), fonts.Font(FontWeight::Regular, 32));
}

}  // namespace
}  // namespace engine
