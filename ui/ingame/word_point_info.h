#pragma once
// The hint letters and coins of one answer word not yet found.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GObject;
}

namespace tessary {

namespace PkgGame {
class UI_LabTipChar;
}
class UI_WidgetWordPoint;

class WordPointInfo {
 public:
  explicit WordPointInfo(std::string word);
  ~WordPointInfo();
  WordPointInfo(const WordPointInfo&) = delete;
  WordPointInfo& operator=(const WordPointInfo&) = delete;

  const std::string& Word() const { return _word; }
  bool IsCanRanGold() const { return !_nonGoldChar.empty(); }
  // A random letter without a coin, taken out of the free ones; false and -1 when none is left.
  bool RandomGold(int32_t& index);
  // A hint letter on slot wordIndex (at opacity 0 unless autoShow fades it in); null for an
  // index past the word (logged).
  PkgGame::UI_LabTipChar* ShowLabTip(int32_t wordIndex, UI_WidgetWordPoint& wordItem, bool autoShow);
  // A coin image on slot wordIndex; globalPos is the slot centre in root coordinates.
  void ShowLabGold(int32_t wordIndex, UI_WidgetWordPoint& wordItem, engine::Vec2 globalPos);
  // Hint letters for every index of hash not shown yet (faded in).
  void Refresh(const std::set<int32_t>& hash, UI_WidgetWordPoint& wordItem);
  // Disposes the hint letters (the coin images stay).
  void Dispose();

  std::map<int32_t, engine::Vec2>& DicGoldLabGPos() { return _dicGoldLabGPos; }
  const std::set<int32_t>& HashStore() const { return _hashStore; }
  size_t TipLabelCount() const { return _dicHasTipChar.size(); }

  bool operator==(const std::string& word) const { return _word == word; }

 private:
  std::string _word;
  std::vector<int32_t> _nonTipChar;
  std::map<int32_t, std::weak_ptr<engine::GObject>> _dicHasTipChar;
  std::set<int32_t> _hashStore;
  std::vector<int32_t> _nonGoldChar;
  std::map<int32_t, engine::Vec2> _dicGoldLabGPos;
};

}  // namespace tessary
