/*
 * Decides whether today's gift is due and what it holds. GetReward asks ShowGift first and then
 * RandomGift, which keeps the rows that CheckPropUnlock allows, adds up their weights and lets
 * PickByDraw turn one random number into a row. The profile is only read here: until a claim is
 * recorded elsewhere, ShowGift stays true and GetReward draws again on each call.
 */
#include "services/gift_controller.h"

#include <algorithm>
#include <limits>

#include "data/global_data_controller.h"
#include "data/level_data_services.h"
#include "data/time_helper.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"

namespace tessary {

namespace {

constexpr const char* kLog = "GiftController";

}  // namespace

void GiftController::Inject(engine::Container& container) {
  _globalDataController = container.Resolve<GlobalDataController>();
  _giftConfig = container.Resolve<GiftConfig>();
  _qoController = engine::ResolvePort<ICashRewardState>(container, kLog, "cash-reward gifts are never drawn");
}

bool GiftController::ShowGift() const {
  if (!_globalDataController) return false;
  const int64_t today = TimeHelper::DateToTimeStamp(engine::Wall().LocalNow().Date(), true);
  // A claim stamped exactly at midnight already counts as today's.
  return _globalDataController->LastGiftTime() < today;
}

GiftConfigData GiftController::GetReward() {
  if (!_giftConfig || _giftConfig->dataArray.empty()) {
    engine::LogError("the GiftConfig table is empty; the gift holds nothing", kLog);
    return GiftConfigData{};
  }
  if (ShowGift()) {
    if (auto gift = RandomGift()) return *gift;
    engine::LogWarning("no gift row may be drawn; giving row 0", kLog);
  }
  return _giftConfig->dataArray.front();
}

std::optional<GiftConfigData> GiftController::RandomGift() {
  if (!_giftConfig || _giftConfig->dataArray.empty() || !_globalDataController) return std::nullopt;
  const auto& rows = _giftConfig->dataArray;
  if (!_globalDataController->IsRewardGain()) {
    GiftConfigData first = rows.front();
    first.count = kFirstGiftCount;
    return first;
  }
  std::vector<GiftConfigData> eligible;
  int64_t sum = 0;
  for (const GiftConfigData& row : rows) {
    // Rows that may not be drawn are left out before the sum, so their weights take no share of
    // the draw.
    if (!CheckPropUnlock(row.type)) continue;
    eligible.push_back(row);
    // Added up in 64 bits, so that large weights cannot overflow; a negative weight counts as 0,
    // as it does in PickByDraw.
    sum += std::max<int32_t>(row.weight, 0);
  }
  if (eligible.empty()) return std::nullopt;
  engine::Random& random = _random ? *_random : engine::GlobalRandom();
  // Range takes int bounds, so a larger sum is capped. With a sum of 0 the generator is not asked,
  // and PickByDraw finds no row for draw 0.
  const int64_t draw = sum > 0 ? random.Range(0, static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()))) : 0;
  const auto at = PickByDraw(eligible, draw);
  if (!at) return std::nullopt;  // every eligible weight is 0
  return eligible[*at];
}

bool GiftController::CheckPropUnlock(int32_t configType) const {
  switch (configType) {
    case 1:
    case 2:
    case 3:
      return _globalDataController && _globalDataController->GetPropUnlock(configType);
    case 5:
      return _qoController && _qoController->HasQo();
    case 100:
      return true;
    default:
      return false;
  }
}

std::optional<size_t> GiftController::PickByDraw(const std::vector<GiftConfigData>& rows, int64_t draw) {
  int64_t total = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    total += std::max<int32_t>(rows[i].weight, 0);
    // With weights 3, 0, 2 the totals are 3, 3, 5: draws 0 to 2 take row 0, draws 3 and 4 take row
    // 2, and row 1 is never first above a draw.
    if (total > draw) return i;
  }
  return std::nullopt;
}

}  // namespace tessary
