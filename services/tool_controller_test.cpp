#include "services/tool_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/remote_settings.h"
#include "services/service_ports.h"
#include "services/services_test_support.h"
#include "services/user_controller.h"

namespace tessary {
namespace {

using testing_services::ServiceTest;

struct LoginTrace : IServiceTrace {
  std::vector<int32_t> t03;
  void T0S(const std::string&, int32_t, int32_t) override {}
  void T0O(const std::string&, int32_t, int32_t) override {}
  void T0R(const std::string&, int32_t, int32_t, int32_t) override {}
  void T0E(const std::string&, const std::string&, int64_t, int64_t) override {}
  void T0G(const std::string&, int32_t, int32_t, int64_t, int32_t) override {}
  void T03(int32_t state) override { t03.push_back(state); }
  void ShowInterstitialEventLog(const std::string&) override {}
  void ShowRewardEventLog(const std::string&) override {}
  void IAPEventLog(const std::string&) override {}
  void GamePropEventLog(const std::string&, const std::string&, int32_t) override {}
};

struct RateCase {
  const char* name;
  bool storeSet;
  std::string pageUrl;
  std::vector<std::string> opened;
};

TEST_F(ServiceTest, TheRateDialogOpensTheConfiguredHttpsStorePageOnly) {
  const std::vector<RateCase> cases = {
      {"set", true, "https://store.example/app/tessary", {"https://store.example/app/tessary"}},
      {"not set", false, "", {}},
      {"not https", true, "http://127.0.0.1:9/page", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteSettings remote;
    remote.store.enabled = c.storeSet;
    remote.store.pageUrl = c.pageUrl;
    auto& s = Make([&remote](engine::Container& con) {
      con.BindInstance(remote);
      con.Bind<ToolController>();
    });
    s.Start();
    auto* tool = s.Get<ToolController>();
    EXPECT_EQ(tool->ADID, "");
    tool->OpenAppStoreForRate();
    EXPECT_EQ(s.device.Opened(), c.opened);
    scene.reset();
  }
}

TEST_F(ServiceTest, AutoLoginReportsALoggedOutPlayerAndChangesNothing) {
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn);
    LoginTrace trace;
    auto& s = Make([&trace](engine::Container& c) {
      c.BindInstance<IServiceTrace>(trace);
      c.Bind<UserController>();
    });
    s.Start();
    s.profile->SetFacebookLogin(loggedIn);
    const int64_t coins = s.profile->Coin();
    s.Get<UserController>()->AutoLogin();
    EXPECT_EQ(trace.t03, loggedIn ? std::vector<int32_t>{} : std::vector<int32_t>{1});
    EXPECT_EQ(s.profile->FacebookLogin(), loggedIn);
    EXPECT_EQ(s.profile->Coin(), coins);
    scene.reset();
  }
}

}  // namespace
}  // namespace tessary
