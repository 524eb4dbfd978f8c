#pragma once
// What the grid model asks of services that live above it (ports). Each is implemented and
// bound in the game scene's container by the service that answers it; the grid model takes
// them once, in its Inject, and gives the safe answer below (logged once) when one is not bound.
#include <cstdint>

namespace tessary {

// The board rules: whether a remaining answer can be read in a straight line now
// (not bound: the board is taken as not stuck).
class IBoardWordCheck {
 public:
  virtual ~IBoardWordCheck() = default;
  virtual bool CheckHasCorrectWord() = 0;
};

// The tutorials: the parrot tutorial step running, 0 for none (not bound: 0).
class IParrotTutorialState {
 public:
  virtual ~IParrotTutorialState() = default;
  virtual int32_t ParrotTutorialNo() const = 0;
};

// The cash-reward bridge: whether the cash-reward module is active (not bound: false).
class ICashRewardState {
 public:
  virtual ~ICashRewardState() = default;
  virtual bool HasQo() const = 0;
};

}  // namespace tessary
