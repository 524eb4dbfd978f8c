// The in-level screen's particle effects: the result fireworks (a looping rain and a burst),
// the pop gift's feather trail, the cash button's particle, the bonus reward's burst and the
// prop bursts of a gain. Each lives in a graph of the screen and dies with the screen; a
// template that cannot be made is logged once where it is made and its plays do nothing.
#include <algorithm>

#include "board/a_base_par_effect.h"
#include "board/eff_fireworks.h"
#include "engine/gui/ggraph.h"
#include "screens/game/ui_game.h"
#include "ui/PkgGame/UI_BtnBonus.h"
#include "ui/PkgGame/UI_BtnGold.h"
#include "ui/PkgGame/UI_BtnPaypal.h"
#include "ui/PkgGame/UI_WidgetPopGift.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UIGame";
constexpr const char* kSahuaLoop = "Assets/AssetBundle/Eff/EFF/EFF_SahuaLoop.prefab";
constexpr const char* kSahuaBoom = "Assets/AssetBundle/Eff/EFF/EFF_SahuaBoom.prefab";
constexpr const char* kYumao = "Assets/AssetBundle/Eff/EFF/Eff_Yumao.prefab";
constexpr const char* kParPP = "Assets/AssetBundle/Eff/EFF/Par_PP.prefab";
constexpr const char* kCubeBomb = "Assets/AssetBundle/Eff/EFF/EFFPar_CubeBomb.prefab";
constexpr const char* kBonusReward = "Assets/AssetBundle/Eff/EFF/EFF_UI_Bouns.prefab";
constexpr int kEffectOrder = 10000;
}  // namespace

void UIGame::MakeEffects() {
  _gowrapperSuahua.Make(_container, kSahuaLoop, m_Gp_SaHua, kUser);
  _gowrapperBoom.Make(_container, kSahuaBoom, m_GpBoom, kUser);
  if (m_Gp_SaHua) m_Gp_SaHua->SetSortingOrder(kEffectOrder);
  if (m_GpBoom) m_GpBoom->SetSortingOrder(kEffectOrder);
  // The looping templates start on their own: they wait silent for the result and the gift.
  if (auto* loop = _gowrapperSuahua.Get<ABaseParEffect>()) loop->Stop(true);
  auto* gift = dynamic_cast<PkgGame::UI_WidgetPopGift*>(m_WidgetPopGift);
  if (_goWrapperYumao.Make(_container, kYumao, gift ? gift->m_GpPartTrail : nullptr, kUser))
    if (auto* trail = _goWrapperYumao.Get<ABaseParEffect>()) trail->Stop(true);
}

void UIGame::PlayResultEffects() {
  if (auto* boom = _gowrapperBoom.Get<ABaseParEffect>()) boom->Play();
  if (auto* loop = _gowrapperSuahua.Get<ABaseParEffect>()) loop->Play();
}

void UIGame::StopFireworks() {
  if (auto* loop = _gowrapperSuahua.Get<ABaseParEffect>()) loop->Stop(true);
}

void UIGame::PlayFeatherTrail(bool play) {
  auto* trail = _goWrapperYumao.Get<ABaseParEffect>();
  if (!trail) return;
  if (play) trail->Play();
  else trail->Stop(true);
}

void UIGame::CheckShowPartical(bool isvisible) {
  if (isvisible && !_paypalPar.Node()) {
    auto* btn = dynamic_cast<PkgGame::UI_BtnPaypal*>(m_BtnPayPal);
    _paypalPar.Make(_container, kParPP, btn ? btn->m_GraphPar : nullptr, kUser);
    return;  // the template plays on its own once made
  }
  if (auto* par = _paypalPar.Get<ABaseParEffect>()) par->Play();
}

void UIGame::StopCashParticle() {
  if (auto* par = _paypalPar.Get<ABaseParEffect>()) par->Stop(true);
}

void UIGame::ShowGainEff(int32_t type) {
  PkgGame::UI_BtnGold* btn = type == 1 ? m_BtnReset : type == 2 ? m_BtnTip : type == 3 ? m_BtnSearch : nullptr;
  if (!btn) return;
  auto holder = std::make_unique<SceneEffectHolder>();
  if (!holder->Make(_container, kCubeBomb, btn->m_ParGot, kUser)) return;
  auto* effect = holder->Get<ABaseParEffect>();
  SceneEffectHolder* made = holder.get();
  _gainEffects.push_back(std::move(holder));
  if (!effect) return;  // disposed with the screen
  std::weak_ptr<bool> alive = _alive;
  effect->Play([this, alive, made](engine::Node&) {
    if (alive.expired()) return;
    std::erase_if(_gainEffects, [made](const std::unique_ptr<SceneEffectHolder>& h) { return h.get() == made; });
  });
}

std::vector<engine::NodeHandle> UIGame::GainEffects() const {
  std::vector<engine::NodeHandle> out;
  for (const auto& h : _gainEffects) out.push_back(h->Handle());
  return out;
}

void UIGame::DisposeEffects() {
  _uiRewardBounds.Dispose();
  _gowrapperBoom.Dispose();
  _gowrapperSuahua.Dispose();
  _goWrapperYumao.Dispose();
  _paypalPar.Dispose();
  _gainEffects.clear();
}

}  // namespace tessary
