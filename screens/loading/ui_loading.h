#pragma once
// The first screen: the logo and a bar that fills by one step a frame from 0 to 100; the
// frame after it is full, the top overlay and the home screen open and the screen closes
// itself. It loads nothing; the bar counts frames. The back key is ignored meanwhile.
#include <memory>

#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_host.h"
#include "framework/ui_types.h"
#include "ui/PkgLoading/UI_Loading.h"

namespace engine {
class Container;
class Routine;
class SignalBus;
}  // namespace engine

namespace tessary {

class UILoading : public PkgLoading::UI_Loading, public ILayout {
 public:
  static constexpr int kSteps = 100;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  bool IsLoading() const;

 private:
  engine::Routine Loading();
  engine::RoutineHost& Host();

  engine::SignalBus* _signalBus = nullptr;
  engine::RoutineHost* _gameManager = nullptr;
  // Hosts the routine when the scene has no game manager (tests of the screen alone).
  std::unique_ptr<engine::RoutineHost> _ownHost;
  engine::RoutineHandle _loadingEnumerator;
};

}  // namespace tessary
