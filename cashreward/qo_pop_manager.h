#pragma once
// Whether a named game event offers cash now, how it is collected and how many cents: daily
// limits apply to every event, one rule per event name decides, and the cash rule draws the
// amount from brackets of the current balance. A decision credits nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashreward/qo_config.h"

namespace tessary {

struct CanShowResult {
  bool canShow = false;
  std::string reason;
  PickCondition pickCondition = PickCondition::direct;
  int32_t value = 0;  // cents

  static CanShowResult Success(PickCondition pc, int32_t value) { return {true, "", pc, value}; }
  static CanShowResult Fail(std::string reason) {
    return {false, std::move(reason), PickCondition::direct, 0};
  }
};

class CashRuleManager {
 public:
  virtual ~CashRuleManager() = default;
  // Cents to offer; none when the rule has no usable row.
  virtual std::optional<int32_t> GetNextValue() = 0;
};

class LimitPopManager {
 public:
  virtual ~LimitPopManager() = default;
  // None lets the event pass; otherwise why it is blocked.
  virtual std::optional<std::string> CanShow() = 0;
};

class EventPopManager {
 public:
  virtual ~EventPopManager() = default;
  virtual std::string GetEventName() const = 0;
  virtual CanShowResult CanShowAndCount(int32_t value) = 0;
};

class GlobalDateLimit final : public LimitPopManager {
 public:
  GlobalDateLimit(PopRule rule, int32_t limit) : _rule(std::move(rule)), _limit(limit) {}
  std::optional<std::string> CanShow() override;

 private:
  PopRule _rule;
  int32_t _limit;
};

class EventWithRate final : public EventPopManager {
 public:
  EventWithRate(PopRule rule, int32_t rate) : _rule(std::move(rule)), _rate(rate) {}
  std::string GetEventName() const override { return _rule.eventName; }
  CanShowResult CanShowAndCount(int32_t value) override;

 private:
  PopRule _rule;
  int32_t _rate;  // percent
};

class EventWithInterval final : public EventPopManager {
 public:
  EventWithInterval(PopRule rule, int32_t interval) : _rule(std::move(rule)), _interval(interval) {}
  std::string GetEventName() const override { return _rule.eventName; }
  CanShowResult CanShowAndCount(int32_t value) override;

 private:
  PopRule _rule;
  int32_t _interval;
  int32_t coolDown = 0;
};

struct CostTotalParam {
  int32_t minAmount = 0;  // cents
  int32_t randMin = 0;
  int32_t randMax = 0;
};

class CostTotalCashRule final : public CashRuleManager {
 public:
  // Rows "min,randMin,randMax" in dollars, read exactly to cents; unreadable rows, negative
  // ones and rows with randMax below randMin are left out.
  explicit CostTotalCashRule(const std::vector<std::string>& rows);
  // Dollars text to cents, exactly ("0.53" -> 53, further digits truncated); none when unreadable.
  static std::optional<int32_t> DollarsToCents(std::string_view text);
  std::optional<int32_t> GetNextValue() override;
  // The first row whose following row's minimum is above the balance; none without rows.
  const CostTotalParam* PickParam(int32_t balance) const;
  const std::vector<CostTotalParam>& Params() const { return param; }

 private:
  std::vector<CostTotalParam> param;
};

class QoPopManager {
 public:
  explicit QoPopManager(const QoConfig& config);
  CanShowResult CanShow(const std::string& eventName);
  CanShowResult EventCanShow(const std::string& eventName, int32_t value);

 private:
  QoConfig qoConfig;
  std::vector<std::unique_ptr<LimitPopManager>> limitPopManagers;
  std::map<std::string, std::unique_ptr<EventPopManager>> eventPopManagers;
  std::unique_ptr<CashRuleManager> cashRuleManager;
};

}  // namespace tessary
