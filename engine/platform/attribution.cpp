/*
 * Asks a subclass's Answer, on each Poll after Start, with the seconds added up so far; the first
 * value it gives is queued and the asking ends.
 */
#include "engine/platform/attribution.h"

#include "engine/core/log.h"

namespace engine {

namespace {
AttributionInfo Organic() { return {"Organic", "", "", ""}; }
}  // namespace

void Attribution::Start() {
  if (_started) return;
  _started = true;
  _elapsed = 0;
}

void Attribution::Poll(float seconds) {
  if (_started && !_reported) {
    _elapsed += seconds;
    if (auto info = Answer(_elapsed)) {
      _reported = true;
      // Logged before the push, which moves the strings out of info.
      Log("install attribution: " + info->network, "Platform");
      _events.Push(std::move(*info));
    }
  }
  _events.Deliver();
}

std::optional<AttributionInfo> DesktopAttribution::Answer(float) { return Organic(); }

std::optional<AttributionInfo> ScriptedAttribution::Answer(float secondsSinceStart) {
  using Result = ScriptedAttributionSettings::Result;
  // With a delay of 2, Polls of 1.5 and 0.5 answer on the second.
  if (_settings.result == Result::Never || secondsSinceStart < _settings.delaySeconds) return std::nullopt;
  return _settings.result == Result::Organic ? Organic() : _settings.nonOrganic;
}

}  // namespace engine
