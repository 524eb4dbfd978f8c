/*
 * Presents one cash offer at a time and makes sure it is credited once. ShowCollectPanel stores
 * the offer and clears hasCollect; a tap then either collects at once or asks for an ad, after
 * which ShowCollectAnim has to be called from outside. ShowCollectAnim sets hasCollect, credits
 * the cash and starts the coins, whose end hides the panel. Start must run before the first burst,
 * because it works out where the coins leave from.
 */
#include "cashreward/frontend/qo_collect_panel.h"

#include "cashreward/qo_base.h"
#include "cashreward/qo_callback_manager.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gcomponent.h"

namespace tessary {

namespace {

// LanguageText takes a shared pointer, while GetChild gives a bare one. Callers make sure the
// child exists first.
std::shared_ptr<engine::GObject> Share(engine::GComponent& parent, std::string_view name) {
  return parent.ShareChild(parent.GetChild(name));
}

}  // namespace

QoCollectPanel::QoCollectPanel(engine::GComponent& canvas) : _canvas(canvas) {
  collectButton = canvas.GetChild<engine::GButton>("CollectButton");
  amountText = canvas.GetChild("AmountText");
  if (collectButton) {
    adImage = collectButton->GetChild("AdImage");
    collectButton->onClick.Add([this] { ClickButton(); });
    _texts.push_back(
        std::make_unique<LanguageText>(Share(canvas, "CollectButton"), "CollectCanvas_Adbutton"));
  }
  if (auto* noThanks = canvas.GetChild("NoThanksButton")) {
    noThanks->onClick.Add([this] { ClickNoThink(); });
    _texts.push_back(
        std::make_unique<LanguageText>(Share(canvas, "NoThanksButton"), "CollectCanvas_NoThanks"));
  }
  if (canvas.GetChild("TopText"))
    _texts.push_back(std::make_unique<LanguageText>(Share(canvas, "TopText"), "CollectCanvas_TopText"));
  _anim = std::make_unique<UICollectAnim>(canvas, canvas.GetChild("CoinTemplate"));
}

void QoCollectPanel::Start() {
  for (auto& text : _texts) text->Start();
  // The button's centre: at (340, 1200) with a size of 400 by 120 it is (540, 1260). It is taken
  // once, so moving the button later does not move the burst.
  if (collectButton) worldFromPos = collectButton->XY() + collectButton->Size() * 0.5f;
}

bool QoCollectPanel::Shown() const { return _canvas.Visible(); }

void QoCollectPanel::ShowCollectPanel(const std::string& event, const CanShowResult& result) {
  hasCollect = false;
  currentEvent = event;
  canShowResult = result;
  _canvas.SetVisible(true);
  if (amountText) amountText->SetText("$" + QoBase::CentToString(result.value));
  if (adImage) adImage->SetVisible(result.pickCondition == PickCondition::ad);
}

// Any condition other than direct takes the ad path, which credits nothing by itself.
void QoCollectPanel::ClickButton() {
  if (hasCollect) return;
  if (canShowResult.pickCondition == PickCondition::direct) {
    ShowCollectAnim();
  } else if (qoCallbackManager) {
    qoCallbackManager->TryToPlayAd(currentEvent);
  }
}

void QoCollectPanel::ShowCollectAnim() {
  // Repeated here because callers can arrive without passing ClickButton. The flag is set before
  // CollectCash, so a call made from inside it cannot credit twice.
  if (hasCollect) return;
  hasCollect = true;
  if (qoCallbackManager) qoCallbackManager->CollectCash(canShowResult.value);
  // The top edge of the screen above the button (y grows downwards here).
  _anim->BoombToCollectCurrency(worldFromPos, {worldFromPos.x, 0}, kCoins, [this] { Hide(); });
}

void QoCollectPanel::ClickNoThink() {
  QoBase::Log(std::string("click no think") + (hasCollect ? "True" : "False"));
  // Once the offer is collected the tap is ignored, and the panel waits for the coins to land.
  if (hasCollect) return;
  QoBase::Log(std::string("click no think and CloseCollectPanel ") + (hasCollect ? "True" : "False"));
  Hide();
}

// While coins are flying, these calls move them; without them the burst would not end and the
// panel would stay open.
void QoCollectPanel::Update(float deltaTime) { _anim->Update(deltaTime); }

void QoCollectPanel::Hide() { _canvas.SetVisible(false); }

}  // namespace tessary
