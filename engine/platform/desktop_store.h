#pragma once
// Desktop store: a purchase opens a confirmation card that names the product and its price
// and says nothing is charged; Buy reports it bought, Cancel cancelled. Prices are the
// catalogue's texts in "USD".
#include <memory>

#include "engine/platform/app_store.h"

namespace engine {

class GComponent;
class GRoot;

class DesktopStore : public AppStore {
 public:
  explicit DesktopStore(GRoot& root) : _root(root) {}
  ~DesktopStore() override;
  bool CardOpen() const { return _card != nullptr; }

 protected:
  void Begin(const std::string& productId) override;
  void Step(float) override {}

 private:
  void Answer(PurchaseOutcome outcome);

  GRoot& _root;
  std::shared_ptr<GComponent> _card;
};

// Test form: every purchase ends with the set outcome after the set delay (slow), and
// may report another product than the one asked for.
struct ScriptedStoreSettings {
  PurchaseOutcome outcome = PurchaseOutcome::Bought;
  float delaySeconds = 0;
  std::string reportProduct = {};  // not empty: the result names this product instead
  bool noPrices = false;           // the store knows no price or currency
};

class ScriptedStore : public AppStore {
 public:
  explicit ScriptedStore(ScriptedStoreSettings settings = {}) : _settings(std::move(settings)) {}
  ScriptedStoreSettings& Settings() { return _settings; }
  std::optional<std::string> Price(std::string_view productId) const override;
  std::optional<std::string> Currency(std::string_view productId) const override;

 protected:
  void Begin(const std::string& productId) override;
  void Step(float seconds) override;

 private:
  ScriptedStoreSettings _settings;
  float _left = -1;
};

}  // namespace engine
