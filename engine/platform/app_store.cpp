#include "engine/platform/app_store.h"

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::string_view kContext = "Platform";
}

void AppStore::AddProduct(std::string productId, std::string priceText) {
  _catalogue[std::move(productId)] = std::move(priceText);
}

std::optional<std::string> AppStore::Price(std::string_view productId) const {
  auto it = _catalogue.find(productId);
  if (it == _catalogue.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> AppStore::Currency(std::string_view productId) const {
  if (!Knows(productId)) return std::nullopt;
  return "USD";
}

void AppStore::Purchase(std::string_view productId) {
  const std::string id(productId);
  if (_open) {
    LogWarning("purchase of " + id + " refused: " + *_open + " is still open", kContext);
    _events.Push({id, PurchaseOutcome::Failed, ""});
    return;
  }
  if (!Knows(id)) {
    LogWarning("purchase of an unknown product " + id, kContext);
    _events.Push({id, PurchaseOutcome::Failed, ""});
    return;
  }
  _open = id;
  Begin(id);
}

void AppStore::Finish(PurchaseOutcome outcome, std::optional<std::string> productId) {
  if (!_open) return;
  PurchaseResult result{productId ? *productId : *_open, outcome, ""};
  if (outcome == PurchaseOutcome::Bought) result.transactionId = "local-" + std::to_string(++_transactions);
  _open.reset();
  _events.Push(std::move(result));
}

void AppStore::Poll(float seconds) {
  Step(seconds);
  _events.Deliver();
}

}  // namespace engine
