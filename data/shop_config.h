#pragma once
// The shop table (resource "ShopConfig"): one row per item sold. Limited-time offers
// overwrite name, gold, prop1 to prop3, discount and defaultprice of their rows while the game
// runs; nothing is written back to the resource.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct ShopConfigData {
  int32_t id = 0;  // item id; the limited-offer kinds are item ids
  std::string name;
  std::string commonet;       // not read by the game
  int32_t limitduration = 0;  // not read by the game
  int32_t gold = 0;           // coins granted
  int32_t prop1 = 0;          // shuffle
  int32_t prop2 = 0;          // hint
  int32_t prop3 = 0;          // spyglass
  int32_t prop4 = 0;          // parrot
  int32_t removeads = 0;      // 1: buying it removes ads
  std::string discount;       // badge text, "None" for no badge
  std::string defaultprice;   // price text when the store reports none
  int32_t producttype = 0;    // product kind for the store
  std::string androidid;
  std::string iosid;
  int32_t shoptype = 0;  // 1 limited gift pack, 2 ad removal, 3 gift pack, 4 coin item

  int32_t Id() const { return id; }
  const std::string& Name() const { return name; }
  const std::string& Commonet() const { return commonet; }
  int32_t Limitduration() const { return limitduration; }
  int32_t Gold() const { return gold; }
  int32_t Prop1() const { return prop1; }
  int32_t Prop2() const { return prop2; }
  int32_t Prop3() const { return prop3; }
  int32_t Prop4() const { return prop4; }
  int32_t Removeads() const { return removeads; }
  const std::string& Discount() const { return discount; }
  const std::string& Defaultprice() const { return defaultprice; }
  int32_t Producttype() const { return producttype; }
  const std::string& Androidid() const { return androidid; }
  const std::string& Iosid() const { return iosid; }
  int32_t Shoptype() const { return shoptype; }

  static void Describe(engine::store::Fields<ShopConfigData>& f) {
    using T = ShopConfigData;
    f.Field("id", &T::id);
    f.Field("name", &T::name);
    f.Field("commonet", &T::commonet);
    f.Field("limitduration", &T::limitduration);
    f.Field("gold", &T::gold);
    f.Field("prop1", &T::prop1);
    f.Field("prop2", &T::prop2);
    f.Field("prop3", &T::prop3);
    f.Field("prop4", &T::prop4);
    f.Field("removeads", &T::removeads);
    f.Field("discount", &T::discount);
    f.Field("defaultprice", &T::defaultprice);
    f.Field("producttype", &T::producttype);
    f.Field("androidid", &T::androidid);
    f.Field("iosid", &T::iosid);
    f.Field("shoptype", &T::shoptype);
  }
  bool operator==(const ShopConfigData&) const = default;
};

struct ShopConfig {
  static constexpr const char* kResourceName = "ShopConfig";

  std::string SheetName;
  std::string WorksheetName;
  std::vector<ShopConfigData> dataArray;  // table order

  static void Describe(engine::store::Fields<ShopConfig>& f) {
    f.Field("SheetName", &ShopConfig::SheetName);
    f.Field("WorksheetName", &ShopConfig::WorksheetName);
    f.Field("dataArray", &ShopConfig::dataArray);
  }
};

}  // namespace tessary
