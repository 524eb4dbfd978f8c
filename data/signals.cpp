/*
 * Maps the current text of the signal's CloudData to a pop-box number.
 */
#include "data/signals.h"

namespace tessary {

int32_t UIInduceAdPanelSignal::GetPopBoxType() const {
  // Absent data gives 0, as do "coinsReward" and unlisted texts.
  if (!CloudData) return 0;
  const std::string& current = CloudData->current;
  if (current == "coinsFree") return -1;
  if (current == "coinsReward") return 0;
  if (current == "shuffle") return 1;
  if (current == "get_start") return 2;
  if (current == "lightning") return 3;
  return 0;
}

}  // namespace tessary
