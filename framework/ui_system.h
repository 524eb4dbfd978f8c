#pragma once
// Stand-in for the screen manager, which is not written yet: it holds the screen manager's
// place in the start-up context (bound after AssetBundleSystem, before LanSystem) so the
// initialise and dispose order is already the final one. The screen manager replaces this
// file with the real class of the same name.
#include "engine/di/lifecycle.h"

namespace tessary {

class UISystem : public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override {}
  void Dispose() override {}
};

}  // namespace tessary
