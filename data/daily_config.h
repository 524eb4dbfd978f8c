#pragma once
// The weekday table of the daily calendar (resource "DailyConfig"): seven rows indexed by the
// day of the week, 0 Sunday to 6 Saturday; a row's type is the GameType of that weekday's
// puzzle (2 Photo, 3 Clues, 4 Daily).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct DailyConfigData {
  int32_t id = 0;
  std::string name;
  int32_t type = 0;

  int32_t Id() const { return id; }
  const std::string& Name() const { return name; }
  int32_t Type() const { return type; }

  static void Describe(engine::store::Fields<DailyConfigData>& f) {
    f.Field("id", &DailyConfigData::id);
    f.Field("name", &DailyConfigData::name);
    f.Field("type", &DailyConfigData::type);
  }
  bool operator==(const DailyConfigData&) const = default;
};

struct DailyConfig {
  static constexpr const char* kResourceName = "DailyConfig";
  static constexpr int kWeekdays = 7;

  std::string SheetName;
  std::string WorksheetName;
  std::vector<DailyConfigData> dataArray;  // by day of the week, Sunday first

  static void Describe(engine::store::Fields<DailyConfig>& f) {
    f.Field("SheetName", &DailyConfig::SheetName);
    f.Field("WorksheetName", &DailyConfig::WorksheetName);
    f.Field("dataArray", &DailyConfig::dataArray);
  }
};

}  // namespace tessary
