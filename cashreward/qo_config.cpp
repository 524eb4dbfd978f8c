/*
 * Turns the JSON text of a reply into a QoConfig, or into nothing when the text doesn't fit. Parse
 * checks the syntax and the state code, then Fill walks the data object through typed readers that
 * all rest on Member. The first mismatch throws, and Parse catches it, so a half-filled
 * configuration never reaches the caller. The lookups on a finished configuration don't throw for
 * an unknown key: GetText falls back to a fixed text and GetQoItemByIndex to the first item.
 * GetText also depends on the language name QoBase holds at the time of the call.
 */
#include "cashreward/qo_config.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "cashreward/qo_base.h"

namespace tessary {

namespace {

using Json = nlohmann::json;

// Derives from std::runtime_error so that the one catch in Parse takes it together with whatever
// the JSON library throws.
struct Rejected : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The reference points into the parsed tree, so it must not outlive the root held in Parse. The
// object check comes first because find on a non-object simply returns end(), which would report a
// list element such as 5 as a missing member.
const Json& Member(const Json& object, const char* name) {
  if (!object.is_object()) throw Rejected(std::string("not an object where \"") + name + "\" is read");
  auto it = object.find(name);
  if (it == object.end()) throw Rejected(std::string("\"") + name + "\" is missing");
  return *it;
}

const Json& Object(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_object()) throw Rejected(std::string("\"") + name + "\" is not an object");
  return value;
}

const Json& Array(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_array()) throw Rejected(std::string("\"") + name + "\" is not an array");
  return value;
}

std::string String(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_string()) throw Rejected(std::string("\"") + name + "\" is not a string");
  return value.get<std::string>();
}

int64_t Integer(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  // A literal above INT64_MAX is stored as unsigned and still counts as an integer, so
  // get<int64_t> would wrap: 18446744073709551615 would come out as -1.
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX))
    throw Rejected(std::string("\"") + name + "\" is out of range");
  // A number written with a fraction is stored as floating point, so 0.0 is refused although its
  // value is whole.
  if (!value.is_number_integer()) throw Rejected(std::string("\"") + name + "\" is not an integer");
  return value.get<int64_t>();
}

int32_t Integer32(const Json& object, const char* name) {
  int64_t value = Integer(object, name);
  // Without this range check the cast would cut off the high bits, and 4294967296 would become 0.
  if (value < INT32_MIN || value > INT32_MAX) throw Rejected(std::string("\"") + name + "\" is out of range");
  return static_cast<int32_t>(value);
}

// A decimal whole number written as text ("125", "-3"), in 32 bits.
int32_t WholeNumberText(const Json& object, const char* name) {
  std::string text = String(object, name);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so "10.5"
  // would pass as 10 if the end were not compared.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw Rejected(std::string("\"") + name + "\" is not a whole number");
  return value;
}

// An unknown style falls back to direct and does not throw, so it doesn't cost the whole
// configuration.
PopStyle StyleOf(const std::string& text) {
  if (text == "levitate") return PopStyle::levitate;
  if (text == "flying") return PopStyle::flying;
  return PopStyle::direct;
}

PickCondition PickOf(const std::string& text) {
  return text == "direct" ? PickCondition::direct : PickCondition::ad;
}

// Appends to the lists, so it expects a fresh config. A throw leaves config partly filled, and the
// caller must discard it.
void Fill(QoConfig& config, const Json& data) {
  for (const Json& element : Array(data, "items")) {
    QoItem item;
    item.name = String(element, "name");
    item.value = WholeNumberText(element, "value");
    for (const Json& c : Array(element, "item_conditions")) {
      QoItemCondition condition;
      condition.name = String(c, "name");
      condition.value = Integer32(c, "param");
      condition.textId = String(c, "text_id");
      condition.op = String(c, "op");
      item.conditions.push_back(std::move(condition));
    }
    config.items.push_back(std::move(item));
  }
  for (const Json& element : Array(data, "pop_rules")) {
    PopRule rule;
    rule.name = String(element, "name");
    rule.style = StyleOf(String(element, "style"));
    rule.pickCondition = PickOf(String(element, "pick_condition"));
    rule.param = String(element, "param");
    if (element.contains("event")) rule.eventName = String(element, "event");
    config.popRules.push_back(std::move(rule));
  }
  const Json& cash = Object(data, "cash_rule");
  config.cashRule.name = String(cash, "name");
  for (const Json& row : Array(cash, "params")) {
    if (!row.is_string()) throw Rejected("a row of \"params\" is not a string");
    config.cashRule.rules.push_back(row.get<std::string>());
  }
  // The text table may be absent, but once present it must be well formed or the whole reply is
  // rejected.
  if (data.contains("text_map")) {
    for (auto& [id, languages] : Object(data, "text_map").items()) {
      if (!languages.is_object()) throw Rejected("a text of \"text_map\" is not an object");
      auto& entry = config.textMap.m[id];
      for (auto& [language, text] : languages.items()) {
        if (!text.is_string()) throw Rejected("a text of \"text_map\" is not a string");
        entry[language] = text.get<std::string>();
      }
    }
  }
  config.configVersion = String(Object(data, "global_config"), "config_version");
}

}  // namespace

std::string TextMap::GetText(std::string_view textId) const {
  auto id = m.find(std::string(textId));
  if (id != m.end()) {
    auto text = id->second.find(QoBase::LanguageName());
    if (text != id->second.end()) return text->second;
  }
  return "$name needs $";
}

std::optional<QoConfig> QoConfig::Parse(std::string_view json) {
  if (QoBase::Debug()) QoBase::Log("ready to parse " + std::string(json));
  // The false turns off exceptions: bad syntax yields a discarded value, which is not an object,
  // so one test covers both broken text and a root such as [1,2].
  Json root = Json::parse(json, nullptr, false);
  if (!root.is_object()) {
    QoBase::Log("qo:parse json error " + std::string(json));
    return std::nullopt;
  }
  try {
    QoConfig config;
    config.code = Integer(Object(root, "state"), "code");
    // A nonzero code returns before data is read, so such a reply needs no data. The result then
    // has a value but empty lists, and callers have to ask IsOK.
    if (config.code != 0) {
      QoBase::Log("qo:get config but code is 1");
      return config;
    }
    Fill(config, Object(root, "data"));
    if (QoBase::Debug()) QoBase::Log("qo:get api correct and parse finish " + config.ToString());
    return config;
  } catch (const std::exception& e) {
    QoBase::Log("qo:parse json error " + std::string(json) + " " + e.what());
    return std::nullopt;
  }
}

// The pointer refers to an element of items and is valid only while this config lives and items is
// unchanged.
const QoItem* QoConfig::GetQoItemByIndex(int index) const {
  if (items.empty()) return nullptr;
  std::string name = "g" + std::to_string(index);
  for (const QoItem& item : items)
    if (item.name == name) return &item;
  return &items.front();
}

std::string QoConfig::ToString() const {
  nlohmann::ordered_json out;
  out["code"] = code;
  out["configVersion"] = configVersion;
  auto& list = out["items"] = nlohmann::ordered_json::array();
  for (const QoItem& item : items) {
    nlohmann::ordered_json conditions = nlohmann::ordered_json::array();
    for (const auto& c : item.conditions)
      conditions.push_back({{"name", c.name}, {"value", c.value}, {"textId", c.textId}, {"op", c.op}});
    list.push_back({{"name", item.name}, {"value", item.value}, {"conditions", conditions}});
  }
  // ordered_json keeps its members in a vector, so adding one can move the others. The list
  // reference above must not be used after this point.
  auto& rules = out["popRules"] = nlohmann::ordered_json::array();
  for (const PopRule& rule : popRules)
    rules.push_back({{"name", rule.name},
                     {"style", static_cast<int>(rule.style)},
                     {"pickCondition", static_cast<int>(rule.pickCondition)},
                     {"param", rule.param},
                     {"eventName", rule.eventName}});
  out["cashRule"] = {{"name", cashRule.name}, {"rules", cashRule.rules}};
  return QoBase::JsonText(out);
}

}  // namespace tessary
