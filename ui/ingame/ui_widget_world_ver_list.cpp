/*
 * Lays out a level's answers as rows of letter slots and moves each word from unfound to found.
 * OnShow rebuilds the word lists, passes them to the stage and, on a reset, runs Layout, which
 * builds and scales the rows, restores hints, scatters coins and publishes the slot positions. A
 * landed-word signal then reveals the word, pays its coins and retires its info, while the
 * letter-choose signal drives the preview label. The drawn words belong to the list and are held
 * weakly here; the word infos are owned here and also reached through a map of raw pointers.
 */
#include "ui/ingame/ui_widget_world_ver_list.h"

#include <algorithm>

#include "board/stage_controller.h"
#include "data/ui_game_data.h"
#include "data/config_controller.h"
#include "data/daily_data_controller.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/ui_system.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "ui/ingame/create_widget.h"
#include "ui/PkgGame/UI_LabChar.h"
#include "ui/PkgGame/UI_LabTipChar.h"
#include "ui/PkgGame/UI_WidgetWorldHorList.h"
#include "ui/fgui_ex.h"
#include "ui/global_ui_controller.h"
#include "ui/ingame/answer_list_layout.h"
#include "ui/ingame/ui_t_lab_word.h"
#include "ui/ingame/ui_widget_dictionary.h"
#include "ui/ingame/ui_widget_parrot.h"
#include "ui/ingame/ui_widget_word_point.h"
#include "ui/ingame/word_lookup.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr const char* kUser = "UI_WidgetWorldVerList";
constexpr const char* kWordShow = "Assets/AssetBundle/Audio/correct_wordlab_show.ogg";
constexpr int32_t kGoldPerSlot = 5;

// Root coordinates run downwards from the top, the published ones upwards from the bottom, hence
// the flip: on a stage 1920 high, a global y of 300 becomes 1620.
engine::Vec3 RootToScreen(engine::Vec2 root) {
  engine::GRoot& r = engine::Gui().Root();
  engine::Vec2 g = r.RootToGlobal(root);
  return {g.x, r.StageSize().y - g.y, 0};
}
}  // namespace

std::shared_ptr<UI_WidgetWorldVerList> UI_WidgetWorldVerList::CreateInstance() {
  return CreateWidget<UI_WidgetWorldVerList>("PkgGame", "WidgetWorldVerList");
}

// TryResolve yields null for a service that is not registered, so code that uses these pointers
// has to test them first.
void UI_WidgetWorldVerList::Inject(engine::Container& container) {
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _stage = container.TryResolve<StageController>();
  _levelData = container.TryResolve<LevelDataController>();
  _dailyData = container.TryResolve<DailyDataController>();
  _globalData = container.TryResolve<GlobalDataController>();
  _globalUi = container.TryResolve<GlobalUIController>();
  _config = container.TryResolve<ConfigController>();
  _uiController = container.TryResolve<UIController>();
  _lookup = engine::ResolvePort<IWordLookup>(container, kUser, "definitions answer NetworkError");
}

void UI_WidgetWorldVerList::Initialize() {
  // The designed gap is saved once because Layout overwrites the list's gap; deriving a new gap
  // from the current one would add up over repeated layouts.
  if (m_ListVer) InitVerLineGap = m_ListVer->LineGap();
  // The empty check keeps a second Initialize from subscribing twice, which would handle each
  // signal two times.
  if (_signalBus && _tokens.empty()) {
    _tokens.push_back(_signalBus->SubscribeScoped<UICorrectWordMoveEndSignal>(
        [this](UICorrectWordMoveEndSignal& s) { OnWordLanded(s); }));
    _tokens.push_back(
        _signalBus->SubscribeScoped<UILetterChooseSignal>([this](UILetterChooseSignal& s) { OnLetterChoose(s); }));
  }
  // The preview stays visible and is shown or hidden through its alpha alone, so it must not take
  // touches while it is transparent.
  if (auto* preview = Preview()) {
    preview->SetAlpha(0);
    preview->SetVisible(true);
    preview->SetTouchable(false);
  }
}

// The subscriptions go first so that no signal can reach a partly cleared panel. The tweens are
// killed without being completed.
void UI_WidgetWorldVerList::Dispose() {
  _tokens.clear();
  if (_tweenerEnterScale) _tweenerEnterScale->Kill(false);
  if (_fadeClear) _fadeClear->Kill(false);
  _nonGainWords.clear();
  _foundInfos.clear();
  _dicWordPointinfo.clear();
  PkgGame::UI_WidgetWorldVerList::Dispose();
}

UI_T_LabWord* UI_WidgetWorldVerList::Preview() const { return dynamic_cast<UI_T_LabWord*>(m_LabWordPreview); }

// Only the Common and Clues modes have a parrot, so callers must accept null. The result follows
// _gameType, which must be set before the parrot is shown or hidden.
UI_WidgetParrot* UI_WidgetWorldVerList::Parrot() const {
  if (_gameType == GameType::Common) return dynamic_cast<UI_WidgetParrot*>(m_WidgetNormalParrot);
  if (_gameType == GameType::Clues) return dynamic_cast<UI_WidgetParrot*>(m_WidgetClues);
  return nullptr;
}

// Returns null for a word that was never placed and for one whose view has been disposed or
// released, since the map does not keep views alive. AddWord is what fills the map, and that makes
// the static cast valid.
UI_WidgetWordPoint* UI_WidgetWorldVerList::DrawnWord(const std::string& word) const {
  auto it = _dicLabWord.find(word);
  if (it == _dicLabWord.end()) return nullptr;
  auto obj = it->second.lock();
  return obj && !obj->IsDisposed() ? static_cast<UI_WidgetWordPoint*>(obj.get()) : nullptr;
}

WordPointInfo* UI_WidgetWorldVerList::FindNonGain(const std::string& word) {
  for (auto& info : _nonGainWords)
    if (*info == word) return info.get();
  return nullptr;
}

bool UI_WidgetWorldVerList::NonGainWordsContain(const std::string& word) const {
  return std::any_of(_nonGainWords.begin(), _nonGainWords.end(), [&](const auto& i) { return *i == word; });
}

// The info is disposed but parked in _foundInfos instead of being destroyed, because
// _dicWordPointinfo still holds a raw pointer to it. Both are cleared together in OnShow and
// Dispose.
void UI_WidgetWorldVerList::NonGainWordsRemove(const std::string& word) {
  auto it = std::find_if(_nonGainWords.begin(), _nonGainWords.end(), [&](const auto& i) { return *i == word; });
  if (it == _nonGainWords.end()) return;
  (*it)->Dispose();
  _foundInfos.push_back(std::move(*it));
  _nonGainWords.erase(it);
}

void UI_WidgetWorldVerList::OnShow(const std::string& theme, const UIGameData& data, engine::Vec3 wordLibPos,
                                   GameType gameType, bool isReset) {
  _wordHasStartMoveWordCount = 0;
  _gameType = gameType;
  // This has to follow the _gameType assignment, or the parrot of the previous mode would be the
  // one hidden.
  HideWidgetParrot(true);
  SetScale(1, 1);
  _wordLibPos = wordLibPos;
  _fullWords.clear();
  _dicLabWord.clear();
  _wordPoints.clear();
  _gainWords.clear();
  _nonGainWords.clear();
  _foundInfos.clear();
  _dicWordPointinfo.clear();

  if (data.Words.size() != data.GainWords.size())
    engine::LogWarning("Words (" + std::to_string(data.Words.size()) + ") and GainWords (" +
                           std::to_string(data.GainWords.size()) + ") differ in length; the missing entries count empty",
                       kUser);
  // Builds one list from two parallel arrays: an empty entry in Words is filled from the found
  // word at the same index. Words {"", "CAT"} with GainWords {"DOG", null} give DOG and CAT.
  // Duplicates are dropped because the maps below are keyed by the word, so two slots strips could
  // not be told apart.
  std::set<std::string> seen;
  size_t count = std::max(data.Words.size(), data.GainWords.size());
  for (size_t i = 0; i < count; ++i) {
    std::string word = i < data.Words.size() ? data.Words[i] : std::string();
    if (word.empty() && i < data.GainWords.size() && data.GainWords[i]) word = *data.GainWords[i];
    if (word.empty()) continue;
    if (!seen.insert(word).second) {
      engine::LogWarning("answer \"" + word + "\" is listed twice; the second is skipped", kUser);
      continue;
    }
    _fullWords.push_back(word);
  }
  // ShowRandomTip reads its word numbers as positions in this sorted list, so the stage must be
  // given the words after the sort and the order must not change during the level.
  std::sort(_fullWords.begin(), _fullWords.end(), WordComparison());
  if (_stage) _stage->SetTipChars(_fullWords);

  // The list keeps one entry per GainWords element, with blanks for words not yet found, while the
  // set holds just the found words.
  _gainWordList.clear();
  for (const auto& g : data.GainWords) {
    _gainWordList.push_back(g.value_or(""));
    if (g && !g->empty()) _gainWords.insert(*g);
  }
  // Words found earlier are reported to the stage as removed and get no info, so they can receive
  // neither hints nor coins.
  for (const std::string& word : _fullWords) {
    if (_gainWords.contains(word)) {
      if (_stage) _stage->DisableRemoved(word);
      continue;
    }
    auto info = std::make_unique<WordPointInfo>(word);
    _dicWordPointinfo[word] = info.get();
    _nonGainWords.push_back(std::move(info));
  }
  if (_stage) _stage->SetStoreTip();
  if (m_Txt_Theme) {
    int32_t level = _globalData ? _globalData->CurrentLevel() : 0;
    m_Txt_Theme->SetText(std::to_string(level) + "." + theme);
  }
  // Layout must come before the loop below, because ShowFound works on the drawn views. Each found
  // word is also counted as already moved, which gives IsLastCorrectWord its starting value.
  if (isReset) Layout();
  for (const std::string& word : _gainWords) {
    ShowFound(word);
    ++_wordHasStartMoveWordCount;
  }
}

void UI_WidgetWorldVerList::ShowFound(const std::string& word) {
  UI_WidgetWordPoint* drawn = DrawnWord(word);
  if (!drawn || !drawn->m_LabWord) return;
  drawn->m_LabWord->SetVisible(true);
  FGUIEX::OnClickSet(drawn->m_LabWord, [this, word] { OpenDictionary(word); }, false);
}

// Works in a fixed order: build the rows, fill them, restore hints, measure, scale, then publish.
// Positions are read from the views, so publishing before the scale and line gap are set would
// send the letters to the wrong places.
void UI_WidgetWorldVerList::Layout() {
  if (!m_ListVer) {
    engine::LogWarning("no ListVer; the answers are not laid out", kUser);
    return;
  }
  // Disposes the old rows as well as removing them, so views from an earlier layout do not linger.
  m_ListVer->RemoveChildren(0, -1, true);
  int32_t total = 0;
  for (const auto& w : _fullWords) total += static_cast<int32_t>(w.size());
  AnswerRows rows = ChooseAnswerRows(total);
  std::vector<PkgGame::UI_WidgetWorldHorList*> rowViews;
  for (int32_t r = 0; r < rows.rows; ++r) {
    auto row = PkgGame::UI_WidgetWorldHorList::CreateInstance();
    if (!row) return;
    rowViews.push_back(row.get());
    m_ListVer->AddChild(row);
  }
  std::vector<int32_t> placed = FillAnswerRows(_fullWords, rows);
  std::vector<int32_t> wordsInRow(rows.rows, 0);
  for (size_t i = 0; i < _fullWords.size(); ++i) {
    // A negative row means the word found no place. It gets no view, and later lookups through
    // DrawnWord return null for it.
    if (placed[i] < 0) continue;
    auto* row = rowViews[placed[i]];
    if (row->m_ListHor) AddWord(*row->m_ListHor, _fullWords[i]);
    ++wordsInRow[placed[i]];
  }
  for (auto& info : _nonGainWords) ShowWordTip(*info);
  if (!_nonGainWords.empty() && _stage) _stage->RefreshCorrectWords();
  ShowCorrectPointCircle();

  // The rows are shrunk to their content first, so that the widest one decides a single scale
  // shared by all rows.
  float widest = 0;
  for (auto* row : rowViews)
    if (row->m_ListHor) {
      row->m_ListHor->ResizeToFit();
      widest = std::max(widest, row->m_ListHor->Width());
    }
  float scale = AnswerListScale(widest, m_ListVer->Width(), rows.maxScale);
  int32_t fit = rows.rows;
  if (scale != 1.0f)
    for (int32_t r = 0; r < rows.rows; ++r) {
      if (rowViews[r]->m_ListHor) rowViews[r]->m_ListHor->SetScale(scale, scale);
      // Rows that received no word are left out of the count used to size the list: with five
      // rows, one of them empty, a scaled list is fitted to four.
      if (wordsInRow[r] == 0) --fit;
    }
  _scale = scale;
  _rowCount = fit;
  // Scaling a row does not change the height the list reserves for it, so the gap absorbs the
  // difference. At scale 0.8 it loses a fifth of a slot's height, cut to a whole number; a scale
  // above 1 would widen it.
  m_ListVer->SetLineGap(InitVerLineGap - static_cast<int32_t>((1.0f - scale) * IMGPOINT_WH));
  m_ListVer->ResizeToFit(fit);
  if (m_ImgVerBg) m_ImgVerBg->SetHeight(m_ListVer->Height() + 48 + static_cast<float>(m_ListVer->LineGap()) - 10);

  std::map<std::string, std::vector<int32_t>> coins;
  // Coins are chosen before publishing because PublishTargets draws them at the slot centres it
  // computes.
  if (_gameType != GameType::Common) coins = RanLabPointGold();
  PublishTargets(scale, coins);
}

// Sizes the strip to one slot per byte of the word and starts its circle transparent. The row
// takes ownership of the view; the map entry is weak and expires with it.
void UI_WidgetWorldVerList::AddWord(engine::GComponent& row, const std::string& word) {
  auto drawn = UI_WidgetWordPoint::CreateInstance();
  if (!drawn) return;
  if (auto* lab = dynamic_cast<UI_T_LabWord*>(drawn->m_LabWord)) {
    if (_uiController) _uiController->DynamicItemInject(*lab);
    lab->SetTitle(word);
  } else if (drawn->m_LabWord) {
    drawn->m_LabWord->SetText(word);
  }
  if (drawn->m_ImgPoint) {
    drawn->m_ImgPoint->SetWidth(static_cast<float>(word.size()) * IMGPOINT_WH);
    drawn->SetWidth(drawn->m_ImgPoint->Width());
    if (drawn->m_ImgPoint->m_Circle) drawn->m_ImgPoint->m_Circle->SetAlpha(0);
  }
  _dicLabWord[word] = drawn;
  row.AddChild(drawn);
}

// Redraws the letters that hints had already revealed, so a rebuilt layout keeps them. Found words
// are skipped, since their full label is shown instead.
void UI_WidgetWorldVerList::ShowWordTip(WordPointInfo& info) {
  if (!_levelData || !_levelData->TipMap()) return;
  const auto& tipMap = *_levelData->TipMap();
  auto it = tipMap.find(info.Word());
  bool found = std::find(_gainWordList.begin(), _gainWordList.end(), info.Word()) != _gainWordList.end();
  if (it == tipMap.end() || found) return;
  if (auto* drawn = DrawnWord(info.Word())) info.Refresh(it->second, *drawn);
}

// Computes the centre of each letter slot from the strip's corner. With a corner x of 100 and a
// point size of 40, the third letter (i = 2) lies at 100 + 2.5 * 40 = 200. Words without a view
// get no entry. The signal also carries the list's bottom left corner.
void UI_WidgetWorldVerList::PublishTargets(float scale, const std::map<std::string, std::vector<int32_t>>& coins) {
  _pointSize = scale * IMGPOINT_WH;
  _wordPoints.clear();
  for (const auto& [word, weak] : _dicLabWord) {
    UI_WidgetWordPoint* drawn = DrawnWord(word);
    if (!drawn || !drawn->m_ImgPoint) continue;
    engine::Vec2 corner = drawn->m_ImgPoint->LocalToRoot({0, 0});
    auto coinIt = coins.find(word);
    std::vector<engine::Vec3> targets;
    for (size_t i = 0; i < word.size(); ++i) {
      engine::Vec2 p{corner.x + (static_cast<float>(i) + 0.5f) * _pointSize, corner.y + 0.5f * _pointSize};
      targets.push_back(RootToScreen(p));
      if (coinIt != coins.end() &&
          std::find(coinIt->second.begin(), coinIt->second.end(), static_cast<int32_t>(i)) != coinIt->second.end())
        if (auto infoIt = _dicWordPointinfo.find(word); infoIt != _dicWordPointinfo.end())
          infoIt->second->ShowLabGold(static_cast<int32_t>(i), *drawn, p);
    }
    _wordPoints[word] = std::move(targets);
  }
  engine::Vec2 bottom = m_ListVer->LocalToRoot({0, 0}) + engine::Vec2{0, m_ListVer->Height()};
  if (_signalBus) _signalBus->Fire(UITargetSignal(_wordPoints, scale, _wordLibPos, RootToScreen(bottom)));
}

// Spreads the day's remaining coins over random unfound words. A word that refuses a coin leaves
// the draw without using one up, so each pass shrinks either the coins or the candidates and the
// loop ends. If 5 coins remain but the words accept 3, the other 2 stay unplaced. The daily count
// is not lowered here but in OnCorrectWordOfGold, when the word is found.
std::map<std::string, std::vector<int32_t>> UI_WidgetWorldVerList::RanLabPointGold() {
  std::map<std::string, std::vector<int32_t>> result;
  std::vector<WordPointInfo*> candidates;
  for (auto& info : _nonGainWords) candidates.push_back(info.get());
  int32_t remain = _dailyData ? _dailyData->GetCurrentRemainCoinNum() : 0;
  while (remain > 0 && !candidates.empty()) {
    int at = engine::GlobalRandom().Range(0, static_cast<int>(candidates.size()));
    int32_t index = -1;
    if (!candidates[at]->RandomGold(index)) {
      candidates.erase(candidates.begin() + at);
      continue;
    }
    result[candidates[at]->Word()].push_back(index);
    --remain;
  }
  return result;
}

// Pays for the coins lying on a found word: 3 coins add 15 gold and lower the day's remaining
// count by 3. Clearing the map at the end keeps a second call from paying again.
void UI_WidgetWorldVerList::OnCorrectWordOfGold(WordPointInfo& info) {
  auto& coins = info.DicGoldLabGPos();
  int32_t n = static_cast<int32_t>(coins.size());
  if (n <= 0) return;
  if (_globalData) _globalData->AddGold(kGoldPerSlot * n, "答案栏随机奖励", false);
  if (_dailyData) _dailyData->SetCurDailyCoinNumEntity(-n);
  if (_globalUi)
    for (const auto& [index, root] : coins) {
      engine::Vec2 g = engine::Gui().Root().RootToGlobal(root);
      _globalUi->ShowRewardCoinAnim(kGoldPerSlot, engine::Vec3(g.x, g.y, 0));
    }
  coins.clear();
}

// A repeated signal for the same word stops at the first check, because the word has already left
// the unfound list. The coins must be paid before NonGainWordsRemove disposes the info that holds
// them.
void UI_WidgetWorldVerList::OnWordLanded(const UICorrectWordMoveEndSignal& s) {
  WordPointInfo* info = FindNonGain(s.Word);
  UI_WidgetWordPoint* drawn = DrawnWord(s.Word);
  if (!info || !drawn) return;
  ShowFound(s.Word);
  engine::Gui().PlaySound(kWordShow, 1.0f);
  if (auto* lab = drawn->m_LabWord) {
    lab->SetScale(0, 0);
    lab->TweenScale({1, 1}, 0.2f)->SetEase(engine::Ease::OutBack);
  }
  // The single-letter labels are hidden because the full word label now covers the same slots.
  for (int i = 0; i < drawn->NumChildren(); ++i)
    if (auto* ch = dynamic_cast<PkgGame::UI_LabChar*>(drawn->GetChildAt(i))) ch->SetVisible(false);
  if (auto it = _dicWordPointinfo.find(s.Word); it != _dicWordPointinfo.end()) OnCorrectWordOfGold(*it->second);
  if (_stage) _stage->DisableRemoved(s.Word);
  ShowCorrectPointCircle();
  NonGainWordsRemove(s.Word);
  _gainWords.insert(s.Word);
}

void UI_WidgetWorldVerList::FadeClear() {
  auto* preview = Preview();
  if (!preview) return;
  // The tween is kept so that a new touch can stop the fade before it hides the next letters.
  _fadeClear = preview->TweenFade(0, 0.2f);
}

void UI_WidgetWorldVerList::OnLetterChoose(const UILetterChooseSignal& s) {
  if (_gameType == GameType::Photo || _gameType == GameType::Clues) return;
  auto* preview = Preview();
  if (!preview) return;
  preview->ShowSelected();
  if (s.TouchState) {
    // The transitions jump to their end state without running their callbacks. A callback left to
    // run would start fading the letters now being chosen.
    for (auto* t : {preview->m_EffScale, preview->m_EffHMove, preview->m_EFFShake})
      if (t) t->Stop(true, false);
    if (_fadeClear) _fadeClear->Kill(false);
    _fadeClear.reset();
    preview->SetAlpha(1);
    preview->SetTitle(s.Letters);
    // The width is read after the title is set, so it matches the new letters: a text 240 wide
    // gives a preview of 340.
    float textWidth = preview->GetTextField() ? preview->GetTextField()->Width() : 0;
    preview->SetWidth(textWidth + 100);
    return;
  }
  FadeParrotLab(false);
  std::weak_ptr<engine::GObject> weak = ShareChild(m_LabWordPreview);
  // Each handled outcome ends in this fade, directly if its transition is absent. The weak
  // reference covers a preview destroyed while the effect still plays.
  auto fadeLater = [this, weak] {
    if (!weak.expired()) FadeClear();
  };
  switch (s.Correct) {
    case UILetterChooseSignal::kSelecting:
    case UILetterChooseSignal::kAnswer:
    case UILetterChooseSignal::kNewBonus:
      if (preview->m_EffScale) preview->m_EffScale->Play(fadeLater);
      else fadeLater();
      break;
    case UILetterChooseSignal::kWrong:
      if (preview->m_EffHMove)
        preview->m_EffHMove->Play([this, weak, fadeLater] {
          if (weak.expired()) return;
          auto* p = Preview();
          // Centres the preview again after its sideways movement: with a root 1080 wide and a
          // preview of 340, x becomes 540 - 170 = 370.
          p->SetX(engine::Gui().Root().Width() * 0.5f - p->Width() * 0.5f);
          fadeLater();
        });
      else fadeLater();
      break;
    case UILetterChooseSignal::kRepeatedBonus:
      if (preview->m_EFFShake) preview->m_EFFShake->Play(fadeLater);
      else fadeLater();
      break;
    default: break;
  }
}

void UI_WidgetWorldVerList::PlayEnterScale() {
  // An entry tween still running would compete with the new one for the scale. The new tween
  // starts from the current scale, so the caller sets a smaller one first if growth is to be seen.
  if (_tweenerEnterScale) _tweenerEnterScale->Kill(false);
  _tweenerEnterScale = TweenScale({1, 1}, FGUIEX::TWEEN_TIME_DEFAULT);
  _tweenerEnterScale->SetEase(engine::Ease::OutBack);
}

// Without the transition the callback runs at once, so a caller waiting for it is not left
// hanging.
void UI_WidgetWorldVerList::PlayEnterScaleEff(std::function<void()> onComplete) {
  if (m_EffScale) m_EffScale->Play(std::move(onComplete));
  else if (onComplete) onComplete();
}

void UI_WidgetWorldVerList::StopEnterScaleEff() {
  // Stops where the effect stands and skips the callback given to PlayEnterScaleEff.
  if (m_EffScale) m_EffScale->Stop(false, false);
}

// A hint code holds the word number, counted from 1, times 100 plus the letter index: 305 means
// the third word in _fullWords and index 5. Codes below 100 name no word, and an index past the
// word's end is skipped too.
void UI_WidgetWorldVerList::ShowRandomTip(const std::vector<int32_t>& chars, engine::Vec2 /*startPos*/) {
  for (int32_t code : chars) {
    int32_t wordNo = code / 100 - 1, index = code % 100;
    if (wordNo < 0 || wordNo >= static_cast<int32_t>(_fullWords.size())) {
      engine::LogWarning(" wordPoint :  " + std::to_string(index) + ", <none>, e : hint code " + std::to_string(code) +
                             " names no answer; skipped",
                         kUser);
      continue;
    }
    const std::string& word = _fullWords[wordNo];
    auto infoIt = _dicWordPointinfo.find(word);
    UI_WidgetWordPoint* drawn = DrawnWord(word);
    if (infoIt == _dicWordPointinfo.end() || !drawn || index >= static_cast<int32_t>(word.size())) {
      engine::LogWarning(" wordPoint :  " + std::to_string(index) + ", " + word +
                             ", e : no unfound word or slot for the hint; skipped",
                         kUser);
      continue;
    }
    PkgGame::UI_LabTipChar* label = infoIt->second->ShowLabTip(index, *drawn, false);
    if (label && label->m_TxtChar) label->m_TxtChar->TweenFade(1.0f, 1.2f);
  }
  ShowCorrectPointCircle();
}

// Marks the drawn words that the stage currently lists as correct and unmarks the others. It can
// be called after any change, since ShowCircle and HideCircle ignore a repeated state. With no
// hints in the level it returns early and leaves the circles as they are.
void UI_WidgetWorldVerList::ShowCorrectPointCircle() {
  if (!_levelData || !_levelData->TipMap() || _levelData->TipMap()->empty()) return;
  const std::vector<std::string> empty;
  const auto& correct = _stage ? _stage->CorrectWords : empty;
  for (const auto& [word, weak] : _dicLabWord)
    if (UI_WidgetWordPoint* drawn = DrawnWord(word)) {
      if (std::find(correct.begin(), correct.end(), word) != correct.end()) drawn->ShowCircle();
      else drawn->HideCircle();
    }
}

// Counts as well as asks, so call it exactly once for each word that sets off. With 6 words drawn
// and 4 found at the start, the first call counts 5 and returns false, the second counts 6 and
// returns true.
bool UI_WidgetWorldVerList::IsLastCorrectWord() {
  ++_wordHasStartMoveWordCount;
  return _wordHasStartMoveWordCount >= static_cast<int32_t>(_dicLabWord.size());
}

void UI_WidgetWorldVerList::ShowWidgetParrot(const std::string& msg, bool isReShow) {
  // The flag is set even in modes without a parrot, and SwitchParrot toggles on it alone.
  _isParrotShow = true;
  if (auto* parrot = Parrot()) {
    if (isReShow) parrot->ShowLabCheck();
    else parrot->Show(msg);
  }
}

void UI_WidgetWorldVerList::HideWidgetParrot(bool isAllHide) {
  _isParrotShow = false;
  if (auto* parrot = Parrot()) parrot->Hide(isAllHide);
}

void UI_WidgetWorldVerList::SwitchParrot() {
  if (_isParrotShow) {
    HideWidgetParrot(true);
    return;
  }
  std::optional<std::string> word = _stage ? _stage->GetParrotWord() : std::nullopt;
  // With no word from the stage or no config, the parrot is still shown, with an empty text.
  std::string desc = word && _config ? _config->GetWordDesc(*word, false) : std::string();
  ShowWidgetParrot(desc, false);
}

void UI_WidgetWorldVerList::FadeParrotLab(bool isFade) {
  if (auto* parrot = Parrot()) parrot->Lab_WordPreviewFade(isFade);
}

void UI_WidgetWorldVerList::OpenDictionary(const std::string& word) {
  auto popup = UI_WidgetDictionary::CreateInstance();
  if (!popup) return;
  // The reference is weak because the root holds the popup; CheckCloseWidgetDic can then tell
  // whether the last one opened still exists.
  _widgetDictionary = popup;
  FGUIEX::AddChild_ShowDynamicCreateWin(&engine::Gui().Root(), popup, true);
  if (_container) UISystem::GetChildsInject(*popup, *_container);
  popup->Show(word, _signalBus, _lookup, false);
}

void UI_WidgetWorldVerList::CheckCloseWidgetDic() {
  if (auto popup = _widgetDictionary.lock(); popup && !popup->IsDisposed()) popup->OnBtnClose();
}

}  // namespace tessary
