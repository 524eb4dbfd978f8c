#pragma once
// The daily gift: whether today's gift box is still to be opened, and the reward it holds,
// drawn by weight from the GiftConfig table among the kinds the player can use.
//
// The draw: a uniform integer in [0, sum of the eligible weights); the row taken is the first
// whose running total of weights is above the draw, so each row is taken for exactly as many
// draw values as its weight and a row of weight 0 is never taken.
//
// A singleton of the game scene; reads the profile, the GiftConfig table and the port
// ICashRewardState (not bound: cash-reward rows are never drawn) in Inject, and draws from
// GlobalRandom() unless SetRandom was called. Days are local calendar days.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/gift_config.h"
#include "engine/core/random.h"
#include "engine/di/lifecycle.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;
class ICashRewardState;

class GiftController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr int32_t kFirstGiftCount = 200;  // the amount of the very first gift

  void Inject(engine::Container& container);
  void SetRandom(engine::Random& random) { _random = &random; }
  void Initialize() override {}
  void Dispose() override {}

  // Today's gift was not taken yet: the last claim is before today's local midnight.
  bool ShowGift() const;
  // RandomGift() while today's gift is due and it draws a row; otherwise row 0 of the table.
  // An empty table gives an empty row (logged), which grants nothing.
  GiftConfigData GetReward();
  // The first gift ever is row 0's kind with count 200 (a copy; the table is unchanged);
  // after it a weighted draw; none when no row may be drawn.
  std::optional<GiftConfigData> RandomGift();
  // Whether a reward kind may be drawn: props 1-3 once unlocked, 5 while the cash-reward
  // module is open, 100 always, nothing else (the parrot, 4, included).
  bool CheckPropUnlock(int32_t configType) const;

  // The index in rows of the row a draw picks (see above); none when the draw is at or past
  // the sum of the weights. Rows of negative weight count as 0.
  static std::optional<size_t> PickByDraw(const std::vector<GiftConfigData>& rows, int64_t draw);

 private:
  GlobalDataController* _globalDataController = nullptr;
  const GiftConfig* _giftConfig = nullptr;
  ICashRewardState* _qoController = nullptr;
  engine::Random* _random = nullptr;
};

}  // namespace tessary
