// The loading screen over the shipped "Loading" item: a bar counting 100 frames, then the top
// overlay, the home screen and its own close, in that order, once.
#include "screens/loading/ui_loading.h"

#include <gtest/gtest.h>

#include "engine/gui/gprogress_bar.h"
#include "screens/run_screen_scene.h"
#include "ui/PkgCommon/UI_ProgBar.h"
#include "ui/ui_controller.h"

namespace tessary {
namespace {

TEST(LoadingScreen, FillsItsBarOneStepAFrameThenOpensTheOverlayAndHomeAndCloses) {
  run_test::RunScreenScene s;
  std::vector<std::string> order;
  auto token = s.bus->SubscribeScoped<UISignal>([&](UISignal& u) {
    order.push_back(u.Name + (u.eState == EState::EShow ? " show" : u.eState == EState::EClose ? " close" : " hide"));
  });
  auto loading = s.Open<UILoading>("PkgLoading", "Loading");
  ASSERT_TRUE(loading && loading->m_Prog_loading);
  EXPECT_EQ(loading->SortingOrder(), UIController::ORDER_Loading);
  EXPECT_EQ(loading->m_Prog_loading->Max(), 100);
  EXPECT_EQ(loading->m_Prog_loading->Value(), 1);  // the show frame
  for (int frame = 2; frame <= 100; ++frame) {
    run_test::RunScreenScene::Frame();
    ASSERT_EQ(loading->m_Prog_loading->Value(), frame);
  }
  EXPECT_TRUE(order.empty());
  loading->OnBackClick();  // ignored while loading
  run_test::RunScreenScene::Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"TopPanel show", "Main show", "Loading close"}));
  EXPECT_FALSE(loading->IsLoading());
  for (int i = 0; i < 10; ++i) run_test::RunScreenScene::Frame();
  EXPECT_EQ(order.size(), 3u);
  s.Close(loading);
}

TEST(LoadingScreen, ClosedEarlyItOpensNothing) {
  run_test::RunScreenScene s;
  int opened = 0;
  auto token = s.bus->SubscribeScoped<UISignal>([&](UISignal&) { ++opened; });
  auto loading = s.Open<UILoading>("PkgLoading", "Loading");
  ASSERT_TRUE(loading);
  run_test::RunScreenScene::Frame();
  s.Close(loading);
  for (int i = 0; i < 120; ++i) run_test::RunScreenScene::Frame();
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace tessary
