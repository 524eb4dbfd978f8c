// What the game scene ties together across layers.
#include <gtest/gtest.h>

#include "board/character_controller.h"
#include "ui/fgui_ex.h"

namespace tessary {
namespace {

TEST(GameScene, TheBoardFadesUnderAWindowInTheUiCoresTweenTime) {
  EXPECT_FLOAT_EQ(CharacterController::kWindowFade, FGUIEX::TWEEN_TIME_DEFAULT);
}

}  // namespace
}  // namespace tessary
