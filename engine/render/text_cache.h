#pragma once
// Rendered texts: each (text, weight, pixel size, wrap, alignment) is set once with SDL_ttf
// into a coverage mask and kept while it is used; colour and alpha are applied when drawing.
// Texts not used for kKeepFrames frames are dropped at EndFrame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/font_library.h"
#include "engine/render/image.h"

namespace engine {

// A rendered text; all measures in pixels from its top edge.
struct TextImage {
  const Mask* mask = nullptr;
  int width = 0;
  int height = 0;
  int pixelSize = 0;
  int capTop = 0;        // top of the first line's capitals
  int lastBaseline = 0;  // baseline of the last line
};

class TextCache {
 public:
  static constexpr int kKeepFrames = 120;

  explicit TextCache(FontLibrary& fonts);

  // Null for empty text or when the font is missing. The image stays valid until the
  // next EndFrame at least.
  const TextImage* Get(std::string_view text, FontWeight weight, int pixelSize, int wrapPixels = 0,
                       TextAlign align = TextAlign::Left);
  void EndFrame();
  void Clear() { _images.clear(); }
  size_t Count() const { return _images.size(); }

 private:
  struct Entry {
    std::optional<Mask> mask;
    TextImage image;
    int64_t lastUsed = 0;
  };

  FontLibrary& _fonts;
  std::unordered_map<std::string, Entry> _images;
  std::string _key;  // reused to build lookup keys without allocating each time
  int64_t _frame = 0;
};

}  // namespace engine
