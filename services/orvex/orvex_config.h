#pragma once
// The SDK's configuration: "OrvexConfig.json" in the shipped read-only content folder. It
// names the game and the debug switch; it holds no key or id (the ad and attribution
// stand-ins need none), and it is read as a local file only.
//
//   {"gameName": "Tessary", "debug": false}
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessary {

inline constexpr std::string_view kOrvexConfigFileName = "OrvexConfig.json";

struct OrvexConfig {
  std::string gameName;  // the device information's gameName and the cash-reward game id
  bool debug = false;    // the SDK's debug log lines
  int bannerWidth = -1;  // -1: absent
  int bannerHeight = -1;
};

// The configuration in `file`, or none (logged) when the file is missing, empty, an address
// instead of a path, or not a JSON object. Entries of the wrong type read as absent (logged).
std::optional<OrvexConfig> LoadOrvexConfig(const std::filesystem::path& file);

// The configuration from the file's text; `where` names it in log lines.
std::optional<OrvexConfig> ParseOrvexConfig(std::string_view text, std::string_view where);

}  // namespace tessary
