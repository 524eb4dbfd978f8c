#pragma once
// Helpers every screen and widget uses over the UI toolkit: button binding with the click
// sound, the standard enter and exit animations of popups, the notch and banner offsets.
//
// Sounds go through the UI toolkit's sound player, which the game scene's UISound
// (ui_sound.h) points at its audio service, so they follow the sound switch of the settings
// and are silent before the scene starts or after it ends. Click listeners run in the order they were added, so a handler runs
// before its click sound; OnClickSet always replaces the earlier listeners, so binding a
// button again never stacks handlers or sounds.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/event_context.h"

namespace engine {
class GComponent;
class GList;
class GObject;
class GTextField;
}  // namespace engine

namespace tessary {

struct FGUIEX {
  // Seconds of the standard enter animation.
  static constexpr float TWEEN_TIME_DEFAULT = 0.3f;
  // Seconds of the standard exit animation.
  static constexpr float kExitTime = 0.2f;
  // The scale popups enter from and leave to.
  static constexpr float kPopScale = 0.3f;

  // The notch offset in design units: 100 when the stage is more than twice as tall as it
  // is wide, else 0.
  static float HeightLiuHai();

  // Replaces every click listener of obj by handler; isCommonAudio adds the click sound after it.
  static void OnClickSet(engine::GObject* obj, std::function<void()> handler, bool isCommonAudio);
  static void OnClickSet(engine::GObject* obj, std::function<void(engine::EventContext&)> handler, bool isCommonAudio);
  // The same with a named sound (an asset path) played once after the handler.
  static void OnClickSet(engine::GObject* obj, std::function<void()> handler, const std::string& audioName);
  static void OnClickSet(engine::GObject* obj, std::function<void()> handler, const char* audioName) {
    OnClickSet(obj, std::move(handler), std::string(audioName ? audioName : ""));
  }
  static constexpr const char* kBtnClickPath = "Assets/AssetBundle/Audio/BtnClick.ogg";

  // Plays the common button click.
  static void PlayBtnClickAudio();

  // From scale 0.3 about the centre to 1 (0.3 s, BackOut); each fade object from alpha 0 to
  // 1 (0.3 s, Linear); onComplete when the scale tween completes.
  static void UIEnterScale(engine::GObject* group, const std::vector<engine::GObject*>& FadeObjs = {},
                           std::function<void()> onComplete = {});
  // To scale 0.3 (0.2 s, QuadIn), the pivot left as it is; each fade object to alpha 0
  // (0.2 s, Linear); onComplete when the scale tween completes.
  static void UIExitScale(engine::GObject* group, const std::vector<engine::GObject*>& FadeObjs = {},
                          std::function<void()> onComplete = {});

  // The y offset of a screen's bottom group: -120 above a banner, else 10.
  static float GetBottomY(bool showBanner) { return showBanner ? -120.0f : 10.0f; }
  // Adds win on top of parent; isfullScreen ties its size to the parent, makes it
  // full-screen and puts it at (0, 0).
  static void AddChild_ShowDynamicCreateWin(engine::GComponent* parent, std::shared_ptr<engine::GObject> win,
                                            bool isfullScreen);
  // Pivot (0.5, root height / (2 * list height)): a scale tween grows from the screen's middle.
  static void ListPivotScreenCenter(engine::GList* list);
  // The child "title" as a text field, or null.
  static engine::GTextField* GetTitleObj(engine::GComponent* comp);
};

}  // namespace tessary
