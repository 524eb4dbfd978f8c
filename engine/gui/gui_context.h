#pragma once
// One UI toolkit: its packages, its factory registrations, its root, its default font and
// the services it draws and measures with. The toolkit's static calls (UIPackage,
// UIObjectFactory, GRoot::inst) act on the current context, which is the one made last
// and still alive, like the engine's clocks: the app makes one for the run, each test its
// own. Objects belong to the context they were made in; make and use them while it is current.
//
//   GuiContext gui;                          // now current
//   gui.Root().Attach(render, input);        // drawing, pictures, pointer
//   gui.SetDefaultFont("Lato");
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/gui/ui_package.h"
#include "engine/render/font_library.h"
#include "engine/render/text_style.h"

namespace engine {

class GRoot;
class TextureCache;

// Measures of one line of text at a size, in the size's units.
struct TextMetrics {
  float width = 0;
  float height = 0;  // the line's box (the font's line skip)
  float ascent = 0;  // baseline below the line's top (half the leading included)
  float capHeight = 0;  // a capital's height above the baseline
};

class GuiContext {
 public:
  // fontFolder holds the Lato faces the toolkit measures text with.
  explicit GuiContext(std::filesystem::path fontFolder = "/usr/share/fonts/truetype/lato");
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // The context made last and still alive; a process without one gets a lasting fallback
  // (logged once).
  static GuiContext& Current();

  GRoot& Root() { return *_root; }
  std::shared_ptr<GRoot> RootPtr() const { return _root; }
  UIPackageRegistry& Packages() { return _packages; }
  UIObjectFactoryRegistry& Factory() { return _factory; }

  // The family of text that names none ("Lato"). Only Lato is drawn; another family is
  // logged once and drawn in Lato.
  const std::string& DefaultFont() const { return _defaultFont; }
  void SetDefaultFont(std::string family);

  // Where package pictures are put and found (the renderer's cache); null: drawing asks
  // the canvas's own loader by asset path.
  void SetTextureCache(TextureCache* textures) { _textures = textures; }
  TextureCache* Textures() const { return _textures; }

  // Plays the toolkit's sounds (transition sound items, the game's button clicks) as
  // (path, volume); none: silent. owner keys ClearSoundPlayer, so an earlier owner going
  // away never silences a player set after it.
  void SetSoundPlayer(std::function<void(const std::string&, float)> player, const void* owner = nullptr) {
    _sound = std::move(player);
    _soundOwner = owner;
  }
  // Silent again, only when owner set the current player.
  void ClearSoundPlayer(const void* owner) {
    if (_soundOwner != owner) return;
    _sound = nullptr;
    _soundOwner = nullptr;
  }
  void PlaySound(const std::string& path, float volume) const;

  // One line of text in design units.
  TextMetrics Measure(std::string_view text, FontWeight weight, float size);
  FontLibrary& Fonts() { return _fonts; }

  // How deep package components are being built inside each other (guards against an
  // item that contains itself).
  int buildDepth = 0;

 private:
  FontLibrary _fonts;
  UIPackageRegistry _packages;
  UIObjectFactoryRegistry _factory;
  std::shared_ptr<GRoot> _root;
  std::string _defaultFont = "Lato";
  TextureCache* _textures = nullptr;
  std::function<void(const std::string&, float)> _sound;
  const void* _soundOwner = nullptr;
};

// The current context.
inline GuiContext& Gui() { return GuiContext::Current(); }

}  // namespace engine
