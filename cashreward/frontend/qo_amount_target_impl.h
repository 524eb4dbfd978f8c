#pragma once
// The one-target view of the cash-out center: the balance, how far it is from the first
// target, and the two cash-out buttons, usable once the balance reaches the target.
#include <memory>
#include <vector>

#include "cashreward/frontend/qo_center_canvas.h"
#include "cashreward/frontend/qo_language.h"

namespace engine {
class GComponent;
class GObject;
}  // namespace engine

namespace tessary {

class QoAmountTargetImpl : public QoCenterCanvasInterface {
 public:
  QoAmountTargetImpl(engine::GComponent& view, QoCenterCanvas& canvas);

  void Start();
  void Init(QoCenterCanvas& canvas, const QoConfig& config) override;
  void BeforeShowQoPanel() override {}
  const QoItem* GetSubmitItem() override;
  void UpdateAmount() override;
  void ClickCashOut();
  void OpenRule();
  void CloseRule();

  engine::GComponent& View() { return _view; }
  bool CanCash() const { return canCash; }

 private:
  engine::GComponent& _view;
  engine::GComponent* rulePanel = nullptr;
  engine::GObject* topTitle = nullptr;
  engine::GObject* amountText = nullptr;
  engine::GObject* middleTips = nullptr;
  engine::GObject* middleTipsText = nullptr;
  engine::GObject* tipsAmountText = nullptr;
  engine::GObject* paypalCashOutButton = nullptr;
  engine::GObject* awsCashOutButton = nullptr;
  const QoConfig* qoConfig = nullptr;
  bool canCash = false;
  QoCenterCanvas* qoCenterCanvas = nullptr;
  std::vector<std::unique_ptr<LanguageText>> _texts;
};

}  // namespace tessary
