// The overlay's rewarded-ad offers: the mask, the offer panel and the dropping gift box.
#include "board/a_base_par_effect.h"
#include "board/scene_assets.h"
#include "engine/core/log.h"
#include "engine/gui/controller.h"
#include "engine/gui/ggraph.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtween.h"
#include "engine/gui/transition.h"
#include "engine/scene/node.h"
#include "screens/top_panel/ui_top_panel.h"
#include "ui/PkgCommon/UI_PopGift.h"
#include "ui/PkgCommon/UI_PopInduceGiftBox.h"
#include "ui/widgets/widget_induce_ad.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UITopPanel";
constexpr float kConfettiPixelsPerUnit = 100;
}  // namespace

void UITopPanel::OnInduceAdPanelHandler(const UIInduceAdPanelSignal& signal) {
  if (!signal.CloudData) {
    engine::LogWarning("an offer for \"" + signal.AdName + "\" without settings is ignored", kUser);
    return;
  }
  if (!m_WidgetInduceAd) {
    engine::LogWarning("TopPanel has no WidgetInduceAd; the offer for \"" + signal.AdName + "\" is not shown",
                       kUser);
    return;
  }
  DisposeBox();  // one box at a time: the box of an earlier offer would never be closed
  ShowMask();
  if (signal.IsShowBox) {
    ShowBox(signal);
    return;
  }
  m_WidgetInduceAd->Show(
      signal, [this] { HideMask(); }, true, nullptr);
}

// Each step checks that its box is still the current one: a later offer or the overlay's
// close disposes the box, and the steps still queued for it then do nothing.
void UITopPanel::ShowBox(const UIInduceAdPanelSignal& signal) {
  std::shared_ptr<PkgCommon::UI_PopInduceGiftBox> made = PkgCommon::UI_PopInduceGiftBox::CreateInstance();
  if (!made) {
    engine::LogWarning("no PopInduceGiftBox; the offer for \"" + signal.AdName + "\" opens without it",
                       kUser);
    m_WidgetInduceAd->Show(
        signal, [this] { HideMask(); }, true, nullptr);
    return;
  }
  const uint64_t serial = ++_boxSerial;
  _box = std::make_unique<Box>(Box{serial, made, {}, 0, signal});
  AddChild(made);
  made->SetXY({(Width() - made->Width()) * 0.5f, -made->Height()});
  made->SetSortingOrder(m_WidgetInduceAd->SortingOrder() + 1);
  if (made->m_WidgetIcon && made->m_WidgetIcon->m_CIcon)
    made->m_WidgetIcon->m_CIcon->SetSelectedIndex(std::max(0, signal.GetPopBoxType()));
  _box->targetPosY2 = m_WidgetInduceAd->Y() + 150;
  _box->confetti = MakeConfetti();
  if (made->m_Gp_Par && _box->confetti)
    made->m_Gp_Par->SetNativeObject(_box->confetti, kConfettiPixelsPerUnit);
  made->TweenMoveY(Height() * 0.5f, 0.3f)->SetEase(engine::Ease::Linear)->OnComplete([this, serial] {
    if (CurrentBox(serial)) OpenBox(serial);
  });
}

engine::NodeHandle UITopPanel::MakeConfetti() {
  if (!_container || !FindSceneManager(*_container)) {
    engine::LogWarning("no scene to hold the confetti; the gift box opens without it", kUser);
    return {};
  }
  std::shared_ptr<const engine::Template> tmpl = LoadSceneTemplate(*_container, kConfetti, kUser);
  if (!tmpl) return {};  // logged with the path; the box opens without confetti
  engine::Node* node = InstantiateTemplate(*_container, *tmpl);
  return node ? node->Handle() : engine::NodeHandle{};
}

void UITopPanel::OpenBox(uint64_t serial) {
  PkgCommon::UI_PopInduceGiftBox* made = _box->box.get();
  auto burst = [this, serial, made] {
    Box* box = CurrentBox(serial);
    if (!box) return;
    if (engine::Node* confetti = box->confetti.Get())
      if (auto* effect = confetti->GetComponent<ABaseParEffect>()) effect->Play();
    if (!made->m_WidgetIcon) return;
    const engine::Vec2 target = made->GlobalToLocal(LocalToGlobal({m_WidgetInduceAd->X(), box->targetPosY2}));
    float y = target.y;
    if (made->m_boxBot) y += -made->m_boxBot->Y() + 0.2f * made->m_boxBot->Height();
    made->m_WidgetIcon->TweenMoveY(y, 0.6f);
    made->m_WidgetIcon->TweenScale({1, 1}, 0.6f);
  };
  auto opened = [this, serial] {
    Box* box = CurrentBox(serial);
    if (!box) return;
    m_WidgetInduceAd->Show(
        box->signal,
        [this, serial] {
          HideMask();
          if (CurrentBox(serial)) DisposeBox();
        },
        true,
        [this, serial] {
          if (Box* shown = CurrentBox(serial)) PutBoxIntoPanel(*shown);
        });
  };
  if (!made->m_OpenBox) {
    burst();
    opened();
    return;
  }
  made->m_OpenBox->SetHook("BoxOpenStart", burst);
  made->m_OpenBox->Play(opened);
}

// From now on the box stays where it is on screen and scales with the panel.
void UITopPanel::PutBoxIntoPanel(Box& box) {
  const engine::Vec2 at = m_WidgetInduceAd->GlobalToLocal(LocalToGlobal(box.box->XY()));
  m_WidgetInduceAd->AddChild(box.box);
  box.box->SetXY(at);
}

void UITopPanel::DisposeBox() {
  if (!_box) return;
  std::unique_ptr<Box> box = std::move(_box);
  if (engine::Node* confetti = box->confetti.Get()) confetti->Destroy();
  if (box->box && !box->box->IsDisposed()) box->box->Dispose();
}

}  // namespace tessary
