#pragma once
// One limited-time offer, keyed by the offer's id (a shop row id); any number of documents.
// Also the data record of the "LimitGiftPanel" screen. Times are UTC Unix seconds.
#include <cstdint>
#include <map>
#include <string>

#include "engine/store/fields.h"
#include "framework/ui_types.h"

namespace tessary {

struct LimitGiftEntity : IUIData {
  static constexpr const char* kCollection = "LimitGiftEntity";

  int32_t Id = 0;
  std::string PurchaseID;  // store product id
  std::string Badge;
  std::string Badge2;
  std::string Name;
  int64_t ExpireTime = 0;  // end of the offer; the purchase time once bought
  int64_t NextShowTime = 0;
  int64_t ShowInterval = 0;  // seconds between two showings
  int32_t Gold = 0;
  int32_t Prop1 = 0;  // shuffle
  int32_t Prop2 = 0;  // hint
  int32_t Prop3 = 0;  // spyglass
  bool BuyStatus = false;
  int32_t Cost = 0;  // US cents
  int32_t MinLevel = 0;
  int64_t RequestTime = 0;
  std::map<std::string, int64_t> PuchasingRecord;  // "1" -> purchase time

  static void Describe(engine::store::Fields<LimitGiftEntity>& f) {
    using T = LimitGiftEntity;
    f.Field("PurchaseID", &T::PurchaseID);
    f.Field("Badge", &T::Badge);
    f.Field("Badge2", &T::Badge2);
    f.Field("Name", &T::Name);
    f.Field("ExpireTime", &T::ExpireTime);
    f.Field("NextShowTime", &T::NextShowTime);
    f.Field("ShowInterval", &T::ShowInterval);
    f.Field("Gold", &T::Gold);
    f.Field("Prop1", &T::Prop1);
    f.Field("Prop2", &T::Prop2);
    f.Field("Prop3", &T::Prop3);
    f.Field("BuyStatus", &T::BuyStatus);
    f.Field("Cost", &T::Cost);
    f.Field("MinLevel", &T::MinLevel);
    f.Field("RequestTime", &T::RequestTime);
    f.Field("PuchasingRecord", &T::PuchasingRecord);
  }
};

}  // namespace tessary
