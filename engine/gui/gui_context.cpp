#include "engine/gui/gui_context.h"

#include <SDL_ttf.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/gui/groot.h"

namespace engine {

namespace {
// The live contexts in the order they were made; the last is current (like the clocks).
std::vector<GuiContext*>& Live() {
  static std::vector<GuiContext*> live;
  return live;
}
}  // namespace

GuiContext::GuiContext(std::filesystem::path fontFolder) : _fonts(std::move(fontFolder)) {
  Live().push_back(this);
  _root = std::make_shared<GRoot>();
  _root->SetContext(this);
}

GuiContext::~GuiContext() {
  _root->Detach();
  _root->Dispose();
  _root.reset();
  _packages.Clear();
  std::erase(Live(), this);
}

GuiContext& GuiContext::Current() {
  if (Live().empty()) {
    LogWarning("UI: no GuiContext was made; a lasting one is made now");
    // Lives for the process, on purpose; the plain static pointer keeps it reachable.
    static GuiContext* const fallback = new GuiContext();
    return *fallback;
  }
  return *Live().back();
}

void GuiContext::SetDefaultFont(std::string family) {
  if (family != "Lato") LogWarning("UI: only Lato is drawn; " + family + " will be drawn in Lato");
  _defaultFont = std::move(family);
}

void GuiContext::PlaySound(const std::string& path, float volume) const {
  if (_sound) _sound(path, volume);
}

TextMetrics GuiContext::Measure(std::string_view text, FontWeight weight, float size) {
  TextMetrics m;
  if (size <= 0) return m;
  int pixels = std::clamp(static_cast<int>(std::lround(size)), 1, FontLibrary::kMaxPixelSize);
  float k = size / static_cast<float>(pixels);
  if (TTF_Font* font = _fonts.FontFor(weight, pixels, text)) {
    FontMetrics fm = _fonts.MetricsFor(weight, pixels, text);
    // A line's box is the line skip; the leading is shared above and below the glyphs.
    float leading = static_cast<float>(std::max(0, fm.lineSkip - fm.height)) * 0.5f;
    m.height = static_cast<float>(std::max(fm.lineSkip, fm.height)) * k;
    m.ascent = (static_cast<float>(fm.ascent) + leading) * k;
    m.capHeight = static_cast<float>(fm.capHeight) * k;
    if (!text.empty()) {
      int w = 0, h = 0;
      std::string s(text);
      if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) m.width = static_cast<float>(w) * k;
    }
    return m;
  }
  // No font file: Lato's proportions.
  size_t codepoints = 0;
  for (unsigned char c : text) codepoints += (c & 0xC0) != 0x80;
  m.width = 0.52f * size * static_cast<float>(codepoints);
  m.height = 1.2f * size;
  m.ascent = 0.925f * size;
  m.capHeight = 0.72f * size;
  return m;
}

}  // namespace engine
