#pragma once
// The game's analytics operations under their short codes. Only T09 sends anything: it logs
// "level_pass" through the SDK. Every other coded operation stands for a record that never
// leaves the program, so it is kept for its callers and does nothing (T0C still keeps its
// shop tag).
#include <cstdint>
#include <map>
#include <string>

#include "board/board_services.h"
#include "data/profile_services.h"
#include "services/service_ports.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class GlobalDataController;
class Orvex;

class AnalysisController final : public ICoinTrace, public IServiceTrace, public ISessionTrace, public ITutorialTrace {
 public:
  // Takes the profile and the SDK (the start-up context's; unbound: nothing is sent, logged).
  void Inject(engine::Container& container);

  // The level ended: logs "level_pass" {"level_number": the profile's current level,
  // "success": P}. D seconds played, R/C coins gained/spent, S, F first entry, I prop used.
  void T09(int64_t D, int32_t R, int32_t C, int32_t P, int32_t S, bool F, bool I);

  void TraceAddCoin(const std::string& E, int64_t C, int64_t A) override { T0G(E, 1, C, A, 0); }
  void TraceUseCoin(const std::string& E, int64_t C, int64_t A) override { T0G(E, 1, C, A, 1); }

  // The shop tag, kept for the records that carry it.
  void T0C(const std::string& S) { _shopTag = S; }
  const std::string& ShopTag() const { return _shopTag; }

  void T02(int64_t) override {}
  void T0C1(int32_t) {}
  void T08() {}
  void T0D(const std::string&) {}
  void T0E(const std::string&, const std::string&, int64_t, int64_t) override {}
  void T0O(const std::string&, int32_t, int32_t) override {}
  void T0R(const std::string&, int32_t, int32_t, int32_t) override {}
  void T0S(const std::string&, int32_t, int32_t) override {}
  void T0G(const std::string&, int32_t, int64_t, int64_t, int32_t) {}
  void T0G(const std::string&, int32_t, int32_t, int64_t, int32_t) override {}
  void T0H(int32_t, const std::string&, int32_t, int32_t, int32_t, int32_t) {}
  void T0F(int32_t, int64_t, int64_t) {}
  void T0B(int32_t, int64_t) {}
  void T04(int32_t, int32_t) {}
  void T0A(int32_t) {}
  void T06(const std::string&) {}
  void T03(int32_t) override {}
  void T0T(const std::string&) {}
  void T0A_F() override {}
  void TraceLogin() {}
  void TraceDic(const std::string&, const std::map<std::string, std::string>&) {}
  void TraceString(const std::string&, const std::string&) {}
  void Trace(const std::string&) {}
  // The level record's payloads, reached through the analytics port.
  void ShowInterstitialEventLog(const std::string&) override {}
  void ShowRewardEventLog(const std::string&) override {}
  void IAPEventLog(const std::string&) override {}
  void GamePropEventLog(const std::string&, const std::string&, int32_t) override {}

 private:
  GlobalDataController* _profile = nullptr;
  Orvex* _orvex = nullptr;
  std::string _shopTag;
};

}  // namespace tessary
