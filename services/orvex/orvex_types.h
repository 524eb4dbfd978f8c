#pragma once
// The records the SDK hands to the game: the device information and the install attribution.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessary {

// The device information, made once when the SDK starts. The install id is the only id in
// it: the advertising, vendor, user and Android ids stay "" and no host or user name is read.
struct StaticInfo {
  std::string gameName;
  std::string pn;        // the application's package name
  std::string deviceid;  // the install id
  std::string platform = "android";
  std::string idfa;
  std::string uid;
  std::string sessionId;  // deviceid + "_" + Unix seconds + "_" + a number from 0 to 99
  std::string idfv;
  std::string android_id;
  std::optional<std::string> band;  // never set
  std::string model;
  std::string deviceName;
  std::string systemVersion;
  std::string network;  // "none", "wifi" or "4g", read once
};

// The install attribution. Organic: network "Organic", the others "".
struct AttributionInfo {
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string createive;
};

enum class BannerPos { TOP = 0, BOTTOM = 1 };

// An event's parameters, in order; a pair with an empty key or no value is left out of the
// event.
using OrvexParams = std::vector<std::pair<std::string, std::optional<std::string>>>;

// sessionId: "<deviceId>_<unixSeconds>_<number>", the number in plain decimal.
std::string MakeSessionId(const std::string& deviceId, int64_t unixSeconds, int number);

}  // namespace tessary
