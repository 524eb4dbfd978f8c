#pragma once
// The Lato faces by weight and pixel size, opened on first use and kept, and a fallback face
// (WenQuanYi Micro Hei: CJK and Latin) for texts holding a character Lato lacks.
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "engine/render/sdl_handles.h"
#include "engine/render/text_style.h"

namespace engine {

// Per-face measures in pixels at one size.
struct FontMetrics {
  int ascent = 0;     // baseline below the line top
  int lineSkip = 0;   // distance between baselines
  int height = 0;     // one line's box height
  int capHeight = 0;  // height of a capital above the baseline
};

class FontLibrary {
 public:
  static constexpr int kMaxPixelSize = 512;
  static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // The folder holding Lato-Regular.ttf, Lato-Bold.ttf and Lato-Black.ttf, and the fallback
  // face's file (empty: none).
  explicit FontLibrary(std::filesystem::path folder = "/usr/share/fonts/truetype/lato",
                       std::filesystem::path fallback = kFallbackFile);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face at a pixel size (clamped to 1..kMaxPixelSize); null (logged once) when the
  // font file cannot be opened.
  TTF_Font* Font(FontWeight weight, int pixelSize);
  FontMetrics Metrics(FontWeight weight, int pixelSize);
  // The face that sets `text`: Lato when it has every character, else the fallback face
  // (bold for Bold and Black) when it opens, else Lato.
  TTF_Font* FontFor(FontWeight weight, int pixelSize, std::string_view text);
  // Whether Lato has every character of the text (true too when Lato cannot be opened).
  bool LatoHasAll(FontWeight weight, std::string_view text);
  // The length of the UTF-8 character at the start of the text (1 for a stray byte).
  static size_t CodePointLength(std::string_view text);
  FontMetrics MetricsFor(FontWeight weight, int pixelSize, std::string_view text);

 private:
  struct Face {
    FontPtr font;
    FontMetrics metrics;
  };
  Face* Find(FontWeight weight, int pixelSize);
  Face* FindFallback(FontWeight weight, int pixelSize);
  Face* FaceFor(FontWeight weight, int pixelSize, std::string_view text);

  std::filesystem::path _folder;
  std::filesystem::path _fallback;
  bool _fallbackFailed = false;
  std::map<std::pair<FontWeight, int>, Face> _fallbackFaces;
  bool _ttfReady = false;
  std::map<std::pair<FontWeight, int>, Face> _faces;
  std::map<FontWeight, bool> _failed;
};

}  // namespace engine
