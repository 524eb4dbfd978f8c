#pragma once
// What the profile store and the lives service ask of services that live above them (ports).
// Each is implemented and bound in the game scene's container by the service that answers it;
// the profile and the lives take them once, in their Inject, and skip the call (logged once)
// when one is not bound; an unbound IGameRunState is taken as no level in play.
#include <cstdint>
#include <string>

namespace tessary {

// The analytics traces of coin changes (the analytics service).
class ICoinTrace {
 public:
  virtual ~ICoinTrace() = default;
  // reason: the coin reason text; coin: the amount as passed; balance: the balance after it.
  virtual void TraceAddCoin(const std::string& reason, int64_t coin, int64_t balance) = 0;
  virtual void TraceUseCoin(const std::string& reason, int64_t coin, int64_t balance) = 0;
};

// The per-level play record (the play-information service).
class IPlayInfo {
 public:
  virtual ~IPlayInfo() = default;
  // Every coin gain and every spend (coin as passed, negative for a spend).
  virtual void AddCoin(int64_t coin) = 0;
  virtual void UseCoin(int64_t coin) = 0;
  // A coin event of a reward; place names its source ("system").
  virtual void GameCoinEventLog(int32_t coin, const std::string& place) = 0;
  // The level in play ended (success false: abandoned).
  virtual void GameEndLog(bool success) = 0;
};

// Whether a level is in play (the play flow).
class IGameRunState {
 public:
  virtual ~IGameRunState() = default;
  virtual bool IsGameStart() const = 0;
};

}  // namespace tessary
