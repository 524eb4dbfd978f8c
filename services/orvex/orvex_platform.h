#pragma once
// What the SDK asks of the platform stand-ins (ports bound run-wide, in the start-up
// context, by whoever adapts the platform). Each is taken once, in Orvex::Inject; an unbound
// one gives the safe answer written beside it and one log line.
#include <functional>
#include <string>

#include "services/orvex/orvex_types.h"

namespace tessary {

// The device. Unbound: a fresh random install id for the run, no model, a network always.
class IOrvexDevice {
 public:
  virtual ~IOrvexDevice() = default;
  // The random install id kept in the player's preferences: the only id the SDK sends.
  virtual std::string InstallId() = 0;
  virtual std::string Model() = 0;
  virtual std::string SystemVersion() = 0;
  virtual bool HasNetwork() = 0;
};

// The install attribution, asked once a run. Unbound: never delivered.
class IOrvexAttribution {
 public:
  virtual ~IOrvexAttribution() = default;
  // The provider's name, for the "game_start" version text.
  virtual std::string ProviderName() = 0;
  // Starts the request; onResult runs at most once, on the main thread, until Stop.
  virtual void Start(std::function<void(const AttributionInfo&)> onResult) = 0;
  virtual void Stop() = 0;
};

}  // namespace tessary
