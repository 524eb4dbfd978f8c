#pragma once
// Install attribution: where this install came from, reported at most once a run. Start
// asks for it; the answer comes from a later Poll. A second Start, or a later answer after
// the first, reports nothing.
#include <optional>
#include <string>

#include "engine/platform/platform_events.h"

namespace engine {

struct AttributionInfo {
  std::string network;  // "Organic" for an organic install, else the media source
  std::string campaign;
  std::string adgroup;
  std::string createive;
};

class Attribution {
 public:
  using Listener = PlatformEventQueue<AttributionInfo>::Listener;
  virtual ~Attribution() = default;

  void Start();
  void SetListener(Listener listener) { _events.SetListener(std::move(listener)); }
  void Poll(float seconds);
  bool Reported() const { return _reported; }

 protected:
  // The answer once the seconds since Start have passed, or none (not yet, or never).
  virtual std::optional<AttributionInfo> Answer(float secondsSinceStart) = 0;

 private:
  PlatformEventQueue<AttributionInfo> _events;
  bool _started = false;
  bool _reported = false;
  float _elapsed = 0;
};

// The desktop has no install source: an organic install, on the first Poll after Start.
class DesktopAttribution : public Attribution {
 protected:
  std::optional<AttributionInfo> Answer(float) override;
};

// Test form: organic, non-organic, never, or late.
struct ScriptedAttributionSettings {
  enum class Result { Organic, NonOrganic, Never };
  Result result = Result::Organic;
  AttributionInfo nonOrganic{"media_source", "campaign", "site_id", ""};
  float delaySeconds = 0;  // late: the answer waits this long after Start
};

class ScriptedAttribution : public Attribution {
 public:
  explicit ScriptedAttribution(ScriptedAttributionSettings settings = {}) : _settings(std::move(settings)) {}

 protected:
  std::optional<AttributionInfo> Answer(float secondsSinceStart) override;

 private:
  ScriptedAttributionSettings _settings;
};

}  // namespace engine
