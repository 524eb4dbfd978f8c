/*
 * Binds clicks, runs the popup animations and places windows through the shared GUI context. The
 * helpers keep no state between calls. Those that change an object first pass it to Missing, which
 * logs a null one, and then return without effect. The animations only start tweens and return at
 * once; the completion callback runs later, from the scale tween.
 */
#include "ui/fgui_ex.h"

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "FGUIEX";

// The one listener every button shares for the common click sound.
void CommonClickListener() { FGUIEX::PlayBtnClickAudio(); }

// True means the caller has to stop; what names the helper in the log line.
bool Missing(const void* obj, const char* what) {
  if (obj) return false;
  engine::LogError(std::string("FGUIEX.") + what + ": no UI object; nothing is done", kContext);
  return true;
}

}  // namespace

float FGUIEX::HeightLiuHai() {
  engine::Vec2 stage = engine::Gui().Root().StageSize();
  // The width test avoids a division by zero. The limit itself is excluded: 1080 x 2160 is exactly
  // 2 and gives 0, while 1080 x 2340 is about 2.17 and gives 100.
  return stage.x > 0 && stage.y / stage.x > 2.0f ? 100.0f : 0.0f;
}

void FGUIEX::PlayBtnClickAudio() { engine::Gui().PlaySound(kBtnClickPath, 1.0f); }

void FGUIEX::OnClickSet(engine::GObject* obj, std::function<void()> handler, bool isCommonAudio) {
  if (Missing(obj, "OnClickSet")) return;
  // The wrapper lets a caller pass an empty handler, since calling an empty std::function throws.
  obj->onClick.Set([handler = std::move(handler)] {
    if (handler) handler();
  });
  if (isCommonAudio) obj->onClick.Add(&CommonClickListener);
}

void FGUIEX::OnClickSet(engine::GObject* obj, std::function<void(engine::EventContext&)> handler, bool isCommonAudio) {
  if (Missing(obj, "OnClickSet")) return;
  obj->onClick.Set([handler = std::move(handler)](engine::EventContext& context) {
    if (handler) handler(context);
  });
  if (isCommonAudio) obj->onClick.Add(&CommonClickListener);
}

void FGUIEX::OnClickSet(engine::GObject* obj, std::function<void()> handler, const std::string& audioName) {
  if (Missing(obj, "OnClickSet")) return;
  obj->onClick.Set([handler = std::move(handler)] {
    if (handler) handler();
  });
  // Captures the name by value, because the click comes after this call has returned and the
  // caller's string may be gone.
  obj->onClick.Add([audioName] { engine::Gui().PlaySound(audioName, 1.0f); });
}

void FGUIEX::UIEnterScale(engine::GObject* group, const std::vector<engine::GObject*>& FadeObjs,
                          std::function<void()> onComplete) {
  if (Missing(group, "UIEnterScale")) return;
  // The centre becomes the pivot without moving the group on screen.
  const engine::Vec2 size = group->Size();
  const bool anchored = group->PivotAsAnchor();
  // When the pivot is the anchor, XY is the pivot's place, so the top left is found by taking the
  // pivot's share of the size away. An anchored 400 x 200 group at (100, 100) with pivot (0, 0)
  // has its top left there, and its XY becomes (300, 200) once the pivot is the centre.
  const engine::Vec2 topLeft =
      anchored ? group->XY() - engine::Vec2{group->Pivot().x * size.x, group->Pivot().y * size.y} : group->XY();
  group->SetPivot(0.5f, 0.5f, anchored);
  if (anchored) group->SetXY(topLeft + size * 0.5f);
  group->SetScale(kPopScale, kPopScale);
  for (engine::GObject* fade : FadeObjs) {
    if (!fade) continue;
    fade->SetAlpha(0);
    fade->TweenFade(1, TWEEN_TIME_DEFAULT)->SetEase(engine::Ease::Linear);
  }
  auto scale = group->TweenScale({1, 1}, TWEEN_TIME_DEFAULT);
  scale->SetEase(engine::Ease::OutBack);
  if (onComplete) scale->OnComplete(std::move(onComplete));
}

void FGUIEX::UIExitScale(engine::GObject* group, const std::vector<engine::GObject*>& FadeObjs,
                         std::function<void()> onComplete) {
  if (Missing(group, "UIExitScale")) return;
  auto scale = group->TweenScale({kPopScale, kPopScale}, kExitTime);
  scale->SetEase(engine::Ease::InQuad);
  if (onComplete) scale->OnComplete(std::move(onComplete));
  for (engine::GObject* fade : FadeObjs) {
    if (fade) fade->TweenFade(0, kExitTime)->SetEase(engine::Ease::Linear);
  }
}

void FGUIEX::AddChild_ShowDynamicCreateWin(engine::GComponent* parent, std::shared_ptr<engine::GObject> win,
                                           bool isfullScreen) {
  // The test stops at a null parent, so one error is logged even when both are null.
  if (Missing(parent, "AddChild_ShowDynamicCreateWin") || Missing(win.get(), "AddChild_ShowDynamicCreateWin")) return;
  engine::GObject* added = parent->AddChild(std::move(win));
  if (!added || !isfullScreen) return;
  added->AddRelation(parent, engine::RelationType::Width);
  added->AddRelation(parent, engine::RelationType::Height);
  added->MakeFullScreen();
  added->SetXY({0, 0});
}

void FGUIEX::ListPivotScreenCenter(engine::GList* list) {
  if (Missing(list, "ListPivotScreenCenter")) return;
  // The height is a divisor below.
  if (list->Height() <= 0) {
    engine::LogWarning("FGUIEX.ListPivotScreenCenter: the list " + list->Name() + " has no height", kContext);
    return;
  }
  // With a root 1920 high and a list 480 high the pivot is 1920 / 960 = 2, two list heights or 960
  // units below the list's top: mid-screen for a list that starts at the top.
  list->SetPivot(0.5f, engine::Gui().Root().Height() / (2 * list->Height()), list->PivotAsAnchor());
}

engine::GTextField* FGUIEX::GetTitleObj(engine::GComponent* comp) {
  return comp ? comp->GetChild<engine::GTextField>("title") : nullptr;
}

}  // namespace tessary
