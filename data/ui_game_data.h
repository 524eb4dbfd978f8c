#pragma once
// The data record of the level screen ("Game"), filled by the play flow before it shows it.
#include <optional>
#include <string>
#include <vector>

#include "data/game_type.h"
#include "framework/ui_types.h"

namespace tessary {

class UIGameData : public IUIData {
 public:
  std::string NetTheme;
  std::vector<std::string> Words;                    // "" for found answers
  std::vector<std::optional<std::string>> GainWords;  // found answers at their indexes
  GameType EGameMode = GameType::Common;
};

}  // namespace tessary
