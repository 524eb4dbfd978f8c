/*
 * Sets text into coverage masks on demand and reuses them while they stay in use. Get builds a key
 * in a shared buffer and looks it up; a miss stores an entry first, then renders and measures, so
 * a failure is remembered too. EndFrame advances the frame count that Get stamps on entries and
 * drops stale ones, so it must run once per frame.
 */
#include "engine/render/text_cache.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
int TtfAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left:
      break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

TextCache::TextCache(FontLibrary& fonts) : _fonts(fonts) {}

const TextImage* TextCache::Get(std::string_view text, FontWeight weight, int pixelSize, int wrapPixels,
                                TextAlign align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, FontLibrary::kMaxPixelSize);
  wrapPixels = std::max(wrapPixels, 0);
  // A single line looks the same for any wrap or alignment, so both stay out of its key and such
  // calls share one entry.
  bool multiLine = wrapPixels > 0 || text.find('\n') != std::string_view::npos;
  _key.clear();
  // Weight 1, size 40, wrap 300 and alignment 1 give "140/3001|" before the text; a single line
  // gives "140/|".
  _key += static_cast<char>('0' + static_cast<int>(weight));
  _key += std::to_string(pixelSize);
  _key += '/';
  if (multiLine) {
    _key += std::to_string(wrapPixels);
    _key += static_cast<char>('0' + static_cast<int>(align));
  }
  _key += '|';
  _key.append(text);
  if (auto it = _images.find(_key); it != _images.end()) {
    it->second.lastUsed = _frame;
    // An entry without a mask is an earlier failure: it is not tried again until it has gone
    // unused long enough to be dropped.
    return it->second.mask ? &it->second.image : nullptr;
  }

  Entry& entry = _images[_key];
  entry.lastUsed = _frame;
  TTF_Font* font = _fonts.FontFor(weight, pixelSize, text);
  if (!font) return nullptr;
  std::string owned(text);
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface;
  if (multiLine) {
    TTF_SetFontWrappedAlign(font, TtfAlign(align));
    surface.reset(
        TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white, static_cast<uint32_t>(wrapPixels)));
  } else {
    surface.reset(TTF_RenderUTF8_Blended(font, owned.c_str(), white));
  }
  if (!surface) {
    LogWarning("Render: cannot set text \"" + owned + "\": " + TTF_GetError());
    return nullptr;
  }
  entry.mask = MaskFromSurfaceAlpha(surface.get());
  if (!entry.mask) return nullptr;
  FontMetrics m = _fonts.MetricsFor(weight, pixelSize, text);
  // The surface is one font height plus a line skip per further line: height 48, skip 50 and
  // surface 148 give 100 / 50 + 1 = 3 lines.
  int lines = m.lineSkip > 0 ? std::max(1, (surface->h - m.height) / m.lineSkip + 1) : 1;
  // Points into the map's own node, which stays put when the map rehashes.
  entry.image.mask = &*entry.mask;
  entry.image.width = surface->w;
  entry.image.height = surface->h;
  entry.image.pixelSize = pixelSize;
  entry.image.capTop = m.ascent - m.capHeight;
  entry.image.lastBaseline = m.ascent + (lines - 1) * m.lineSkip;
  return &entry.image;
}

void TextCache::EndFrame() {
  ++_frame;
  // The count has already moved on, so an entry used this frame has age 1 and survives.
  std::erase_if(_images, [this](const auto& kv) { return _frame - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace engine
