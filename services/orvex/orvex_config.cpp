/*
 * Turns the settings file into an OrvexConfig, or into none when it cannot be used.
 * LoadOrvexConfig refuses addresses, reads a file of bounded size and hands the text to
 * ParseOrvexConfig, which requires a JSON object and fills the entries through ReadEntry.
 */
#include "services/orvex/orvex_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace tessary {
namespace {

constexpr std::string_view kLog = "Orvex";

// Leaves out untouched when the key is missing, null or of the wrong type, so the default in
// OrvexConfig stands; get throws before the assignment happens. A number with a fraction still
// converts: 320.7 reads as 320.
template <class T>
void ReadEntry(const nlohmann::json& object, const char* key, T& out, std::string_view where) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::LogWarning(
        std::string("\"") + key + "\" in " + std::string(where) + " has the wrong type; taken as absent",
        kLog);
  }
}

}  // namespace

std::optional<OrvexConfig> ParseOrvexConfig(std::string_view text, std::string_view where) {
  if (text.empty()) {
    engine::Log("Orvex fail to read config file", kLog);
    return std::nullopt;
  }
  // With exceptions off, broken text gives a discarded value, which is not an object and so leaves
  // the same way as an array.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) {
    engine::LogWarning(std::string(where) + " is not a JSON object", kLog);
    engine::Log("Orvex fail to read config file", kLog);
    return std::nullopt;
  }
  OrvexConfig config;
  ReadEntry(root, "gameName", config.gameName, where);
  ReadEntry(root, "debug", config.debug, where);
  ReadEntry(root, "bannerWidth", config.bannerWidth, where);
  ReadEntry(root, "bannerHeight", config.bannerHeight, where);
  engine::Log("Orvex load config success from file " + std::string(where), kLog);
  return config;
}

std::optional<OrvexConfig> LoadOrvexConfig(const std::filesystem::path& file) {
  const std::string where = file.string();
  std::optional<OrvexConfig> config;
  if (where.find("://") != std::string::npos) {
    engine::LogWarning("the configuration is read from a local file only, not from " + where, kLog);
  } else {
    // A small settings file: anything larger is not one.
    const engine::RegularFileRead read = engine::ReadRegularFile(file, 64 * 1024);
    if (!read.bytes) engine::LogWarning(where + ": " + read.error, kLog);
    // A failed read goes on as empty text, so a missing file and an empty one end in the same
    // refusal.
    config = ParseOrvexConfig(read.bytes.value_or(std::string()), where);
  }
  engine::Log("config load finish and callback", kLog);
  return config;
}

}  // namespace tessary
