#pragma once
// The level chooser ("Level"): the ladder of common levels as one virtual list of chapters,
// each locked, in progress or completed; one chapter at a time opens into its level rows,
// and a tap on an open row spends a life and starts that level (or, with no life left,
// hands over to the revive dialog). Every open builds the list anew from the profile, the
// stored level records and the chapter layout.
//
// Chapter cells are recycled as the list scrolls, so the open chapter and the highlighted
// level are kept by number; a cell shows them whenever it is rendered for that chapter.
// Once the content starts its exit (a level tap, return or the back key) further taps do
// nothing until the next show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/level_info_entity.h"
#include "engine/di/signal_bus.h"
#include "engine/store/collection.h"
#include "framework/ui_types.h"
#include "ui/PkgLevelChoose/UI_Level.h"
#include "ui/board_lock.h"

namespace engine {
class GList;
class GObject;
}  // namespace engine

namespace tessary {

namespace PkgLevelChoose {
class UI_ItemChapter;
class UI_ItemLevel;
}  // namespace PkgLevelChoose

class GlobalDataController;
class GlobalUIController;
class HPController;
class IGameRunState;
class IPlayInfo;
class LevelDataController;
class LanSystem;

class UILevel : public PkgLevelChoose::UI_Level, public ILayout {
 public:
  // Labels longer than this many characters are shortened.
  static constexpr size_t kLabelMax = 28;
  static constexpr const char* kNewLevel = "NEW LEVEL";

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>& data) override;
  void OnClose(const std::shared_ptr<IUIData>&) override {}
  void OnBackClick() override { onBtnReturn(); }

  void onBtnReturn();
  // A tap on chapter n (from 1): opens it, or closes it when it is the open one.
  void onChapterClick(int32_t chapter);
  void ItemLevelChoose(PkgLevelChoose::UI_ItemLevel* row, bool selected);
  void OnLevelClick(int64_t level, PkgLevelChoose::UI_ItemLevel* row);

  // The label of a level row: the words of a label above kLabelMax characters, each after a
  // space, as long as they stay within 27 characters, then "...".
  static std::string ShortenLabel(const std::string& label);

  int32_t ChapterCount() const { return _chapterCount; }
  int32_t CurrentLevel() const { return _curlevel; }
  int32_t CurrentChapter() const { return _curChapter; }
  // The open chapter (from 1), 0 when none.
  int32_t ExpandedChapter() const { return _expandedChapter; }
  // One entry per row of the open chapter; none marks a locked row.
  const std::vector<std::optional<LevelInfoEntity>>& Datas() const { return datas; }
  engine::GList* ChapterList() const;
  // The cell shown for chapter n, or null while it is out of view.
  PkgLevelChoose::UI_ItemChapter* ChapterCell(int32_t chapter) const;

 private:
  void RenderChapter(int index, engine::GObject* item);
  void FillRows(PkgLevelChoose::UI_ItemChapter& cell);
  void ClearRows(PkgLevelChoose::UI_ItemChapter& cell);
  // The chapter list's height for chapter n: its head, plus its rows while it is open.
  float ChapterHeight(int32_t chapter) const;
  void MeasureCells();
  // Renders the cell of chapter n again when it is in view.
  void RefreshChapter(int32_t chapter);
  void UnhighlightChosen();

  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalData = nullptr;
  GlobalUIController* _globalUi = nullptr;
  HPController* _hp = nullptr;
  LevelDataController* _levelData = nullptr;
  LanSystem* _lan = nullptr;
  engine::store::Collection<LevelInfoEntity>* _levelInfos = nullptr;
  IGameRunState* _gameRun = nullptr;
  IPlayInfo* _info = nullptr;
  BoardLock _lock;

  int32_t _chapterLevelCount = 0;
  int32_t _chapterCount = 0;
  int32_t _curlevel = 0;
  int32_t _curChapter = 0;
  int32_t _expandedChapter = 0;
  std::weak_ptr<engine::GObject> _itemLevelChoose;
  std::vector<std::optional<LevelInfoEntity>> datas;
  std::vector<engine::GObject*> tweenObjs, tweenObjsLeave;
  bool _leaving = false;

  // Cell geometry, read once from the package items: the closed cell's height, where its
  // row list starts, a row's height and the rows' gap.
  float _headHeight = 0, _rowsTop = 0, _rowHeight = 0, _rowGap = 0;
};

}  // namespace tessary
