// The theme background's fades: the exit action runs once, when the fade ends or is killed.
#include "board/base_bg.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {
namespace {

// Both passes start the same fade and stop halfway: 0.25 s of the default 0.5 s leaves alpha
// strictly between 0 and 1 with the action still pending. One pass then lets the fade finish, the
// other kills it, and both must end with exactly one exit.
TEST(BaseBg, TheExitActionRunsOnceWhenTheFadeEndsOrIsKilled) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed);
    engine::World world;
    engine::Node* node = world.CreateNode("BackGround1");
    auto* sprite = node->AddComponent<engine::SpriteRenderer>();
    world.CreateNode("cloud", node)->AddComponent<engine::SpriteRenderer>();
    auto* bg = node->AddComponent<BaseBg>();
    int exits = 0;
    bg->ExitTheme([&] { ++exits; });
    world.TweenSystem().Step(0.25f, 0.25f);
    EXPECT_GT(sprite->color.a, 0);
    EXPECT_LT(sprite->color.a, 1);
    EXPECT_EQ(exits, 0);
    if (killed) {
      world.TweenSystem().KillAll();
    } else {
      // 0.25 + 0.3 = 0.55 s, just past the 0.5 s fade, so alpha has landed on 0.
      world.TweenSystem().Step(0.3f, 0.3f);
      EXPECT_FLOAT_EQ(sprite->color.a, 0);
    }
    // A further step after the end or the kill would expose a second run of the action.
    world.TweenSystem().Step(0.3f, 0.3f);
    EXPECT_EQ(exits, 1);
    world.TweenSystem().KillAll();
  }
}

// SetBackGround without a picture still marks the background as the shared one.
TEST(BaseBg, EnteringFadesEverySpriteInFromTransparent) {
  engine::World world;
  engine::Node* node = world.CreateNode("BackGround");
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  auto* bg = node->AddComponent<BaseBg>();
  bg->SetBackGround(std::nullopt);
  EXPECT_TRUE(bg->IsCommon);
  bg->EnterTheme(nullptr);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  world.TweenSystem().Step(0.6f, 0.6f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

}  // namespace
}  // namespace tessary
