#pragma once
// The daily gift table (resource "GiftConfig"): the rewards the gift box draws from by weight.
// Row 0 is the first gift a player ever gets.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct GiftConfigData {
  int32_t id = 0;
  int32_t type = 0;  // 1 shuffle, 2 hint, 3 spyglass, 4 parrot, 5 cash-reward item, 100 coins
  int32_t count = 0;   // amount
  int32_t weight = 0;  // weight of the random draw

  int32_t Id() const { return id; }
  int32_t Type() const { return type; }
  int32_t Count() const { return count; }
  int32_t Weight() const { return weight; }

  static void Describe(engine::store::Fields<GiftConfigData>& f) {
    f.Field("id", &GiftConfigData::id);
    f.Field("type", &GiftConfigData::type);
    f.Field("count", &GiftConfigData::count);
    f.Field("weight", &GiftConfigData::weight);
  }
  bool operator==(const GiftConfigData&) const = default;
};

struct GiftConfig {
  static constexpr const char* kResourceName = "GiftConfig";

  std::string SheetName;
  std::string WorksheetName;
  std::vector<GiftConfigData> dataArray;  // table order

  static void Describe(engine::store::Fields<GiftConfig>& f) {
    f.Field("SheetName", &GiftConfig::SheetName);
    f.Field("WorksheetName", &GiftConfig::WorksheetName);
    f.Field("dataArray", &GiftConfig::dataArray);
  }
};

}  // namespace tessary
