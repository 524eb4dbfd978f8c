#pragma once
// Test and bench support of the gift, offer and definition services: one game scene's worth
// of bindings (signal catalogue, stored documents and the profile over in-memory databases,
// the shop and gift tables) plus whatever the test binds, and stand-ins of the services above.
// No test framework here, so the benchmarks use it too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/entity_installer.h"
#include "data/gift_config.h"
#include "data/global_data_controller.h"
#include "data/global_entity.h"
#include "data/level_data_services.h"
#include "data/shop_config.h"
#include "data/signal_installer.h"
#include "data/theme_config.h"
#include "engine/di/container.h"
#include "engine/store/database.h"
#include "services/limit_gift_ports.h"

namespace tessary::testing_gifts {

// 2024-03-10 12:00:00 UTC.
inline constexpr int64_t kLaunch = 1710072000;

struct FakeCashReward : ICashRewardState {
  bool open = false;
  bool HasQo() const override { return open; }
};

// Answers each request with the next scripted reply ("" once they run out), keeping the messages.
struct ScriptedOffers : ILimitGiftSource {
  std::vector<std::string> replies;
  std::vector<nlohmann::ordered_json> messages;
  std::string GetGiftInfo(const nlohmann::ordered_json& message) override {
    messages.push_back(message);
    if (replies.empty()) return "";
    std::string reply = replies.front();
    replies.erase(replies.begin());
    return reply;
  }
};

struct FakePurchase : IShopPurchase {
  std::vector<int32_t> bought;
  void Purchase(const ShopConfigData& item) override { bought.push_back(item.id); }
};

// The in-memory save and word databases; they outlive the scenes made over them.
struct Databases {
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();

  // The profile document with the given progress, stored before a scene reads it.
  void StoreProfile(int32_t currentLevel, int32_t unlockMaxLevel, int64_t coin = 0) {
    GlobalEntity profile = GlobalEntity::CreateDefault();
    profile.CurrentLevel = currentLevel;
    profile.UnlockMaxLevel = unlockMaxLevel;
    profile.Coin = coin;
    save->GetCollection<GlobalEntity>().Upsert(profile);
  }
};

// One game scene: the bindings below (with the two tables given), then `bind`'s, then Start. Disposed when destroyed.
class GiftScene {
 public:
  GiftScene(Databases& dbs, const std::function<void(engine::Container&)>& bind, ShopConfig shopTable = {},
            GiftConfig giftTable = {})
      : databases{dbs.save.get(), dbs.words.get()}, shop(std::move(shopTable)), gifts(std::move(giftTable)) {
    container.Install<SignalInstaller>();
    container.BindInstance(databases);
    container.Install<EntityInstaller>();
    container.BindInstance(themes);
    container.BindInstance(shop);
    container.BindInstance(gifts);
    if (bind) bind(container);
    container.Start();
    profile = container.Resolve<GlobalDataController>();
  }
  ~GiftScene() { container.Dispose(); }
  GiftScene(const GiftScene&) = delete;
  GiftScene& operator=(const GiftScene&) = delete;

  DocumentDatabases databases;
  ThemeConfig themes;
  ShopConfig shop;
  GiftConfig gifts;
  engine::Container container;
  GlobalDataController* profile = nullptr;
};

}  // namespace tessary::testing_gifts
