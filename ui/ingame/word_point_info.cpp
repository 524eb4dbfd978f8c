/*
 * Tracks, for one answer word, which letters already carry a hint or a coin, and puts the matching
 * labels on the word's drawn slots. The constructor frees every letter index for both uses,
 * RandomGold draws coin slots from its pool, and Refresh adds hint letters through ShowLabTip. The
 * labels live in the drawn widget's tree; the hint letters are held here only by weak pointers, so
 * this object does not keep them alive.
 */
#include "ui/ingame/word_point_info.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "ui/PkgGame/UI_LabPointGold.h"
#include "ui/PkgGame/UI_LabTipChar.h"
#include "ui/ingame/ui_widget_word_point.h"

namespace tessary {

namespace {
constexpr const char* kUser = "WordPointInfo";

// Places a label on the centre of slot index of the drawn word's strip.
void PlaceOnSlot(engine::GObject& label, UI_WidgetWordPoint& wordItem, size_t length, int32_t index) {
  auto* strip = wordItem.m_ImgPoint;
  if (!strip || !strip->m_ImgPoint || length == 0) return;
  float w = strip->m_ImgPoint->Width(), h = strip->m_ImgPoint->Height();
  // A strip 420 wide with 5 letters has cells of 84, so index 2 is centred at 2 * 84 + 42 = 210
  // from the strip's left edge.
  float cell = w / static_cast<float>(length);
  label.SetXY({cell * static_cast<float>(index) + strip->X() + cell * 0.5f, strip->Y() + h * 0.5f});
  label.SetSortingOrder(strip->SortingOrder() + 1);
}
}  // namespace

WordPointInfo::WordPointInfo(std::string word) : _word(std::move(word)) {
  for (int32_t i = 0; i < static_cast<int32_t>(_word.size()); ++i) {
    _nonTipChar.push_back(i);
    _nonGoldChar.push_back(i);
  }
}

WordPointInfo::~WordPointInfo() { Dispose(); }

// Erasing the drawn index keeps a slot from coming up twice: a word of 4 letters gives 4 draws,
// and the fifth returns false with -1.
bool WordPointInfo::RandomGold(int32_t& index) {
  if (_nonGoldChar.empty()) {
    index = -1;
    return false;
  }
  int at = engine::GlobalRandom().Range(0, static_cast<int>(_nonGoldChar.size()));
  index = _nonGoldChar[at];
  _nonGoldChar.erase(_nonGoldChar.begin() + at);
  return true;
}

PkgGame::UI_LabTipChar* WordPointInfo::ShowLabTip(int32_t wordIndex, UI_WidgetWordPoint& wordItem, bool autoShow) {
  if (wordIndex < 0 || wordIndex >= static_cast<int32_t>(_word.size())) {
    engine::LogWarning("hint letter " + std::to_string(wordIndex) + " is past the word " + _word + "; skipped", kUser);
    return nullptr;
  }
  auto label = PkgGame::UI_LabTipChar::CreateInstance();
  if (!label) return nullptr;
  if (!_dicHasTipChar.contains(wordIndex)) _dicHasTipChar[wordIndex] = label;
  _hashStore.insert(wordIndex);
  if (label->m_TxtChar) {
    label->m_TxtChar->SetText(std::string(1, _word[wordIndex]));
    label->m_TxtChar->SetAlpha(0);
  }
  PlaceOnSlot(*label, wordItem, _word.size(), wordIndex);
  if (autoShow && label->m_TxtChar) label->m_TxtChar->TweenFade(1.0f, 1.2f);
  auto* raw = label.get();
  wordItem.AddChild(label);
  return raw;
}

void WordPointInfo::ShowLabGold(int32_t wordIndex, UI_WidgetWordPoint& wordItem, engine::Vec2 globalPos) {
  if (wordIndex < 0 || wordIndex >= static_cast<int32_t>(_word.size()) || !wordItem.m_ImgPoint) return;
  // emplace keeps the first position if the same slot is given again.
  _dicGoldLabGPos.emplace(wordIndex, globalPos);
  auto coin = PkgGame::UI_LabPointGold::CreateInstance();
  if (!coin) return;
  PlaceOnSlot(*coin, wordItem, _word.size(), wordIndex);
  // The coin sits inside the strip: its position is taken relative to the strip.
  coin->SetXY({coin->X() - wordItem.m_ImgPoint->X(), coin->Y() - wordItem.m_ImgPoint->Y()});
  wordItem.m_ImgPoint->AddChild(coin);
}

// An index that has an entry is passed over even if its label has since gone; Dispose clears the
// entries, so a later Refresh makes those letters anew.
void WordPointInfo::Refresh(const std::set<int32_t>& hash, UI_WidgetWordPoint& wordItem) {
  for (int32_t index : hash) {
    std::erase(_nonTipChar, index);
    if (!_dicHasTipChar.contains(index)) ShowLabTip(index, wordItem, true);
  }
}

// Labels may already be gone with their word item, hence the lock and the IsDisposed check. A
// second call finds an empty map, so the destructor can follow an explicit Dispose.
void WordPointInfo::Dispose() {
  for (auto& [index, weak] : _dicHasTipChar)
    if (auto label = weak.lock(); label && !label->IsDisposed()) {
      if (auto* parent = label->Parent()) parent->RemoveChild(label.get(), true);
      else label->Dispose();
    }
  _dicHasTipChar.clear();
}

}  // namespace tessary
