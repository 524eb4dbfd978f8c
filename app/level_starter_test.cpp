#include "app/level_starter.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/signal_installer.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"

namespace tessary {
namespace {

// Without the screens' tutorial overlay, the bonus-word step's lock is released at once;
// the other steps leave the board as it is.
TEST(LevelStarter, StandsInForTheOverlayOnlyOnTheBonusWordStep) {
  engine::Container c;
  c.Install<SignalInstaller>();
  c.Bind<LevelStarter>();
  c.Start();
  auto& bus = *c.Resolve<engine::SignalBus>();
  std::vector<bool> locks;
  bus.Subscribe<GameLockSignal>([&](GameLockSignal& s) { locks.push_back(s.Touchable); });
  for (TutorialType type :
       {TutorialType::Game, TutorialType::Prop, TutorialType::Daily, TutorialType::InstAD}) {
    TutorialSignal step;
    step.TutorialType = type;
    step.TutorialNo = 1;
    bus.Fire(step);
  }
  EXPECT_TRUE(locks.empty());
  bus.Fire(GameLockSignal(false));
  TutorialSignal bonus;
  bonus.TutorialType = TutorialType::GainBounds;
  bonus.TutorialNo = 1;
  bus.Fire(bonus);
  EXPECT_EQ(locks, (std::vector<bool>{false, true}));
  c.Dispose();
  bus.Fire(bonus);
  EXPECT_EQ(locks.size(), 2u);
}

}  // namespace
}  // namespace tessary
