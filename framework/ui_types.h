#pragma once
// The screen contract's shared types: the command a UISignal carries and the marker of a
// screen's data record.
#include <cstdint>

namespace tessary {

// What to do with a screen.
enum class EState : int32_t { EShow = 0, EHide = 1, EClose = 2 };

// Marks a screen's data record (screens receive it as shared_ptr<IUIData>, or null).
class IUIData {
 public:
  virtual ~IUIData() = default;
};

}  // namespace tessary
