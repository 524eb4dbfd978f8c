#pragma once
// The state of a level in play. Id 1 is the one stored common level in progress; the daily
// modes use unsaved entities with Id 2 (Photo), 3 (Clues) or 4 (Daily).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct LevelEntity {
  static constexpr const char* kCollection = "LevelEntity";

  int64_t Id = 0;
  std::string ContentId;  // content_id the state was built from
  std::string TipWord;    // answer chosen by the first-letter hint; "" = none
  int32_t Column = 0;
  int32_t Row = 0;  // rows in use: the tallest column after the last gravity pass
  int32_t RawColumn = 0;
  int32_t RawRow = 0;
  std::vector<std::string> Words;                   // answers, upper-case; a found one becomes ""
  std::vector<std::optional<std::string>> GainWords;  // same length as Words; the found word at its index
  std::optional<std::vector<std::string>> BonusWords;  // in the order found; none before the first
  std::string RawMTX;      // current matrix string
  std::string LastRawMTX;  // matrix string before the current swipe
  std::string ContentRc;   // the content's "rows,columns"
  std::string ParrotWord;
  int32_t Remainder = 0;  // answers still to find
  std::optional<std::map<std::string, std::set<int32_t>>> TipMap;  // per answer, letter indexes revealed
  std::string PaypalWord;  // answer that carries the cash-reward mark; "" = none

  // The stored common level as first created: Id 1, no hint word, an empty hint map.
  static LevelEntity CreateDefault() {
    LevelEntity e;
    e.Id = 1;
    e.TipMap.emplace();
    return e;
  }

  static void Describe(engine::store::Fields<LevelEntity>& f) {
    using T = LevelEntity;
    f.Field("ContentId", &T::ContentId);
    f.Field("TipWord", &T::TipWord);
    f.Field("Column", &T::Column);
    f.Field("Row", &T::Row);
    f.Field("RawColumn", &T::RawColumn);
    f.Field("RawRow", &T::RawRow);
    f.Field("Words", &T::Words);
    f.Field("GainWords", &T::GainWords);
    f.Field("BonusWords", &T::BonusWords);
    f.Field("RawMTX", &T::RawMTX);
    f.Field("LastRawMTX", &T::LastRawMTX);
    f.Field("ContentRc", &T::ContentRc);
    f.Field("ParrotWord", &T::ParrotWord);
    f.Field("Remainder", &T::Remainder);
    f.Field("TipMap", &T::TipMap);
    f.Field("PaypalWord", &T::PaypalWord);
  }
  bool operator==(const LevelEntity&) const = default;
};

}  // namespace tessary
