#pragma once
// The settings of one rewarded-ad placement; also the JSON shape of one placement in a
// settings reply (keys are the field names; missing keys keep the defaults).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace tessary {

struct CloudData {
  int32_t open = 0;  // 1: the offer is enabled
  std::string type;
  std::string current;  // reward kind: "coinsFree", "coinsReward", "shuffle", "get_start", "lightning"
  int32_t amount = 0;   // coins, or props for a prop kind
  int32_t coin = 0;
  int32_t clickReward = 0;  // 1: earned by clicking the video; 0: by finishing it
  int32_t clickRewardCoin = 0;
  std::string desc;
  int32_t cdSeconds = 0;        // cool-down, seconds
  int32_t exchangeSeconds = 0;  // ad-free time after the exchange video, seconds

  bool operator==(const CloudData&) const = default;
};

// Throws nlohmann::json::exception on a value of the wrong JSON type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CloudData, open, type, current, amount, coin, clickReward,
                                                clickRewardCoin, desc, cdSeconds, exchangeSeconds)

}  // namespace tessary
