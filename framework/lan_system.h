#pragma once
// The localisation stub: text ids pass through unchanged.
#include <optional>
#include <string>

namespace tessary {

class LanSystem {
 public:
  void Initialize() {}
  void Dispose() {}
  std::string GetLan(const std::string& lanId) const { return lanId; }
  std::optional<std::string> GetLan(const std::optional<std::string>& lanId) const { return lanId; }
};

}  // namespace tessary
