// The level chooser: show, chapter cells and rows, the level tap and the way back.
// Index: [inject] [show] [chapters] [rows] [leave]
#include "screens/level/ui_level.h"

#include <cmath>

#include "data/chapter_entity.h"
#include "data/game_type.h"
#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/level_data_controller.h"
#include "data/profile_services.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "framework/lan_system.h"
#include "ui/PkgCommon/UI_WidgetMask.h"
#include "ui/PkgLevelChoose/UI_ItemChapter.h"
#include "ui/PkgLevelChoose/UI_ItemLevel.h"
#include "ui/PkgLevelChoose/UI_WidgetContent.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/select_page.h"
#include "ui/ui_controller.h"
#include "ui/widget_panel_top.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UILevel";
constexpr const char* kEnterSound = "Assets/AssetBundle/Audio/panel_enter.ogg";
constexpr const char* kExitSound = "Assets/AssetBundle/Audio/panel_exit.ogg";

// Characters of UTF-8 text (bytes that do not continue a character).
size_t CharCount(std::string_view text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx. "é" is C3 A9: C3 is counted and A9 is not, which
  // gives one character.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Screen(std::string_view key) { return std::string(key); }

}  // namespace

// [inject]

void UILevel::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _globalData = container.TryResolve<GlobalDataController>();
  _globalUi = container.TryResolve<GlobalUIController>();
  _hp = container.TryResolve<HPController>();
  _levelData = container.TryResolve<LevelDataController>();
  _lan = container.TryResolve<LanSystem>();
  _levelInfos = container.TryResolve<engine::store::Collection<LevelInfoEntity>>();
  if (!_levelInfos) engine::LogWarning("no level records: every level but the current one is locked", kUser);
  _lock.SetBus(_signalBus);
  // Zeroed first, so both warning branches below leave an empty list, and OnShow's check for a
  // positive count keeps it from dividing by zero.
  _chapterLevelCount = 0;
  _chapterCount = 0;
  const ChapterEntity* layout = container.TryResolve<ChapterEntity>();
  if (!layout) {
    engine::LogWarning("no chapter layout: the list has no chapters", kUser);
  } else if (layout->chapter_level_count <= 0 || layout->level_count <= 0) {
    engine::LogWarning("chapter layout of " + std::to_string(layout->level_count) + " levels in chapters of " +
                           std::to_string(layout->chapter_level_count) + ": the list has no chapters",
                       kUser);
  } else {
    _chapterLevelCount = layout->chapter_level_count;
    // Rounded up so that a partly filled last chapter still gets a cell: 95 levels in chapters of
    // 20 make 4.75, hence 5.
    _chapterCount = static_cast<int32_t>(
        std::ceil(static_cast<double>(layout->level_count) / static_cast<double>(layout->chapter_level_count)));
  }
  _gameRun = engine::ResolvePort<IGameRunState>(container, kUser, "no level is taken as in play");
  _info = engine::ResolvePort<IPlayInfo>(container, kUser, "the abandoned level is not logged");
}

engine::GList* UILevel::ChapterList() const { return m_WidgetContent ? m_WidgetContent->m_ListItem : nullptr; }

// Chapters count from 1 and list items from 0. The result is null when there is no list, no item
// at that place or an item of another type, so callers have to check it.
PkgLevelChoose::UI_ItemChapter* UILevel::ChapterCell(int32_t chapter) const {
  engine::GList* list = ChapterList();
  engine::GObject* item = list ? list->GetItemAt(chapter - 1) : nullptr;
  return item ? item->As<PkgLevelChoose::UI_ItemChapter>() : nullptr;
}

// [show]

void UILevel::OnCreate(const std::shared_ptr<IUIData>&) {
  if (IWidgetPanelTop* top = _globalUi ? _globalUi->ShowPanelTopWidget(EWidgetTopType::EReturn) : nullptr) {
    std::weak_ptr<engine::GObject> weak = weak_from_this();
    // The top widget keeps this callback and can outlive the screen, so the weak pointer is tested
    // before the screen is touched.
    top->SetBtnReturnCallback([this, weak] {
      if (!weak.expired()) onBtnReturn();
    });
  }
  if (!m_WidgetContent) {
    engine::LogWarning("Level has no WidgetContent; nothing is shown", kUser);
    return;
  }
  // Moves the group relative to where it stands, so it belongs in the creation; repeated at each
  // show it would push the content further down every time.
  if (auto* fit = m_WidgetContent->m_GroupContent_fit) fit->SetY(fit->Y() + FGUIEX::HeightLiuHai());
  tweenObjs = {m_WidgetContent};
  tweenObjsLeave = {m_WidgetContent};
  engine::GList* list = ChapterList();
  if (!list) {
    engine::LogWarning("Level has no chapter list ListItem; no chapters are shown", kUser);
    return;
  }
  // Comes before the list is set up, because ChapterHeight answers from the sizes measured here.
  MeasureCells();
  list->itemRenderer = [this](int index, engine::GObject* item) { RenderChapter(index, item); };
  list->itemSizeProvider = [this](int index) { return ChapterHeight(index + 1); };
  list->SetVirtual();
}

// Borrows one chapter cell, and from its inner list one level row, to read their sizes from the
// package, then gives both back. The row goes back first because its pool belongs to the borrowed
// cell.
void UILevel::MeasureCells() {
  engine::GList* list = ChapterList();
  std::shared_ptr<engine::GObject> probe = list->GetFromPool();
  auto* cell = probe ? probe->As<PkgLevelChoose::UI_ItemChapter>() : nullptr;
  if (!cell) {
    engine::LogWarning("the chapter list's item is not a chapter cell; no chapters are shown", kUser);
    // With no chapters OnShow builds an empty list and onChapterClick turns every chapter away.
    _chapterCount = 0;
    if (probe) list->ReturnToPool(std::move(probe));
    return;
  }
  _headHeight = cell->Height();
  if (engine::GList* rows = cell->m_ListItem) {
    _rowsTop = rows->Y();
    _rowGap = static_cast<float>(rows->LineGap());
    if (std::shared_ptr<engine::GObject> row = rows->GetFromPool()) {
      // Height does not include the item's own scale, so it is multiplied in.
      _rowHeight = row->Height() * row->ScaleY();
      rows->ReturnToPool(std::move(row));
    }
  }
  list->ReturnToPool(std::move(probe));
}

// Predicts the height FillRows will give the open cell. With rows starting at 100, 20 rows of 50
// and gaps of 5 it is 100 + 1000 + 95 = 1195. Closed chapters, and an open one without rows, keep
// the head height.
float UILevel::ChapterHeight(int32_t chapter) const {
  if (chapter != _expandedChapter || datas.empty() || _rowHeight <= 0) return _headHeight;
  const auto n = static_cast<float>(datas.size());
  return std::max(_headHeight, _rowsTop + n * _rowHeight + (n - 1) * _rowGap);
}

void UILevel::OnShow(const std::shared_ptr<IUIData>&) {
  _leaving = false;
  if (_signalBus) {
    UIPanelSwitchWindowSignal toWindow(true);
    toWindow.IsForceWindow = true;
    _signalBus->Fire(toWindow);
  }
  if (m_WidgetContent) FGUIEX::UIEnterScale(m_WidgetContent, tweenObjs);
  engine::Gui().PlaySound(kEnterSound, 1.0f);

  // The level in play while the in-level screen is on the root, else the stored one.
  const bool inLevel = engine::Gui().Root().GetChild(std::string(UIController::UI_GAME)) != nullptr;
  if (inLevel && _levelData)
    _curlevel = static_cast<int32_t>(_levelData->Id());
  else
    _curlevel = _globalData ? _globalData->CurrentLevel() : 1;
  _curChapter = 0;

  // A repeated show starts with every chapter closed. The open chapter and its rows must be
  // dropped before the list is rebuilt, or RenderChapter would fill the old chapter again.
  UnhighlightChosen();
  _expandedChapter = 0;
  datas.clear();
  engine::GList* list = ChapterList();
  if (list) list->SetNumItems(0);
  if (_chapterLevelCount > 0 && _curlevel >= 1) {
    // With 20 levels to a chapter, level 20 gives 19 / 20 + 1 = 1 and level 21 gives 2. A level
    // past the last chapter leaves _curChapter at 0, and no chapter opens.
    const int32_t n = (_curlevel - 1) / _chapterLevelCount + 1;
    if (n <= _chapterCount) _curChapter = n;
  }
  if (list) list->SetNumItems(_chapterCount);

  if (_curChapter >= 1) {
    // _expandedChapter is 0 at this point, so the call opens the chapter and cannot toggle it
    // shut.
    onChapterClick(_curChapter);  // as a tap: the chapter opens and the click sounds
    FGUIEX::PlayBtnClickAudio();
  }
  // The index is that of the chapter before the current one: for chapter 5 it is 3, which is
  // chapter 4.
  if (_curChapter >= 2 && list) list->ScrollToView(_curChapter - 2, false, true);
  // Paired with the Unlock in OnHide.
  _lock.Lock();
}

void UILevel::OnHide(const std::shared_ptr<IUIData>&) {
  engine::Gui().PlaySound(kExitSound, 1.0f);
  _lock.Unlock();
}

// [chapters]

void UILevel::RenderChapter(int index, engine::GObject* item) {
  // List cells are reused for other chapters, so each render sets the click handler, the texts,
  // the page and the rows anew.
  auto* cell = item ? item->As<PkgLevelChoose::UI_ItemChapter>() : nullptr;
  if (!cell) return;
  const int32_t n = index + 1;
  // With 20 levels to a chapter, chapter 3 runs from 41 to 60.
  const int32_t first = _chapterLevelCount * (n - 1) + 1, last = _chapterLevelCount * n;
  if (cell->m_BtnChapterClickRange)
    FGUIEX::OnClickSet(cell->m_BtnChapterClickRange, [this, n] { onChapterClick(n); }, true);
  else
    engine::LogWarning("ItemChapter has no BtnChapterClickRange; chapter " + std::to_string(n) + " cannot open", kUser);
  if (cell->m_Txt_LevelInfo) cell->m_Txt_LevelInfo->SetText(std::to_string(first) + "-" + std::to_string(last));
  if (cell->m_Txt_chapterName)
    cell->m_Txt_chapterName->SetText((_lan ? _lan->GetLan(std::string("CHAPTER")) : std::string("CHAPTER")) + " " +
                                     std::to_string(n));
  const int32_t unlocked = _globalData ? _globalData->UnlockMaxLevel() : 1;
  // Page 2 is a chapter not yet reached, 1 one that is passed and 0 the one in progress. For
  // levels 41 to 60, a highest unlocked level of 40 gives 2, 60 gives 0 and 61 gives 1.
  SelectPage(cell->m_CComplete, unlocked < first ? 2 : unlocked > last ? 1 : 0);
  if (n == _expandedChapter)
    FillRows(*cell);
  else
    ClearRows(*cell);
}

void UILevel::RefreshChapter(int32_t chapter) {
  if (chapter < 1) return;
  if (PkgLevelChoose::UI_ItemChapter* cell = ChapterCell(chapter)) RenderChapter(chapter - 1, cell);
}

// Keeps at most one chapter open, with datas holding the rows of that one. A tap on the open
// chapter closes it; a tap on another closes the open one first.
void UILevel::onChapterClick(int32_t chapter) {
  if (_leaving || chapter < 1 || chapter > _chapterCount) return;
  engine::GList* list = ChapterList();
  if (_expandedChapter != 0) {
    // Remembered because the state has to be reset before the redraw: RenderChapter picks between
    // filling and clearing the rows by _expandedChapter.
    const int32_t open = _expandedChapter;
    UnhighlightChosen();
    _expandedChapter = 0;
    datas.clear();
    RefreshChapter(open);
    if (open == chapter) {
      if (list) list->UpdateLayout();
      return;
    }
  }
  _expandedChapter = chapter;
  datas.clear();
  const int64_t first = static_cast<int64_t>(_chapterLevelCount) * (chapter - 1) + 1;
  for (int32_t i = 0; i < _chapterLevelCount; ++i) {
    const int64_t level = first + i;
    std::optional<LevelInfoEntity> record = _levelInfos ? _levelInfos->FindById(level) : std::nullopt;
    // The current level stays playable even without a record. Other levels without one remain
    // empty and become locked rows.
    if (!record && level == _curlevel) record = LevelInfoEntity::CreateDefault(level);  // not stored
    datas.push_back(std::move(record));
  }
  RefreshChapter(chapter);
  // The open cell has changed its height, so the list has to place the cells again.
  if (list) list->UpdateLayout();
}

// [rows]

std::string UILevel::ShortenLabel(const std::string& label) {
  // Keeps whole words from the front and puts "..." in place of the rest. Were kLabelMax 15, "The
  // Quick Brown Foxes" would keep " The Quick", since 10 + 5 for "Brown" exceeds 14, and become "
  // The Quick...". Each kept word brings a space before it, and a first word that is too long
  // leaves only the dots.
  if (CharCount(label) <= kLabelMax) return label;
  std::string result;
  size_t start = 0;
  while (true) {
    const size_t space = label.find(' ', start);
    const std::string_view word = std::string_view(label).substr(start, space == std::string::npos ? std::string::npos : space - start);
    if (CharCount(result) + CharCount(word) > kLabelMax - 1) {
      result += "...";
      break;
    }
    result += " ";
    result += word;
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return result;
}

void UILevel::ClearRows(PkgLevelChoose::UI_ItemChapter& cell) {
  engine::GList* rows = cell.m_ListItem;
  if (!rows) return;
  // Rows are deselected and their fade stopped before they return to the pool, or the next level
  // to reuse one would appear highlighted.
  for (int i = 0; i < rows->NumChildren(); ++i)
    if (auto* row = rows->GetChildAt(i)->As<PkgLevelChoose::UI_ItemLevel>()) ItemLevelChoose(row, false);
  rows->RemoveChildrenToPool();
  rows->SetHeight(0);
  cell.SetHeight(_headHeight);
}

void UILevel::FillRows(PkgLevelChoose::UI_ItemChapter& cell) {
  // A cell can be rendered again while it is open; without the clearing its rows would be added a
  // second time.
  ClearRows(cell);
  engine::GList* rows = cell.m_ListItem;
  if (!rows) {
    engine::LogWarning("ItemChapter has no ListItem; the levels of chapter " + std::to_string(_expandedChapter) +
                           " are not shown",
                       kUser);
    return;
  }
  for (size_t k = 0; k < datas.size(); ++k) {
    engine::GObject* made = rows->AddItemFromPool();
    auto* row = made ? made->As<PkgLevelChoose::UI_ItemLevel>() : nullptr;
    if (!row) {
      engine::LogWarning("the row list's item is not a level row; the chapter's rows stop here", kUser);
      break;
    }
    SelectPage(row->m_CBg, static_cast<int>(k % 2));
    const std::optional<LevelInfoEntity>& data = datas[k];
    if (!data) {
      SelectPage(row->m_CLock, 1);
      row->SetTouchable(false);
      // A pooled row may still carry the handler of the level it showed before.
      row->onClick.Clear();
      continue;
    }
    SelectPage(row->m_CLock, 0);
    if (row->m_Txt_Id) row->m_Txt_Id->SetText(std::to_string(data->Id) + ":  ");
    const std::string label = ShortenLabel(data->Theme.empty() ? std::string(kNewLevel) : data->Theme);
    if (row->m_Txt_LevelInfo) row->m_Txt_LevelInfo->SetText(label);
    // Undoes the untouchable state a pooled row may have kept from its time as a locked one.
    row->SetTouchable(true);
    if (data->Id == _curlevel) ItemLevelChoose(row, true);
    const int64_t level = data->Id;
    // The level is captured by value because datas is replaced when another chapter opens; the row
    // pointer holds because the handler sits on the row itself.
    FGUIEX::OnClickSet(row, [this, level, row] { OnLevelClick(level, row); }, true);
  }
  rows->ResizeToFit();
  // Uses the real layout of the rows, which ChapterHeight has to match for the list to leave the
  // right space.
  cell.SetHeight(std::max(_headHeight, rows->Y() + rows->Height()));
}

void UILevel::ItemLevelChoose(PkgLevelChoose::UI_ItemLevel* row, bool selected) {
  if (!row) return;
  row->SetSelected(selected);
  if (selected) {
    // Held weakly, because the row belongs to its list and may be gone by the time the highlight
    // is taken off.
    _itemLevelChoose = row->weak_from_this();
    if (row->m_EffFade) row->m_EffFade->Play();
  } else if (row->m_EffFade) {
    row->m_EffFade->Stop();
  }
}

void UILevel::UnhighlightChosen() {
  if (auto chosen = _itemLevelChoose.lock())
    ItemLevelChoose(chosen->As<PkgLevelChoose::UI_ItemLevel>(), false);
  _itemLevelChoose.reset();
}

// [leave]

void UILevel::OnLevelClick(int64_t level, PkgLevelChoose::UI_ItemLevel* row) {
  if (_leaving) return;
  // Also blocks chapter taps and the return button during the exit animation; the next OnShow
  // clears it.
  _leaving = true;
  UnhighlightChosen();
  ItemLevelChoose(row, true);
  // Everything the end needs is copied: closing "Level" disposes this screen.
  engine::SignalBus* bus = _signalBus;
  HPController* hp = _hp;
  IGameRunState* run = _gameRun;
  IPlayInfo* info = _info;
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto start = [weak, bus, hp, run, info, level] {
    if (weak.expired() || !bus) return;
    // HP is used only once the animation has ended. When that fails, the revive offer for this
    // level is opened, and no screen is closed and no game started here.
    if (!hp || !hp->UseHP()) {
      if (hp) hp->ShowUIReviveFromUILevel(static_cast<int32_t>(level));
      return;
    }
    bus->Fire(UISignal(Screen(UIController::UI_MAIN), EState::EClose));
    bus->Fire(UISignal(Screen(UIController::UI_LEVEL), EState::EClose));
    // A run still in progress is logged as ended before GameStartSignal begins the new one.
    if (run && run->IsGameStart() && info) info->GameEndLog(false);
    bus->Fire(GameStartSignal(static_cast<int32_t>(level), GameType::Common, true));
    bus->Fire(UIPanelSwitchWindowSignal(false, false));
  };
  if (m_WidgetContent)
    FGUIEX::UIExitScale(m_WidgetContent, {}, start);
  else
    start();
}

void UILevel::onBtnReturn() {
  if (_leaving) return;
  _leaving = true;
  engine::SignalBus* bus = _signalBus;
  // The switch signal goes out at once, while the close waits for the exit animation.
  if (bus) bus->Fire(UIPanelSwitchWindowSignal(false, false));
  std::weak_ptr<engine::GObject> weak = weak_from_this();
  auto close = [weak, bus] {
    // The screen may have been closed some other way during the animation; then no second close is
    // fired.
    if (!weak.expired() && bus) bus->Fire(UISignal(Screen(UIController::UI_LEVEL), EState::EClose));
  };
  if (m_WidgetContent)
    FGUIEX::UIExitScale(m_WidgetContent, tweenObjsLeave, close);
  else
    close();
}

}  // namespace tessary
