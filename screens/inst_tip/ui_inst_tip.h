#pragma once
// The exchange offer after a won level: one rewarded video buys a while without
// interstitials. The dialog counts down from 4 to 0 and then plays the video; the player may
// start it at once or decline. It leaves once: the first way out (countdown, video button,
// close button) cancels the countdown and disables both buttons, so a decline during the
// last second never plays the video as well.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/signal_bus.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/task.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_InstTipPanel.h"

namespace engine {
class Container;
}

namespace tessary {

class ADController;
class InduceController;

class UIInstTip : public PkgCommon::UI_InstTipPanel, public ILayout {
 public:
  static constexpr const char* kTimeTip = "VIDEO WILL STARTS IN {0}S";
  static constexpr int32_t kCountFrom = 5;  // the countdown shows 4 after its first second

  ~UIInstTip() override;
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  // The countdown: once a second the text; after the fifth the video plays.
  engine::Task<> AwaitForClose(engine::CancellationToken token);
  void OnTipClick();    // play the video now
  void OnCloseClick();  // decline
  bool IsLeaving() const { return _leaving; }

 private:
  enum class Exit { Countdown, Video, Decline };
  void Leave(Exit exit);
  void PlayVideo();

  engine::SignalBus* _signalBus = nullptr;
  ADController* _ads = nullptr;
  InduceController* _induce = nullptr;
  engine::CancellationTokenSource _tokenSource;
  engine::Task<> _task;
  bool _leaving = false;
};

}  // namespace tessary
