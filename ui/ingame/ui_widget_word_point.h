#pragma once
// One drawn answer word: its strip of letter slots, the pulsing circle and its label.
#include <memory>

#include "ui/PkgGame/UI_WidgetWordPoint.h"

namespace engine {
class GTweener;
}

namespace tessary {

class UI_WidgetWordPoint : public PkgGame::UI_WidgetWordPoint {
 public:
  static std::shared_ptr<UI_WidgetWordPoint> CreateInstance();

  // Fades the circle in, then pulses it (1 to 0.3, 1 s, back and forth) until hidden.
  void ShowCircle();
  void HideCircle();
  bool IsCircleShow() const { return _isCircleShow; }
  void Dispose() override;

 private:
  engine::GObject* Circle() const;
  bool _isCircleShow = false;
  std::shared_ptr<engine::GTweener> _tweener;
};

}  // namespace tessary
