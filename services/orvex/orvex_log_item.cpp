/*
 * Builds analytics events and writes them as JSON text, either together as one upload body or
 * singly as a line. An event's parameters are first flattened to JSON text inside the item; the
 * device entries join only when the item is written out. Keys keep the order in which they are
 * added.
 */
#include "services/orvex/orvex_log_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/utf8.h"

namespace tessary {
namespace {

using Json = nlohmann::ordered_json;

void PutIfSet(Json& object, const char* key, const std::string& value) {
  if (!value.empty()) object[key] = value;
}

// clientTs goes out as a string but logIndex as a number, and both are present even at 0.
Json ItemJson(const OrvexLogItem& item, const StaticInfo& device) {
  Json object = Json::object();
  PutIfSet(object, "value", item.value);
  PutIfSet(object, "ev", item.ev);
  object["clientTs"] = std::to_string(item.clientTs);
  object["logIndex"] = item.logIndex;
  PutIfSet(object, "gameName", device.gameName);
  PutIfSet(object, "deviceId", device.deviceid);
  PutIfSet(object, "package", device.pn);
  PutIfSet(object, "platform", device.platform);
  PutIfSet(object, "idfa", device.idfa);
  PutIfSet(object, "uid", device.uid);
  PutIfSet(object, "idfv", device.idfv);
  PutIfSet(object, "androidId", device.android_id);
  PutIfSet(object, "sessionId", device.sessionId);
  return object;
}

// Compact, with non-ASCII characters kept. Broken UTF-8 still present here, for example in a
// device entry, is replaced; the library's default would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

// For example, "abc", 1710072000 and 7 give "abc_1710072000_7".
std::string MakeSessionId(const std::string& deviceId, int64_t unixSeconds, int number) {
  return deviceId + "_" + std::to_string(unixSeconds) + "_" + std::to_string(number);
}

OrvexLogItem MakeOrvexLogItem(std::string_view eventName, const OrvexParams* params, int64_t clientTs,
                              int64_t logIndex) {
  OrvexLogItem item;
  // Outside text may carry broken UTF-8; the body must stay valid JSON.
  item.ev = engine::DropInvalidUtf8(eventName);
  item.clientTs = clientTs;
  item.logIndex = logIndex;
  // Made as an empty object, so null params give "{}" and not "null".
  Json value = Json::object();
  if (params) {
    for (const auto& [key, text] : *params) {
      // An entry without a value is left out, while one whose text is empty stays as "".
      if (key.empty() || !text) continue;
      value[engine::DropInvalidUtf8(key)] = engine::DropInvalidUtf8(*text);
    }
  }
  item.value = Dump(value);
  return item;
}

std::string BuildOrvexBatchBody(const std::vector<OrvexLogItem>& items, const StaticInfo& device) {
  Json logs = Json::array();
  for (const OrvexLogItem& item : items) logs.push_back(ItemJson(item, device));
  Json body = Json::object();
  body["__logs__"] = std::move(logs);
  return Dump(body);
}

std::string OrvexItemLine(const OrvexLogItem& item, const StaticInfo& device) {
  return Dump(ItemJson(item, device));
}

}  // namespace tessary
