#pragma once
// The localisation stub: text ids pass through unchanged.
#include <optional>
#include <string>

#include "engine/di/lifecycle.h"

namespace tessary {

class LanSystem : public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override {}
  void Dispose() override {}
  std::string GetLan(const std::string& lanId) const { return lanId; }
  std::optional<std::string> GetLan(const std::optional<std::string>& lanId) const { return lanId; }
};

}  // namespace tessary
