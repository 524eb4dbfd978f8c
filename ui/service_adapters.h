#pragma once
// The ports that the board and the widgets ask of the UI or of the services, answered by
// small adapters over the classes that do the work. Each adapter finds its class once, in
// Inject; when that class is not in the container it gives the port's safe answer.
// GameUIInstaller binds them all.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "board/board_services.h"
#include "services/definition_callback.h"
#include "ui/ingame/word_lookup.h"
#include "ui/widgets/widget_ports.h"

namespace engine {
class Camera;
class Container;
}  // namespace engine

namespace tessary {

class BackgroundController;
class PaypalAnimation;
class RewardAnimation;
class DictionaryController;
class GlobalUIController;
class LimitGiftController;
class PurchaseController;
class QoController;
class ToolController;
class UIController;

// HasUI from the screen router.
class ScreenStateAdapter final : public IScreenState {
 public:
  void Inject(engine::Container& container);
  bool HasUI(std::string_view name) const override;

 private:
  const UIController* _ui = nullptr;
};

// SetTouch on the top bar once it was made; before that, nothing.
class TopBarTouchAdapter final : public ITopBarTouch {
 public:
  void Inject(engine::Container& container);
  void SetTouch(bool istouch) override;

 private:
  GlobalUIController* _global = nullptr;
};

// The store's prices and purchases.
class ShopStoreAdapter final : public IShopStore {
 public:
  void Inject(engine::Container& container);
  std::string GetPriceString(const ShopConfigData& row) override;
  void Purchase(const ShopConfigData& row) override;

 private:
  PurchaseController* _purchase = nullptr;
};

// The limited offers' shop rows and the offer on show.
class LimitOfferAdapter final : public ILimitOfferSource {
 public:
  void Inject(engine::Container& container);
  std::shared_ptr<ShopConfigData> GetShopConfigData(const std::string& purchaseId) override;
  std::shared_ptr<LimitGiftEntity> LastGift() override;

 private:
  LimitGiftController* _limitGift = nullptr;
};

// The cash-reward module.
class CashBridgeAdapter final : public ICashBridge {
 public:
  void Inject(engine::Container& container);
  bool HasQo() const override;
  std::string CashStr(bool withDollar) const override;
  void ShowTixian() override;

 private:
  QoController* _qo = nullptr;
};

// The store page.
class StoreRatingAdapter final : public IStoreRating {
 public:
  void Inject(engine::Container& container);
  void OpenAppStoreForRate() override;

 private:
  ToolController* _tool = nullptr;
};

// The board's bottom strip.
class BottomStripAdapter final : public IBottomStrip {
 public:
  void Inject(engine::Container& container);
  void HideBottom(bool hide) override;

 private:
  BackgroundController* _background = nullptr;
};

// Coin and cash flights on the board's flight services, the points taken from the UI root's
// space to the UI camera's world. Without a service, the camera, or for an amount outside
// the flights' range, one landing with the whole amount at once.
class CoinFlightAdapter final : public ICoinFlight {
 public:
  void Inject(engine::Container& container);
  void PlayCoinAnim(engine::Vec3 from, engine::Vec3 to, int64_t amount, float radius, int style,
                    std::function<void(int64_t share)> onLanding, std::function<void()> onFinish) override;
  void PlayPaypalAnim(engine::Vec3 from, engine::Vec3 to, int count, float radius, int style,
                      std::function<void()> onLanding) override;

  // A step callback that hands each share to onLanding and runs onFinish after the
  // count-th.
  static std::function<void(int32_t)> CountLandings(int32_t count, std::function<void(int64_t)> onLanding,
                                                    std::function<void()> onFinish);

 private:
  engine::Vec3 World(engine::Vec3 root) const;

  RewardAnimation* _coins = nullptr;
  PaypalAnimation* _cash = nullptr;
  const engine::Camera* _camera = nullptr;
};

// Word definitions. The dictionary answers every listener at each reply, so each lookup
// keeps its word and its answer and takes the first reply after it started, once. Without
// the dictionary every lookup answers (false, "NetworkError") at once.
class WordLookupAdapter final : public IWordLookup {
 public:
  void Inject(engine::Container& container);
  void Translate(const std::string& word, Answer answer) override;
  size_t Pending() const { return _pending.size(); }

 private:
  struct Lookup {
    std::string word;
    Answer answer;
    DefinitionListener listener;
  };
  void Finish(uint64_t id, bool success, const std::string& content);

  DictionaryController* _dictionary = nullptr;
  uint64_t _nextId = 0;
  std::map<uint64_t, Lookup> _pending;
};

// Binds every adapter above to its port.
void BindServiceAdapters(engine::Container& container);

}  // namespace tessary
