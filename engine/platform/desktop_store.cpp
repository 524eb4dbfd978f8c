/*
 * Ends purchases in two ways: DesktopStore waits for a tap on its card, ScriptedStore for a
 * countdown in Step. Both start in Begin and end in Finish, which closes the open purchase.
 */
#include "engine/platform/desktop_store.h"

#include "engine/gui/gcomponent.h"
#include "engine/platform/platform_card.h"

namespace engine {

DesktopStore::~DesktopStore() {
  if (_card) _card->Dispose();
}

void DesktopStore::Begin(const std::string& productId) {
  PlatformCardSpec spec;
  spec.name = "StoreConfirm";
  spec.title = "Confirm purchase";
  spec.text = productId + "\n" + Price(productId).value_or("") + " " + Currency(productId).value_or("") +
              "\nDesktop store: nothing is charged.";
  spec.buttons.push_back({"Cancel", "Cancel", [this] { Answer(PurchaseOutcome::Cancelled); }});
  spec.buttons.push_back({"Buy", "Buy", [this] { Answer(PurchaseOutcome::Bought); }});
  _card = OpenPlatformCard(_root, spec);
}

void DesktopStore::Answer(PurchaseOutcome outcome) {
  // The first tap clears _card, so a second tap on either button cannot finish the purchase twice.
  if (!_card) return;
  _card->Dispose();
  _card.reset();
  Finish(outcome);
}

std::optional<std::string> ScriptedStore::Price(std::string_view productId) const {
  return _settings.noPrices ? std::nullopt : AppStore::Price(productId);
}

std::optional<std::string> ScriptedStore::Currency(std::string_view productId) const {
  return _settings.noPrices ? std::nullopt : AppStore::Currency(productId);
}

// Even a delay of 0 ends in the next Step, not inside Begin.
void ScriptedStore::Begin(const std::string&) { _left = _settings.delaySeconds; }

void ScriptedStore::Step(float seconds) {
  if (_left < 0) return;
  _left -= seconds;
  // Float steps may leave a tiny rest: 0.3 less three times 0.1 need not be exactly 0.
  if (_left > 1e-6f) return;
  _left = -1;
  // An empty reportProduct passes none, so the product asked for is reported.
  Finish(_settings.outcome, _settings.reportProduct.empty()
                                ? std::nullopt
                                : std::optional<std::string>(_settings.reportProduct));
}

}  // namespace engine
