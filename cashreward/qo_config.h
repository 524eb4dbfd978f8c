#pragma once
// The rule configuration the cash-reward server sends: cash-out targets, pop rules, the cash
// rule, a text table and a version. Parse reads a reply (or the cached copy of one) and
// rejects it whole when a required member is missing or of the wrong type.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

struct QoItemCondition {
  std::string name;  // a counter name of the store
  int32_t value = 0;
  std::string textId;
  std::string op;  // an operator name of QoBase::JudgeOp
};

// A cash-out target.
struct QoItem {
  std::string name;   // "g0", "g1", ...
  int32_t value = 0;  // cents
  std::vector<QoItemCondition> conditions;
};

enum class PopStyle { levitate = 0, flying = 1, direct = 2 };
enum class PickCondition { ad = 0, direct = 1 };

struct PopRule {
  std::string name;  // the rule kind
  PopStyle style = PopStyle::direct;
  PickCondition pickCondition = PickCondition::ad;
  std::string param;
  std::string eventName;  // "" when absent
};

struct CashRule {
  std::string name;                // "cost_total"
  std::vector<std::string> rules;  // "min,randMin,randMax" in dollars
};

struct TextMap {
  std::map<std::string, std::map<std::string, std::string>> m;  // text id -> language -> text
  // The text in the module's language, or "$name needs $".
  std::string GetText(std::string_view textId) const;
};

struct QoConfig {
  int64_t code = 0;
  std::string configVersion;
  std::vector<QoItem> items;
  std::vector<PopRule> popRules;
  CashRule cashRule;
  TextMap textMap;

  // None when the text is not a readable reply. Never throws.
  static std::optional<QoConfig> Parse(std::string_view json);
  bool IsOK() const { return code == 0; }
  // The first item named "g" + index, else the first item; none when there are no items.
  const QoItem* GetQoItemByIndex(int index) const;
  // A compact JSON text of the fields, for the debug log.
  std::string ToString() const;
};

}  // namespace tessary
