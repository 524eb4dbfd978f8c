#pragma once
// What the limited-time offers ask of others, as small interfaces bound in the game scene.
#include <string>

#include <nlohmann/json.hpp>

namespace tessary {

struct ShopConfigData;

// Where offers come from: one JSON GiftInfo object per request message, or "" for no offer.
// Not bound: the level-content service's GetGiftInfo, which never offers.
class ILimitGiftSource {
 public:
  virtual ~ILimitGiftSource() = default;
  virtual std::string GetGiftInfo(const nlohmann::ordered_json& message) = 0;
};

// The shop's purchase of an item; a bought item arrives later as PurchaseSignal.
// Not bound: nothing is bought (logged).
class IShopPurchase {
 public:
  virtual ~IShopPurchase() = default;
  virtual void Purchase(const ShopConfigData& item) = 0;
};

}  // namespace tessary
