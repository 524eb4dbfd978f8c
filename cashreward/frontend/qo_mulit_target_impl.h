#pragma once
// The six-target view of the cash-out center: targets g0 to g5 with their values; a tapped
// target opens its detail with the cash row and up to four conditions, and "Redeem" is
// usable once every row passes.
#include <memory>
#include <string>
#include <vector>

#include "cashreward/frontend/qo_center_canvas.h"
#include "cashreward/frontend/qo_language.h"

namespace engine {
class GComponent;
class GObject;
}  // namespace engine

namespace tessary {

class QoMulitTargetImpl : public QoCenterCanvasInterface {
 public:
  static constexpr int kTargets = 6;
  static constexpr int kConditionRows = 4;

  QoMulitTargetImpl(engine::GComponent& view, QoCenterCanvas& canvas);

  void Start();
  void Init(QoCenterCanvas& canvas, const QoConfig& config) override;
  void BeforeShowQoPanel() override;
  const QoItem* GetSubmitItem() override;
  void UpdateAmount() override;
  // A target button by its name "gN".
  void ClickDH(const std::string& buttonName);
  void ShowItemDetailPanel();

  engine::GComponent& View() { return _view; }
  engine::GComponent* ItemDetailPanel() const { return itemDetailPanel; }
  int CurrentClickIndex() const { return currentClickIndex; }

  // "(<color=#00FF01FF>now</color>/target)", green when it passes, red otherwise.
  static std::string ConditionTail(const std::string& now, const std::string& target, bool pass);
  // The row text: "$name" -> the name, then "$" -> the target.
  static std::string ConditionHead(std::string text, const std::string& name, const std::string& target);

 private:
  void SetItemDetailCondition(engine::GComponent& row, const std::string& name, const std::string& text,
                              const std::string& now, const std::string& target, bool pass);

  engine::GComponent& _view;
  engine::GObject* topTitle = nullptr;
  engine::GObject* amountText = nullptr;
  engine::GComponent* buttons = nullptr;
  engine::GComponent* itemDetailPanel = nullptr;
  int currentClickIndex = 0;
  const QoConfig* qoConfig = nullptr;
  QoCenterCanvas* qoCenterCanvas = nullptr;
  std::vector<std::unique_ptr<LanguageText>> _texts;
};

// The colour tags of a row tail in the toolkit's markup: "<color=#RRGGBBAA>" -> "[color=#RRGGBB]".
std::string ToToolkitMarkup(std::string_view text);

}  // namespace tessary
