/*
 * Decides whether an event may show an offer and what the offer is worth in cents. The constructor
 * turns the configured rules into limit checks, one pop manager per event name and an optional
 * cash rule. CanShow then asks the limits, draws a value and lets the event's manager decide last.
 * The daily count and the balance are read from QoStore on each call, while the interval countdown
 * is kept in the manager itself.
 */
#include "cashreward/qo_pop_manager.h"

#include <charconv>
#include <climits>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_store.h"
#include "engine/core/random.h"

namespace tessary {

namespace {

// The whole text has to be a number: "2x" is refused because parsing stops early, and " 2" because
// from_chars skips no spaces.
std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// An empty result means no objection. Reaching the limit already blocks: with a limit of 3, a
// count of 2 passes and a count of 3 doesn't.
std::optional<std::string> GlobalDateLimit::CanShow() {
  int32_t n = QoStore::GetInt(QoAchievementManager::TODAY_GET_CASH_NUMBER);
  if (n < _limit) return std::nullopt;
  return "block by GlobalDateLimit " + std::to_string(n) + " " + std::to_string(_limit);
}

CanShowResult EventWithRate::CanShowAndCount(int32_t value) {
  int r = engine::GlobalRandom().Range(0, 100);
  // With a rate of 30, a draw of 29 passes and a draw of 30 is blocked.
  if (r < _rate) return CanShowResult::Success(_rule.pickCondition, value);
  return CanShowResult::Fail("block by rate " + std::to_string(r) + " " + std::to_string(_rate));
}

// A success sets the countdown to the interval and each refused call lowers it by one. From zero
// with an interval of 2 the calls give show, block, block, show.
CanShowResult EventWithInterval::CanShowAndCount(int32_t value) {
  if (coolDown != 0) {
    auto result = CanShowResult::Fail("block by interval " + std::to_string(coolDown));
    coolDown -= 1;
    return result;
  }
  coolDown = _interval;
  return CanShowResult::Success(_rule.pickCondition, value);
}

// Works on digits and not on floating point, so no rounding creeps in: "12.5" becomes 1200 + 50 =
// 1250. Digits past the second decimal are dropped, so "1.999" gives 199.
std::optional<int32_t> CostTotalCashRule::DollarsToCents(std::string_view text) {
  text = Trim(text);
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // One side of the point may be empty, so ".5" is 50 and "5." is 500, but "", "-" and "." are
  // refused.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  for (char c : whole)
    if (c < '0' || c > '9') return std::nullopt;
  for (char c : fraction)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t cents = 0;
  for (char c : whole) {
    cents = cents * 10 + (c - '0');
    // Checked after every digit, so a long run of digits can't overflow the 64-bit sum.
    if (cents > INT32_MAX / 100) return std::nullopt;
  }
  cents *= 100;
  if (fraction.size() > 0) cents += (fraction[0] - '0') * 10;
  if (fraction.size() > 1) cents += fraction[1] - '0';
  // The check on the whole part isn't enough: 21474836 passes it, yet "21474836.48" makes
  // 2147483648, one above INT32_MAX.
  if (cents > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(negative ? -cents : cents);
}

CostTotalCashRule::CostTotalCashRule(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    std::vector<std::string_view> parts;
    std::string_view rest = row;
    while (true) {
      size_t comma = rest.find(',');
      parts.push_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    // The split yields one part more than there are commas, even for an empty row. Parts beyond
    // the third are ignored.
    if (parts.size() < 3) continue;
    auto minAmount = DollarsToCents(parts[0]);
    auto randMin = DollarsToCents(parts[1]);
    auto randMax = DollarsToCents(parts[2]);
    if (!minAmount || !randMin || !randMax) continue;
    // Keeps the bounds ordered and non-negative for the random draw in GetNextValue.
    if (*minAmount < 0 || *randMin < 0 || *randMax < 0 || *randMax < *randMin) {
      QoBase::Log("skip cost_total row " + row);
      continue;
    }
    param.push_back({*minAmount, *randMin, *randMax});
  }
}

// A row applies until the balance reaches the next row's minAmount, so rows must come in ascending
// order; nothing here sorts them. With minimums 0, 1000 and 5000, a balance of 999 picks the first
// row and 1000 the second.
const CostTotalParam* CostTotalCashRule::PickParam(int32_t balance) const {
  if (param.empty()) return nullptr;
  for (size_t index = 0; index < param.size(); ++index) {
    int32_t next = index + 1 < param.size() ? param[index + 1].minAmount : INT32_MAX;
    if (next > balance) return &param[index];
  }
  // Reached only when the balance equals INT32_MAX, which the last row's bound doesn't exceed.
  return &param.back();
}

std::optional<int32_t> CostTotalCashRule::GetNextValue() {
  int32_t balance = QoStore::GetInt(QoAchievementManager::CASH_AMOUNT);
  const CostTotalParam* row = PickParam(balance);
  if (!row) return std::nullopt;
  QoBase::Log("pick CostTotalCashRule params " + std::to_string(row->randMin) + " " +
              std::to_string(row->randMax) + " " + std::to_string(row->minAmount));
  int32_t value = engine::GlobalRandom().Range(row->randMin, row->randMax);
  QoBase::Log("random gold " + std::to_string(row->randMin) + " " + std::to_string(row->randMax) + " " +
              std::to_string(value));
  return value;
}

QoPopManager::QoPopManager(const QoConfig& config) : qoConfig(config) {
  if (config.cashRule.name == "cost_total")
    cashRuleManager = std::make_unique<CostTotalCashRule>(config.cashRule.rules);
  // Limits add up, but an event name holds one manager, so a later rate or interval rule for the
  // same event replaces the earlier one.
  for (const PopRule& rule : config.popRules) {
    bool known = rule.name == "event_with_interval" || rule.name == "event_with_rate" ||
                 rule.name == "global_date_limit";
    if (!known) {
      QoBase::Log("unknow type of manager");
      continue;
    }
    auto number = WholeNumber(rule.param);
    if (!number) {
      // One bad rule costs only itself.
      QoBase::Log("skip pop rule " + rule.name + " of event \"" + rule.eventName +
                  "\": its param is not a whole number");
      continue;
    }
    if (rule.name == "global_date_limit") {
      limitPopManagers.push_back(std::make_unique<GlobalDateLimit>(rule, *number));
    } else if (rule.name == "event_with_rate") {
      eventPopManagers[rule.eventName] = std::make_unique<EventWithRate>(rule, *number);
    } else {
      eventPopManagers[rule.eventName] = std::make_unique<EventWithInterval>(rule, *number);
    }
  }
  QoBase::Log("init the popmanager");
}

// The event's manager has to come last because asking it can change its countdown. An offer
// stopped by a limit or by a missing cash rule leaves the countdown alone.
CanShowResult QoPopManager::CanShow(const std::string& eventName) {
  for (auto& limit : limitPopManagers)
    if (auto reason = limit->CanShow()) return CanShowResult::Fail(*reason);
  std::optional<int32_t> value = cashRuleManager ? cashRuleManager->GetNextValue() : std::nullopt;
  if (!value) return CanShowResult::Fail("no cash rule to value the offer");
  return EventCanShow(eventName, *value);
}

CanShowResult QoPopManager::EventCanShow(const std::string& eventName, int32_t value) {
  auto it = eventPopManagers.find(eventName);
  if (it == eventPopManagers.end()) return CanShowResult::Fail("not found this event pop manager");
  return it->second->CanShowAndCount(value);
}

}  // namespace tessary
