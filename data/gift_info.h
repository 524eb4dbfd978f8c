#pragma once
// One limited-time gift offer as the offer source describes it (also a screen's data
// record). The JSON keys are the field names; missing keys keep the defaults.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui_types.h"

namespace tessary {

struct GiftInfo : IUIData {
  std::string badge;
  std::string badge2;
  int32_t coins = 0;
  int32_t shuffle = 0;    // prop 1
  int32_t get_start = 0;  // prop 3, spyglass
  int32_t lightning = 0;  // prop 2, hint
  int32_t cost = 0;       // price in cents
  std::string description;  // pack title
  int32_t duration = 0;     // seconds the offer lasts
  std::string sku;          // store product id of the shop item that carries the offer
  int32_t cd_seconds = 0;   // seconds between two showings
  int32_t min_level = 0;    // lowest level at which the offer may show
};

// Throws nlohmann::json::exception on a value of the wrong JSON type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftInfo, badge, badge2, coins, shuffle, get_start, lightning,
                                                cost, description, duration, sku, cd_seconds, min_level)

}  // namespace tessary
