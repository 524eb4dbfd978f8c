/*
 * Gives each of the board's service interfaces a default implementation that needs nothing behind
 * it. Logging, tracing and touch calls are swallowed, and queries answer zero, false or null.
 * Showing an interstitial still runs its callback, so a flow that waits for it can go on. Each
 * interface's static Unbound() hands out one shared instance of its class, which holds no state.
 */
#include "board/board_services.h"

#include "data/gift_info.h"

namespace tessary {
namespace {

class UnboundPlayLog final : public IBoardPlayLog {
 public:
  void GameStartLog() override {}
  void GameEndLog(bool) override {}
  void AddTick(int32_t) override {}
  void RemoveTick(int32_t) override {}
  void MatchWordLog(const std::vector<int32_t>&, const std::vector<engine::Vec2Int>&, int32_t, bool,
                    const std::string&) override {}
  void MatchBonusWordLog(const std::vector<int32_t>&, const std::vector<engine::Vec2Int>&, int32_t,
                         const std::string&) override {}
  void GameGetStartEventLog(int32_t, const std::string&) override {}
  void GameLightningEventLog(int32_t, const std::vector<std::string>&) override {}
  void GameShuffleEventLog(int32_t, const std::string&) override {}
  void GameParrotEventLog(int32_t, const std::string&) override {}
};

class UnboundSessionTrace final : public ISessionTrace {
 public:
  void T02(int64_t) override {}
};

// With tutorial number 0 and both queries false, code that asks first finds no tutorial to show;
// the Show calls do nothing if made anyway.
class UnboundTutorial final : public IBoardTutorial {
 public:
  int32_t GameTutorialNo() const override { return 0; }
  bool HasPropTutorial(GameType, int32_t) const override { return false; }
  bool HasTutorial(int32_t, GameType) const override { return false; }
  void ShowGainBoundsTutorial() override {}
  void ShowGame1Tutorial(engine::Vec2, const std::string&) override {}
  void ShowGame2Tutorial(engine::Vec2) override {}
  void ShowGame3Tutorial(engine::Vec2, const std::string&) override {}
  void ShowGame4Tutorial(engine::Vec2) override {}
};

class UnboundGiftOffers final : public ILimitGiftOffers {
 public:
  // Null is the answer for no offer, so callers have to test the pointer before using it.
  std::shared_ptr<GiftInfo> RequestGiftInfo(const std::string&, int32_t, const std::string&) override {
    return nullptr;
  }
  void OnPause() override {}
  void OnFocus() override {}
};

class UnboundAds final : public IBoardAds {
 public:
  // The callback runs at once, inside this call and before it returns, so the caller must have its
  // state ready beforehand. An empty function is allowed and skipped; calling it would throw.
  void ShowInterstitial(int32_t, std::function<void()> callback) override {
    if (callback) callback();
  }
  void RequestBanner() override {}
};

class UnboundCashCard final : public ICashCard {
 public:
  bool HasQo() const override { return false; }
  bool PPLevelCard(bool) override { return false; }
  bool PPLevelSuccess() const override { return false; }
  // The value is dropped: PPLevelSuccess stays false even after it is set to true.
  void SetPPLevelSuccess(bool) override {}
};

class UnboundScreenState final : public IScreenState {
 public:
  bool HasUI(std::string_view) const override { return false; }
};

class UnboundTopBarTouch final : public ITopBarTouch {
 public:
  void SetTouch(bool) override {}
};

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so the
// reference can be kept. All callers share it, which is harmless as the class has no data. The
// accessors below work the same way.
IBoardPlayLog& IBoardPlayLog::Unbound() {
  static UnboundPlayLog port;
  return port;
}

ISessionTrace& ISessionTrace::Unbound() {
  static UnboundSessionTrace port;
  return port;
}

IBoardTutorial& IBoardTutorial::Unbound() {
  static UnboundTutorial port;
  return port;
}

ILimitGiftOffers& ILimitGiftOffers::Unbound() {
  static UnboundGiftOffers port;
  return port;
}

IBoardAds& IBoardAds::Unbound() {
  static UnboundAds port;
  return port;
}

ICashCard& ICashCard::Unbound() {
  static UnboundCashCard port;
  return port;
}

IScreenState& IScreenState::Unbound() {
  static UnboundScreenState port;
  return port;
}

ITopBarTouch& ITopBarTouch::Unbound() {
  static UnboundTopBarTouch port;
  return port;
}

}  // namespace tessary
