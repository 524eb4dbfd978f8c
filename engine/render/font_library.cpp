#include "engine/render/font_library.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
const char* FileName(FontWeight weight) {
  switch (weight) {
    case FontWeight::Bold:
      return "Lato-Bold.ttf";
    case FontWeight::Black:
      return "Lato-Black.ttf";
    case FontWeight::Regular:
      break;
  }
  return "Lato-Regular.ttf";
}
}  // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {
  // TTF_Init counts its callers, so each library holds one reference until destroyed.
  _ttfReady = TTF_Init() == 0;
  if (!_ttfReady) LogError(std::string("Render: cannot start the font engine: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  _faces.clear();
  if (_ttfReady) TTF_Quit();
}

TTF_Font* FontLibrary::Font(FontWeight weight, int pixelSize) {
  Face* face = Find(weight, pixelSize);
  return face ? face->font.get() : nullptr;
}

FontMetrics FontLibrary::Metrics(FontWeight weight, int pixelSize) {
  Face* face = Find(weight, pixelSize);
  return face ? face->metrics : FontMetrics{};
}

FontLibrary::Face* FontLibrary::Find(FontWeight weight, int pixelSize) {
  if (!_ttfReady) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_pair(weight, pixelSize);
  if (auto it = _faces.find(key); it != _faces.end()) return &it->second;
  if (_failed[weight]) return nullptr;
  std::filesystem::path file = _folder / FileName(weight);
  FontPtr font(TTF_OpenFont(file.string().c_str(), pixelSize));
  if (!font) {
    LogError("Render: cannot open font " + file.string() + ": " + TTF_GetError());
    _failed[weight] = true;
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  Face face;
  face.metrics.ascent = TTF_FontAscent(font.get());
  face.metrics.lineSkip = TTF_FontLineSkip(font.get());
  face.metrics.height = TTF_FontHeight(font.get());
  int minx, maxx, miny, maxy, advance;
  face.metrics.capHeight = TTF_GlyphMetrics32(font.get(), 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                               ? maxy
                               : face.metrics.ascent * 7 / 10;
  face.font = std::move(font);
  return &_faces.emplace(key, std::move(face)).first->second;
}

}  // namespace engine
