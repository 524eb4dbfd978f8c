#pragma once
// The parrot that speaks a hint or a clue in its speech label.
#include <memory>
#include <string>

#include "framework/ui_types.h"
#include "ui/PkgGame/UI_WidgetParrot.h"

namespace engine {
class GTweener;
}

namespace tessary {

class UI_WidgetParrot : public PkgGame::UI_WidgetParrot, public IUIElementEx {
 public:
  void Initialize() override {}

  // Shows the parrot speaking msg (the entrance plays when it was hidden).
  void Show(const std::string& msg);
  // The whole parrot (true) or only its speech label (false).
  void Hide(bool isAllHide);
  void ShowLabCheck();
  // Dims the speech label while a swipe shows (true), restores it (false).
  void Lab_WordPreviewFade(bool isFade);
  void TempHide();
  void TempShow();
  void Dispose() override;

  bool LabOpen() const;

 private:
  bool _figureShown = false;  // the first Show has run
  bool _effEnterReverse = false;
  std::shared_ptr<engine::GTweener> _labFade;
};

}  // namespace tessary
