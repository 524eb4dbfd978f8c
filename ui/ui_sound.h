#pragma once
// The UI's sounds: button clicks (FGUIEX) and transition sound items play through the UI
// toolkit's sound player (engine::Gui().PlaySound), so nothing in ui/ calls the board's
// audio service by name. UISound, a singleton of the game scene's UI installer, makes that
// player the scene's AudioController from Initialize to Dispose: clicks then follow the
// sound switch of the settings, and are silent before the scene starts or after it ends.
// Sounds play at the audio service's own volume; a transition item's volume is not used.
//
// It reads from the container (Inject): AudioController (logged once and silent when not
// bound). The toolkit context is the one current at Initialize; it must outlive the scene.
#include "engine/di/lifecycle.h"

namespace engine {
class Container;
class GuiContext;
}  // namespace engine

namespace tessary {

class AudioController;

class UISound : public engine::IInitializable, public engine::IDisposable {
 public:
  UISound() = default;
  ~UISound() override;
  UISound(const UISound&) = delete;
  UISound& operator=(const UISound&) = delete;

  void Inject(engine::Container& container);
  // Becomes the toolkit's sound player.
  void Initialize() override;
  // Stops being it, unless a later scene's UISound took over.
  void Dispose() override;

 private:
  AudioController* _audio = nullptr;
  engine::GuiContext* _gui = nullptr;
};

}  // namespace tessary
