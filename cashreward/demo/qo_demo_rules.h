#pragma once
// The rule set the demo's stand-in server answers: six cash-out targets g0 to g5 (g5 with five
// conditions, of which the detail shows four), pop rules for the demo's events and the game's
// with both pick conditions (direct and after an ad), a cost_total cash rule and en/zh texts.
#include <string>

namespace tessary {

std::string QoDemoSampleRules();

}  // namespace tessary
