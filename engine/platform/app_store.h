#pragma once
// The app store: the localised price and currency of a product (either may be unknown),
// and purchases. Purchase answers exactly one PurchaseResult from a later Poll: bought,
// cancelled or failed. A purchase asked for while another is open fails.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform_events.h"

namespace engine {

enum class PurchaseOutcome { Bought, Cancelled, Failed };

struct PurchaseResult {
  std::string productId;  // the product the store reports (normally the one asked for)
  PurchaseOutcome outcome = PurchaseOutcome::Failed;
  std::string transactionId;  // bought only
};

class AppStore {
 public:
  using Listener = PlatformEventQueue<PurchaseResult>::Listener;
  virtual ~AppStore() = default;

  // The store's catalogue on this platform: product id -> price text the row falls back on.
  void AddProduct(std::string productId, std::string priceText);
  // Localised price text of a product; none when the store does not know it.
  virtual std::optional<std::string> Price(std::string_view productId) const;
  // Currency code of a product's price; none when the store does not know it.
  virtual std::optional<std::string> Currency(std::string_view productId) const;

  void Purchase(std::string_view productId);
  bool PurchaseOpen() const { return _open.has_value(); }

  void SetListener(Listener listener) { _events.SetListener(std::move(listener)); }
  void Poll(float seconds);

 protected:
  bool Knows(std::string_view productId) const { return _catalogue.find(productId) != _catalogue.end(); }
  // A known product's purchase begins (no other is open); Finish ends it later.
  virtual void Begin(const std::string& productId) = 0;
  virtual void Step(float seconds) = 0;
  // Ends the open purchase with an outcome (the store may name another product).
  void Finish(PurchaseOutcome outcome, std::optional<std::string> productId = std::nullopt);

 private:
  std::map<std::string, std::string, std::less<>> _catalogue;
  std::optional<std::string> _open;
  PlatformEventQueue<PurchaseResult> _events;
  int _transactions = 0;
};

}  // namespace engine
