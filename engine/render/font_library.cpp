/*
 * Opens font faces on demand and picks one face for a whole text. Find and FindFallback each keep
 * a map by weight and clamped pixel size, and remember a failed open so that it is neither retried
 * nor logged again. FaceFor chooses between the two, and FontFor and MetricsFor both go through
 * it, so a font and its metrics agree for the same arguments. Faces stay in their maps until the
 * library is destroyed, so the returned pointers last as long as it does.
 */
#include "engine/render/font_library.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
// The next code point of UTF-8 text from *i (a stray byte counts as itself).
uint32_t NextCodePoint(std::string_view text, size_t* i) {
  // Needs *i inside the text, since the first byte is read without a check.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  uint32_t c = byte((*i)++);
  // The lead byte tells how many continuation bytes should follow; ASCII and stray continuation
  // bytes have none and return as they are.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0) return c;
  // Keeps the lead byte's payload bits. For C3 A9, C3 leaves 3, and 3 << 6 joined with 0x29 gives
  // E9.
  c &= 0x3F >> extra;
  // Stops early at the end of the text or at a byte that is no continuation, so a cut-off sequence
  // does not swallow the next character.
  for (; extra > 0 && *i < text.size() && (byte(*i) & 0xC0) == 0x80; --extra)
    c = (c << 6) | (byte((*i)++) & 0x3F);
  return c;
}

bool ProvidesAll(TTF_Font* font, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, &i);
    // Control characters such as a newline need no glyph, so they must not push a text to the
    // fallback face.
    if (c < 0x20 || c == 0x7F) continue;
    if (!TTF_GlyphIsProvided32(font, c)) return false;
  }
  return true;
}

void FillMetrics(TTF_Font* font, FontMetrics* metrics) {
  metrics->ascent = TTF_FontAscent(font);
  metrics->lineSkip = TTF_FontLineSkip(font);
  metrics->height = TTF_FontHeight(font);
  int minx, maxx, miny, maxy, advance;
  // The top of an H above the baseline is the capital height. If its metrics cannot be read, 7/10
  // of the ascent stands in: 28 for an ascent of 40.
  metrics->capHeight = TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                           ? maxy
                           : metrics->ascent * 7 / 10;
}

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

FontLibrary::FontLibrary(std::filesystem::path folder, std::filesystem::path fallback)
    : _folder(std::move(folder)), _fallback(std::move(fallback)) {
  // TTF_Init counts its callers, so each library holds one reference until destroyed.
  _ttfReady = TTF_Init() == 0;
  if (!_ttfReady) LogError(std::string("Render: cannot start the font engine: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // The open fonts have to go before TTF_Quit; left to member destruction, they would go after it.
  _faces.clear();
  _fallbackFaces.clear();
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
  // Clamping comes before the key is made, so requests for 0 and 1 share one face.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_pair(weight, pixelSize);
  if (auto it = _faces.find(key); it != _faces.end()) return &it->second;
  if (_failed[weight]) return nullptr;
  std::filesystem::path file = _folder / FileName(weight);
  FontPtr font(TTF_OpenFont(file.string().c_str(), pixelSize));
  if (!font) {
    LogError("Render: cannot open font " + file.string() + ": " + TTF_GetError());
    // Marks the weight, not the size: after one failure no new size of it is tried, though sizes
    // already open are still served.
    _failed[weight] = true;
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  Face face;
  FillMetrics(font.get(), &face.metrics);
  face.font = std::move(font);
  // Map nodes do not move, so earlier Face pointers survive this insertion.
  return &_faces.emplace(key, std::move(face)).first->second;
}

FontLibrary::Face* FontLibrary::FindFallback(FontWeight weight, int pixelSize) {
  if (!_ttfReady || _fallback.empty() || _fallbackFailed) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_pair(weight, pixelSize);
  if (auto it = _fallbackFaces.find(key); it != _fallbackFaces.end()) return &it->second;
  FontPtr font(TTF_OpenFont(_fallback.string().c_str(), pixelSize));
  if (!font) {
    LogError("Render: cannot open the fallback font " + _fallback.string() + ": " + TTF_GetError());
    // One file serves every weight, so a single failure turns the fallback off altogether.
    _fallbackFailed = true;
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  // The fallback has no bold file of its own, so SDL_ttf thickens the regular glyphs, alike for
  // Bold and Black.
  if (weight != FontWeight::Regular) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  Face face;
  FillMetrics(font.get(), &face.metrics);
  face.font = std::move(font);
  return &_fallbackFaces.emplace(key, std::move(face)).first->second;
}

// One missing character moves the whole text to the fallback. If neither face opens, the result is
// null.
FontLibrary::Face* FontLibrary::FaceFor(FontWeight weight, int pixelSize, std::string_view text) {
  Face* lato = Find(weight, pixelSize);
  if (lato && ProvidesAll(lato->font.get(), text)) return lato;
  Face* fallback = FindFallback(weight, pixelSize);
  return fallback ? fallback : lato;
}

bool FontLibrary::LatoHasAll(FontWeight weight, std::string_view text) {
  // Coverage belongs to the font file, so the size chosen here does not affect the answer.
  Face* lato = Find(weight, 40);
  return !lato || ProvidesAll(lato->font.get(), text);
}

size_t FontLibrary::CodePointLength(std::string_view text) {
  size_t i = 0;
  // An empty text has no first byte to read, and its length stays 0.
  if (!text.empty()) NextCodePoint(text, &i);
  return i;
}

TTF_Font* FontLibrary::FontFor(FontWeight weight, int pixelSize, std::string_view text) {
  Face* face = FaceFor(weight, pixelSize, text);
  return face ? face->font.get() : nullptr;
}

FontMetrics FontLibrary::MetricsFor(FontWeight weight, int pixelSize, std::string_view text) {
  Face* face = FaceFor(weight, pixelSize, text);
  return face ? face->metrics : FontMetrics{};
}

}  // namespace engine
