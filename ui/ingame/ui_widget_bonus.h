#pragma once
// The in-level panel of the bonus words found in the level and the progress toward the next
// bonus-word reward; a tapped word opens its definition.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/ui_types.h"
#include "ui/PkgGame/UI_WidgetBonus.h"
#include "ui/board_lock.h"

namespace engine {
class GTweener;
class SignalBus;
}  // namespace engine

namespace tessary {

class GlobalDataController;
class IWordLookup;
class UI_WidgetDictionary;

class UI_WidgetBonus : public PkgGame::UI_WidgetBonus, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override;
  void Initialize() override {}
  void OnConstruct() override;

  bool IsShow() const { return _isShow; }
  void Show(engine::Vec2 pos, const std::vector<std::string>& showWords, bool isCommon);
  void onBtnClose();
  void OnLabClick(const std::string& word);
  void CloseBonusAndWidgetDic();

  UI_WidgetDictionary* LastDictionary() const { return _widgetDictionary.lock().get(); }

 private:
  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalData = nullptr;
  IWordLookup* _lookup = nullptr;
  bool _isShow = false;
  std::shared_ptr<engine::GTweener> _thisScale;
  std::weak_ptr<UI_WidgetDictionary> _widgetDictionary;
};

}  // namespace tessary
