#pragma once
// The Lato faces by weight and pixel size, opened on first use and kept.
#include <filesystem>
#include <map>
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
  // The folder holding Lato-Regular.ttf, Lato-Bold.ttf and Lato-Black.ttf.
  explicit FontLibrary(std::filesystem::path folder = "/usr/share/fonts/truetype/lato");
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face at a pixel size (clamped to 1..kMaxPixelSize); null (logged once) when the
  // font file cannot be opened.
  TTF_Font* Font(FontWeight weight, int pixelSize);
  FontMetrics Metrics(FontWeight weight, int pixelSize);

 private:
  struct Face {
    FontPtr font;
    FontMetrics metrics;
  };
  Face* Find(FontWeight weight, int pixelSize);

  std::filesystem::path _folder;
  bool _ttfReady = false;
  std::map<std::pair<FontWeight, int>, Face> _faces;
  std::map<FontWeight, bool> _failed;
};

}  // namespace engine
