#pragma once
// Every remote endpoint the game may talk to, from one file: "services.json" in the
// player's data folder, or the file given by --services. The build ships none; with no file
// every remote feature is off and the game plays offline.
//
//   {
//     "analytics":   { "uploadUrl": "https://..." },
//     "definitions": { "url": "https://...", "tokenFile": "definitions.token" },
//     "store":       { "pageUrl": "https://..." },
//     "cashReward":  { "serverUrl": "https://...", "secretFile": "reward.secret" }
//   }
//
// [SECTION] Rules
//  - Each section is one feature, on when the section is present and valid. A bad value (a
//    wrong type, a missing key, a URL that is not https or http to loopback) is logged with
//    its key and turns that feature off; the others still load. Every key of a section is
//    required. An unknown key is logged and
//    ignored. A file that is not a JSON object turns every feature off with one line.
//  - Secrets are never in the file: it names the files that hold them (relative paths are
//    taken from the settings file's folder). A secret file that group or others can read, or
//    that is missing, unreadable or empty, is refused with one line and its feature is off.
//  - No value of the file and no byte of a secret is ever logged: lines name keys, paths and
//    hosts only.
// The app loads the settings once at start and binds them in the start-up context; services
// resolve RemoteSettings there.
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/secret.h"

namespace tessary {

inline constexpr std::string_view kRemoteSettingsFileName = "services.json";

struct AnalyticsSettings {
  bool enabled = false;
  std::string uploadUrl;  // where analytics events are posted
};

struct DefinitionSettings {
  bool enabled = false;
  std::string url;  // the definition lookup service
  Secret token;     // read from "tokenFile"
};

struct StoreSettings {
  bool enabled = false;
  std::string pageUrl;  // the game's store page, opened in the browser
};

struct CashRewardSettings {
  bool enabled = false;
  std::string serverUrl;  // base address of the cash-reward server
  Secret secret;          // the signing secret, read from "secretFile"
};

struct RemoteSettings {
  AnalyticsSettings analytics;
  DefinitionSettings definitions;
  StoreSettings store;
  CashRewardSettings cashReward;
  std::filesystem::path source;  // the file read; empty when there was none

  bool AnyEnabled() const {
    return analytics.enabled || definitions.enabled || store.enabled || cashReward.enabled;
  }
};

// Reads the settings file. `named`: the file was given on the command line, so its absence
// is a warning; the default file's absence is the ordinary offline case (one info line).
RemoteSettings LoadRemoteSettings(const std::filesystem::path& file, bool named = false);

// The settings from the file's text; `file` names it in log lines and anchors relative paths.
RemoteSettings ParseRemoteSettings(std::string_view text, const std::filesystem::path& file);

}  // namespace tessary
