/*
 * Sends the toolkit's sound requests to the AudioController through a player function installed by
 * Initialize and removed by Dispose.
 */
#include "ui/ui_sound.h"

#include <string>

#include "board/audio_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/gui_context.h"

namespace tessary {

UISound::~UISound() { Dispose(); }

void UISound::Inject(engine::Container& container) {
  _audio = container.TryResolve<AudioController>();
  if (!_audio) engine::LogWarning("no AudioController is bound; the UI plays no sound", "UISound");
}

void UISound::Initialize() {
  if (!_audio) return;
  _gui = &engine::Gui();
  _gui->SetSoundPlayer(
      [audio = _audio](const std::string& path, float /*volume*/) { audio->PlayAudio(path, false, false); },
      this);
}

void UISound::Dispose() {
  // _gui is set only while a player is installed, so the destructor can call Dispose again.
  if (_gui) _gui->ClearSoundPlayer(this);
  _gui = nullptr;
}

}  // namespace tessary
