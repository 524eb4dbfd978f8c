/*
 * Turns the services file into a RemoteSettings whose four features are each on or off.
 * LoadRemoteSettings screens the path and size and reads the text; ParseRemoteSettings parses it
 * and hands each known section to a Section, which validates the values and remembers whether one
 * was bad. A file that cannot be used yields default settings, while a bad section turns off its
 * own feature and leaves the others alone.
 */
#include "framework/remote_settings.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/net/url_policy.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kContext = "RemoteSettings";
// 262144 bytes; a file of exactly this size is still accepted.
constexpr size_t kMaxSettingsBytes = 256 * 1024;

// Keys are quoted as they stand, shortened, and only when they are plain text.
std::string QuoteKey(std::string_view key) {
  std::string shown;
  // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks.
  for (char c : key.substr(0, 40)) shown += (c >= ' ' && c < 0x7F) ? c : '?';
  return shown + (key.size() > 40 ? "..." : "");
}

// Reads one section, logging each problem with the file's name and the dotted key. A problem
// with a value turns the section's feature off.
class Section {
 public:
  Section(const json& root, std::string_view name, std::string_view feature, std::string fileName)
      : _name(name), _feature(feature), _file(std::move(fileName)) {
    auto it = root.find(std::string(name));
    if (it == root.end()) return;
    _present = true;
    if (!it->is_object()) {
      // Leaves _object null, so later lookups in this section stay silent and this remains its one
      // logged problem.
      Problem(_name, "must be an object");
      return;
    }
    // Points into root, so the parsed document must outlive the Section and stay unmodified.
    _object = &*it;
  }

  bool Present() const { return _present; }
  // Final only after every value of the section has been read, since each reader can still report
  // a problem.
  bool Ok() const { return _present && _object && !_bad; }

  // Logs every key that is not one of `known`.
  void CheckUnknown(std::initializer_list<std::string_view> known) {
    if (!_object) return;
    for (const auto& [key, value] : _object->items()) {
      bool found = false;
      for (std::string_view k : known) found = found || key == k;
      if (!found) {
        // Does not go through Problem, so an unknown key leaves the feature on.
        engine::LogWarning(_file + ": unknown key \"" + _name + "." + QuoteKey(key) + "\" (ignored)",
                           kContext);
      }
    }
  }

  std::string RequiredText(std::string_view key, std::string_view what) {
    const json* value = Find(key);
    if (!value) {
      // Without an object, either the constructor has already logged the section or the section is
      // absent, so nothing more is said.
      if (_object) Problem(Key(key), "is missing");
      return {};
    }
    // An empty text is refused like a wrong type, which lets callers take an empty result to mean
    // failure.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
      Problem(Key(key), std::string("must be ") + std::string(what));
      return {};
    }
    return value->get<std::string>();
  }

  std::string Url(std::string_view key) {
    std::string url = RequiredText(key, "a URL text");
    if (url.empty()) return {};
    if (std::string problem = engine::UrlProblem(url); !problem.empty()) {
      Problem(Key(key) + ":", problem);
      return {};
    }
    return url;
  }

  // The secret in the file the key names. Read only when the rest of the section is sound,
  // so a broken section costs no file access and one secret problem is one line.
  Secret SecretFrom(std::string_view key, const fs::path& base) {
    std::string path = RequiredText(key, "the path of a file");
    // Ok() covers problems logged by earlier calls, so the URL has to be read before the secret
    // for a bad URL to skip the file.
    if (path.empty() || !Ok()) return {};
    // A relative path counts from the settings file's folder: with /cfg/services.json, keys/a.txt
    // means /cfg/keys/a.txt.
    const fs::path file = fs::path(path).is_absolute() ? fs::path(path) : base / path;
    std::string problem;
    std::optional<Secret> secret = ReadSecretFile(file, &problem);
    if (!secret) {
      Problem(Key(key), "names the secret file " + file.string() + ", which " + problem);
      return {};
    }
    return std::move(*secret);
  }

  // The feature is off; says so once, with the first problem.
  void Problem(const std::string& key, std::string_view what) {
    // With both cashReward keys missing, the serverUrl line ends in "; the cash-reward server is
    // off" and the secretFile line does not.
    const bool first = !_bad;
    _bad = true;
    engine::LogWarning(_file + ": " + key + " " + std::string(what) +
                           (first ? "; " + std::string(_feature) + " is off" : ""),
                       kContext);
  }

 private:
  const json* Find(std::string_view key) const {
    if (!_object) return nullptr;
    auto it = _object->find(std::string(key));
    return it == _object->end() ? nullptr : &*it;
  }
  std::string Key(std::string_view key) const { return _name + "." + std::string(key); }

  std::string _name;
  // A view, not a copy: the text passed as feature has to outlive the Section, as the string
  // literals used below do.
  std::string_view _feature;
  std::string _file;
  const json* _object = nullptr;
  bool _present = false;
  bool _bad = false;
};

std::string OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

RemoteSettings ParseRemoteSettings(std::string_view text, const fs::path& file) {
  RemoteSettings settings;
  const std::string name = file.filename().string();
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // The parser's own message quotes the text it read; only the position is given.
    engine::LogError(name + " is not valid JSON (at byte " + std::to_string(e.byte) +
                         "): every remote feature is off; the game plays offline",
                     kContext);
    return settings;
  }
  if (!root.is_object()) {
    engine::LogError(name + " must hold one JSON object: every remote feature is off; the game plays offline",
                     kContext);
    return settings;
  }
  // Set only once the text has proved to be a JSON object; the early returns above leave it at its
  // default.
  settings.source = file;
  const fs::path base = file.parent_path();
  for (const auto& [key, value] : root.items()) {
    // These names have to match the ones given to the Section objects below, or a section in use
    // is reported as ignored.
    if (key != "analytics" && key != "definitions" && key != "store" && key != "cashReward") {
      engine::LogWarning(name + ": unknown key \"" + QuoteKey(key) + "\" (ignored)", kContext);
    }
  }

  Section analytics(root, "analytics", "analytics upload", name);
  analytics.CheckUnknown({"uploadUrl"});
  // An absent section is not an error: its feature stays off with no warning.
  if (analytics.Present()) {
    settings.analytics.uploadUrl = analytics.Url("uploadUrl");
    settings.analytics.enabled = analytics.Ok();
  }

  Section definitions(root, "definitions", "the definition service", name);
  definitions.CheckUnknown({"url", "tokenFile"});
  if (definitions.Present()) {
    settings.definitions.url = definitions.Url("url");
    settings.definitions.token = definitions.SecretFrom("tokenFile", base);
    settings.definitions.enabled = definitions.Ok();
  }

  Section store(root, "store", "the store page", name);
  store.CheckUnknown({"pageUrl"});
  if (store.Present()) {
    settings.store.pageUrl = store.Url("pageUrl");
    settings.store.enabled = store.Ok();
  }

  Section cash(root, "cashReward", "the cash-reward server", name);
  cash.CheckUnknown({"serverUrl", "secretFile"});
  if (cash.Present()) {
    settings.cashReward.serverUrl = cash.Url("serverUrl");
    settings.cashReward.secret = cash.SecretFrom("secretFile", base);
    settings.cashReward.enabled = cash.Ok();
  }

  // Whatever was turned off, nothing of it is kept.
  if (!settings.analytics.enabled) settings.analytics = {};
  // A good url with an unreadable tokenFile has filled url by now; the reset drops it so no
  // half-set section is left.
  if (!settings.definitions.enabled) settings.definitions = {};
  if (!settings.store.enabled) settings.store = {};
  if (!settings.cashReward.enabled) settings.cashReward = {};

  engine::Log(name + ": analytics " + OnOff(settings.analytics.enabled) + ", definitions " +
                  OnOff(settings.definitions.enabled) + ", store page " + OnOff(settings.store.enabled) +
                  ", cash reward " + OnOff(settings.cashReward.enabled),
              kContext);
  return settings;
}

// The named flag decides whether a missing file deserves a warning; without it, absence is logged
// as an ordinary state.
RemoteSettings LoadRemoteSettings(const fs::path& file, bool named) {
  std::error_code ec;
  const std::string offline = "every remote feature is off; the game plays offline";
  if (!fs::exists(file, ec)) {
    if (named) {
      engine::LogWarning("the services file " + file.string() + " does not exist: " + offline, kContext);
    } else {
      engine::Log("no " + file.filename().string() + " in " + file.parent_path().string() + ": " + offline,
                  kContext);
    }
    return {};
  }
  if (fs::is_directory(file, ec)) {
    engine::LogWarning("the services file " + file.string() + " is a folder: " + offline, kContext);
    return {};
  }
  const auto size = fs::file_size(file, ec);
  // On failure file_size returns the largest value, which would pass for an oversized file;
  // checking ec leaves the outcome to ReadFile below.
  if (!ec && size > kMaxSettingsBytes) {
    engine::LogWarning("the services file " + file.string() + " is larger than " +
                           std::to_string(kMaxSettingsBytes) + " bytes: " + offline,
                       kContext);
    return {};
  }
  std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::LogWarning("the services file " + file.string() + " cannot be read: " + offline, kContext);
    return {};
  }
  return ParseRemoteSettings(*text, file);
}

}  // namespace tessary
