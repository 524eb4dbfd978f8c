/*
 * Returns the package identifier as a new string at each call.
 */
#include "data/global_const.h"

namespace tessary {

std::string GlobalConst::APPID() { return "com.tessary.game"; }

}  // namespace tessary
