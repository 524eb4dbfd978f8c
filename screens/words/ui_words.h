#pragma once
// The word library window: a list of word groups (one row per group: its word length and
// how many of its words were found out of all) and a popup that shows one group. Nothing in
// the game fills the library, so it opens on its empty page, which says where the words
// will come from; a tap on a group row opens the group's popup, and a key that is not in
// the library opens nothing (logged). The return button and the back key leave once,
// switching back to the home layout, and close the window after its exit animation.
#include <cstdint>
#include <map>
#include <memory>

#include "framework/ui_types.h"
#include "ui/PkgWords/UI_Words.h"
#include "ui/widgets/word_info.h"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace tessary {

class UIWords : public PkgWords::UI_Words, public ILayout {
 public:
  static constexpr int kLibraryPage = 0, kDetailPage = 1;   // CState
  static constexpr int kEmptyPage = 0, kListPage = 1;       // WidgetContent's CState

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>&) override {}
  void OnBackClick() override { onBtnReturn(); }

  void onBtnReturn();
  void onItemClick(int32_t key);
  void onDetailClose();

  // The word groups by key, and the list drawn from them.
  const std::map<int32_t, WordInfo>& Library() const { return _dicArr; }
  void ShowLibrary(std::map<int32_t, WordInfo> groups);
  bool IsLeaving() const { return _leaving; }

 private:
  void FillList();

  engine::SignalBus* _signalBus = nullptr;
  PkgWords::UI_WidgetContent* _widgetContent = nullptr;
  std::map<int32_t, WordInfo> _dicArr;
  bool _leaving = false;
};

}  // namespace tessary
