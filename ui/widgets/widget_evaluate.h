#pragma once
// UI_WidgetEvaluate: the dialog that asks for a one-to-five star rating and, for more than
// three stars, opens the app's store page. Initialize opens it (full screen on the UI root,
// the rating recorded as asked, the top bar emptied); a close plays the entrance backwards,
// puts the top bar in EShopAndReturn and disposes the dialog. Once closing, the dialog takes
// no more taps.
//
// It reads from the container (Inject): GlobalUIController, GlobalDataController and the
// port IStoreRating (unbound: no store page opens).
#include <vector>

#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_WidgetEvaluate.h"

namespace engine {
class GButton;
}

namespace tessary {

class GlobalDataController;
class GlobalUIController;
class IStoreRating;

class UI_WidgetEvaluate : public PkgCommon::UI_WidgetEvaluate, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override;
  void Initialize() override;
  void onBtnStar(int index);
  void onBtnOk();
  void onBtnClose();

  int StarCount = 5;
  std::vector<engine::GButton*> btnStars;
  bool Closing() const { return _closing; }

 private:
  engine::Container* _container = nullptr;
  GlobalUIController* _global = nullptr;
  GlobalDataController* _profile = nullptr;
  IStoreRating* _rating = nullptr;
  bool _closing = false;
};

}  // namespace tessary
