#pragma once
// The collect panel: offers the cents of an event, collected by a tap (direct offers) or
// after a rewarded ad (ad offers), with a coin burst from the button to the top of the screen;
// "No, thanks" closes it while nothing was collected.
#include <memory>
#include <string>
#include <vector>

#include "cashreward/frontend/qo_language.h"
#include "cashreward/frontend/ui_collect_anim.h"
#include "cashreward/qo_pop_manager.h"

namespace engine {
class GButton;
class GComponent;
class GObject;
}  // namespace engine

namespace tessary {

class QoCallbackManager;

class QoCollectPanel {
 public:
  static constexpr int kCoins = 20;

  // canvas: the "QoCollectCanvas" component.
  explicit QoCollectPanel(engine::GComponent& canvas);

  void Start();
  void SetCallbacks(QoCallbackManager* callbacks) { qoCallbackManager = callbacks; }
  void ShowCollectPanel(const std::string& event, const CanShowResult& result);
  void ClickButton();
  // Credits the offer once and bursts the coins; the panel hides when they land.
  void ShowCollectAnim();
  void ClickNoThink();
  void Update(float deltaTime);

  bool Shown() const;
  bool HasCollect() const { return hasCollect; }
  UICollectAnim& Anim() { return *_anim; }

 private:
  void Hide();

  engine::GComponent& _canvas;
  engine::GButton* collectButton = nullptr;
  engine::GObject* amountText = nullptr;
  engine::GObject* adImage = nullptr;
  QoCallbackManager* qoCallbackManager = nullptr;
  std::string currentEvent;
  CanShowResult canShowResult;
  engine::Vec2 worldFromPos;
  engine::Vec2 _toPos;
  bool hasCollect = false;
  std::unique_ptr<UICollectAnim> _anim;
  std::vector<std::unique_ptr<LanguageText>> _texts;
};

}  // namespace tessary
