#pragma once
// For the cash screens' tests: the cash-reward module over the stand-in server (sample
// rules), a game scene with the ad service (scripted ads) and the bridge, opened through the
// install attribution; the shipped PkgCommon package; a screen made from its item, injected
// and shown as the router would, and closed when it asks to be (its OnClose, then it leaves
// the root); the board locks and screen commands in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/signals.h"
#include "engine/gui/gtween.h"
#include "engine/tween/tween_manager.h"
#include "engine/gui/groot.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/platform/attribution.h"
#include "services/ad_controller.h"
#include "services/qo_controller.h"
#include "services/sdk_attribution.h"
#include "services/services_test_support.h"
#include "tests/support/qo_module.h"
#include "ui/ingame/create_widget.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"

namespace tessary::cash_test {

constexpr const char* kSecret = "cashscreenstestsecret";

struct OrganicSdk : ISdkAttribution {
  Listener listener;
  void SetAttributionInfoListener(Listener l) override { listener = std::move(l); }
  SdkStaticInfo GetStaticInfo() const override { return {"tessary-test", "device-9"}; }
};

class CashScreensTest : public testing_services::ServiceTest {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    ServiceTest::SetUp();
    ASSERT_TRUE(module.Start());
    views_test::BindAllPackages();
  }
  void TearDown() override {
    CloseOpen();
    packages.Gui().Root().RemoveChildren(0, -1, true);
    engine::UITweens().KillAll();
    scene.reset();  // the bridge goes before the module
    module.DestroyObject();
    module.server.Stop();
    ServiceTest::TearDown();
  }

  // The module and the scene; waits until the feature opened.
  void Open(engine::ScriptedAdSettings ads = {}) {
    module.MakeObject();
    auto& s = Make([&](engine::Container& c) {
      c.BindInstance<ISdkAttribution>(sdk);
      c.Bind<ADController>();
      c.Bind<QoController>().As<ICashCard, ICashRewardState>();
    });
    s.ads.Settings() = ads;
    s.Bus().Subscribe<GameLockSignal>([this](GameLockSignal& l) { locks.push_back(l.Touchable); });
    s.Bus().Subscribe<UISignal>([this](UISignal& u) {
      commands.push_back(u.Name + (u.eState == EState::EClose ? " close" : " show"));
      if (u.eState == EState::EShow && u.Name == "QoEvent") offers.push_back(u.data);
      if (u.eState == EState::EClose && open && open->Name() == u.Name) closing = true;
    });
    s.Bus().Subscribe<TipSignal>([this](TipSignal& t) { tips.push_back(t.Message); });
    s.Start();
    bridge = s.Get<QoController>();
    ASSERT_TRUE(sdk.listener);
    sdk.listener(engine::AttributionInfo{"Organic", "", "", ""});
    ASSERT_TRUE(PumpUntil([&] { return bridge->HasQo(); }));
    Frame();  // the ad network's first loads are answered
  }

  // One frame: the module's poll, the scene's frame, the UI tweens, then a close asked for.
  void Frame() {
    module.Frame();
    scene->Frame(kStep);
    engine::UITweens().Step(kStep, kStep);
    if (closing) CloseOpen();
  }
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += kStep) Frame();
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
    }
    return true;
  }

  // The screen item of PkgCommon made as T, injected, created and shown.
  template <class T>
  T* Show(const std::string& item, std::shared_ptr<IUIData> data = nullptr) {
    engine::UIObjectFactory::SetPackageItemExtension<T>(std::string(T::URL));
    auto screen = CreateWidget<T>("PkgCommon", item);
    EXPECT_NE(screen, nullptr) << item;
    if (!screen) return nullptr;
    screen->SetName(item);
    screen->SetSize({1080, 1920});
    packages.Gui().Root().AddChild(screen);
    scene->container.Inject(*screen);
    open = screen;
    screen->OnCreate(data);
    screen->OnShow(data);
    return screen.get();
  }

  // What the router does for a close: OnClose, then the screen leaves the root.
  void CloseOpen() {
    closing = false;
    if (!open) return;
    auto screen = std::move(open);
    if (auto* layout = dynamic_cast<ILayout*>(screen.get())) layout->OnClose(nullptr);
    packages.Gui().Root().RemoveChild(screen.get(), true);
  }
  bool IsOpen() const { return open != nullptr; }

  testing_support::QoModule module{kSecret};
  views_test::BuiltUiPackages packages;
  OrganicSdk sdk;
  QoController* bridge = nullptr;
  std::shared_ptr<engine::GComponent> open;
  bool closing = false;
  std::vector<bool> locks;
  std::vector<std::string> commands;
  std::vector<std::shared_ptr<IUIData>> offers;
  std::vector<std::string> tips;
};

}  // namespace tessary::cash_test
