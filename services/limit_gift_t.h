#pragma once
// The kinds of limited-time gift; each value is a ShopConfig row id.
#include <cstdint>

namespace tessary {

enum class ELimitGiftT : int32_t {
  E1_Cute = 1,
  EProp1_SHUFFLE = 15,
  EProp2_SPYGLASS = 16,
  EProp3_HINT = 17,
  E5_MEGA = 18,
};

}  // namespace tessary
