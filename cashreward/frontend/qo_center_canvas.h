#pragma once
// The cash-out center: the balance against the targets in one of two views (one target, or
// six targets with their conditions), the cash-out form, and its wait, success and fail
// panels.
//
// [SECTION] Rules
//  - A review answered after the center is destroyed calls nothing (its token is cancelled).
//  - The e-mail and account typed go only to the module's review; nothing here logs them.
#include <memory>
#include <string>
#include <vector>

#include "cashreward/frontend/qo_language.h"
#include "cashreward/frontend/qo_ui_widgets.h"
#include "cashreward/qo_config.h"
#include "engine/routine/cancellation_token.h"

namespace engine {
class GComponent;
class GObject;
class GTextInput;
}  // namespace engine

namespace tessary {

class QoCallbackManager;
class QoCenterCanvas;

enum class CenterCanvasType { AmountTarget = 0, MulitTarget = 1 };

class QoCenterCanvasInterface {
 public:
  virtual ~QoCenterCanvasInterface() = default;
  virtual void Init(QoCenterCanvas& canvas, const QoConfig& config) = 0;
  virtual void BeforeShowQoPanel() = 0;
  // The target a cash-out asks for; null when the configuration has none.
  virtual const QoItem* GetSubmitItem() = 0;
  virtual void UpdateAmount() = 0;
};

class QoAmountTargetImpl;
class QoMulitTargetImpl;

// The balance the module holds, in cents (0 while it has no object).
int32_t QoBalance();

class QoCenterCanvas {
 public:
  // canvas: the "QoCenterCanvas" component.
  explicit QoCenterCanvas(engine::GComponent& canvas);
  ~QoCenterCanvas();

  void Start();
  void ShowCenter(CenterCanvasType type, const QoConfig& config, QoCallbackManager& callbacks);
  void CloseCenter();
  // Hides the panel holding the object last clicked.
  void CloseParent(engine::GObject* clicked);
  void ShowQoPanel();
  void SubmitInfo();
  void ShowFailWithTextID(const std::string& titleId, const std::string& textId);
  void SubmitSuccess(const std::string& reviewId);
  void SubmitFail(int64_t code, const std::string& message);
  void UpdateAmount();

  bool Shown() const;
  engine::GComponent& Component() { return _canvas; }
  QoAmountTargetImpl& AmountTarget() { return *amountTarget; }
  QoMulitTargetImpl& MulitTarget() { return *mulitTarget; }
  QoCenterCanvasInterface* CurrentInterface() const { return currentInterface; }
  engine::GComponent* QoPanel() const { return qoPanel; }
  engine::GComponent* WaitPanel() const { return waitPanel; }
  engine::GComponent* SuccessPanel() const { return successPanel; }
  engine::GComponent* FailPanel() const { return failPanel; }
  void Update(float deltaTime);

 private:
  void Init(CenterCanvasType type, const QoConfig& config, QoCallbackManager& callbacks);
  void Text(engine::GComponent* parent, std::string_view child, std::string id);

  engine::GComponent& _canvas;
  std::unique_ptr<QoAmountTargetImpl> amountTarget;
  std::unique_ptr<QoMulitTargetImpl> mulitTarget;
  engine::GComponent* qoPanel = nullptr;
  engine::GTextInput* emailInput = nullptr;
  engine::GTextInput* accountInput = nullptr;
  engine::GComponent* waitPanel = nullptr;
  engine::GComponent* successPanel = nullptr;
  engine::GComponent* failPanel = nullptr;
  engine::GObject* spinner = nullptr;
  QoCallbackManager* qoCallbackManager = nullptr;
  QoCenterCanvasInterface* currentInterface = nullptr;
  const QoConfig* qoConfig = nullptr;
  QoUISpin _spin;
  engine::CancellationTokenSource _alive;
  std::vector<std::unique_ptr<LanguageText>> _texts;
};

}  // namespace tessary
