/*
 * Runs the timed offer dialog. OnShow starts a countdown task that ticks once a second, and the
 * countdown, the video button and the close button all end in Leave. Leave lets only the first of
 * them through, carries out that exit and plays the exit animation, whose completion fires the
 * dialog's EClose. The ad and induce services may be absent: the dialog then still counts down and
 * closes.
 */
#include "screens/inst_tip/ui_inst_tip.h"

#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/routine/frame_waits.h"
#include "services/ad_controller.h"
#include "services/induce_controller.h"
#include "services/service_ports.h"
#include "ui/PkgCommon/UI_Btn2_Collect.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_InstTipWidget.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UIInstTip";

std::string TimeTipText(int32_t seconds) {
  std::string text = UIInstTip::kTimeTip;
  // Relies on kTimeTip containing "{0}": without it find returns npos and replace throws.
  text.replace(text.find("{0}"), 3, std::to_string(seconds));
  return text;
}

}  // namespace

// The countdown task uses this object after each wait, so it must also end when the dialog is
// destroyed without OnClose.
UIInstTip::~UIInstTip() { _tokenSource.Cancel(); }

void UIInstTip::Inject(engine::Container& container) {
  _signalBus = container.TryResolve<engine::SignalBus>();
  _ads = engine::ResolvePort<ADController>(container, kUser, "no video plays and no held level end runs");
  _induce = engine::ResolvePort<InduceController>(container, kUser, "the built-in ad-free minutes are shown");
}

void UIInstTip::OnCreate(const std::shared_ptr<IUIData>&) {
  SetSortingOrder(UIController::ORDER_TOP);
  if (!m_Content) {
    engine::LogWarning("InstTipPanel has no Content; the offer has no buttons", kUser);
    return;
  }
  FGUIEX::OnClickSet(
      m_Content->m_BtnClose, [this] { OnCloseClick(); }, true);
  FGUIEX::OnClickSet(
      m_Content->m_BtnTip, [this] { OnTipClick(); }, true);
}

void UIInstTip::OnShow(const std::shared_ptr<IUIData>&) {
  // A repeated show ends the earlier countdown first; the fresh source is needed because a
  // cancelled one would stop the new task at its first wait.
  _tokenSource.Cancel();
  _tokenSource = engine::CancellationTokenSource();
  if (m_Content) FGUIEX::UIEnterScale(m_Content);
  _task = AwaitForClose(_tokenSource.Token());
  std::shared_ptr<CloudData> inst = _induce ? _induce->InstAD() : nullptr;
  const int32_t seconds = inst ? inst->exchangeSeconds : DefaultInstAD().exchangeSeconds;
  // Whole minutes, rounded down: 150 seconds show as 2.
  if (m_Content && m_Content->m_InfoTip)
    m_Content->m_InfoTip->SetVar("value", std::to_string(seconds / 60))->FlushVars();
}

void UIInstTip::OnClose(const std::shared_ptr<IUIData>&) { _tokenSource.Cancel(); }

// A cancelled wait ends the task where it waits: nothing of this object is touched after.
engine::Task<> UIInstTip::AwaitForClose(engine::CancellationToken token) {
  for (int32_t i = 1; i < kCountFrom + 1; ++i) {
    co_await engine::Delay(1000, token);
    // The first tick (i = 1) shows 4 and the fifth shows 0, just before the dialog leaves.
    if (m_Content && m_Content->m_TimeTip) m_Content->m_TimeTip->SetText(TimeTipText(kCountFrom - i));
  }
  Leave(Exit::Countdown);
}

void UIInstTip::OnTipClick() { Leave(Exit::Video); }

void UIInstTip::OnCloseClick() { Leave(Exit::Decline); }

void UIInstTip::PlayVideo() {
  if (_ads) _ads->ShowGameRewardAD();
}

void UIInstTip::Leave(Exit exit) {
  if (_leaving) return;
  _leaving = true;
  // For the two buttons this stops the countdown; on the countdown's own exit the task has no wait
  // left to cancel.
  _tokenSource.Cancel();
  if (m_Content) {
    if (m_Content->m_BtnTip) m_Content->m_BtnTip->SetTouchable(false);
    if (m_Content->m_BtnClose) m_Content->m_BtnClose->SetTouchable(false);
  }
  auto unlock = [this] {
    if (_signalBus) _signalBus->Fire(UILockSignal(true));
  };
  switch (exit) {
    case Exit::Countdown:
      unlock();
      PlayVideo();
      break;
    case Exit::Video:
      PlayVideo();
      unlock();
      break;
    case Exit::Decline:
      unlock();
      if (_ads) _ads->CloseTipAndShowInst();
      break;
  }
  engine::SignalBus* bus = _signalBus;
  std::weak_ptr<engine::GObject> self = weak_from_this();
  auto close = [bus, self] {
    // The animation may finish after the dialog is gone, so the callback holds a weak pointer and
    // its own copy of the bus and touches no member.
    if (self.expired() || !bus) return;
    bus->Fire(UISignal(std::string(UIController::UI_INSTTIP_Dialog), EState::EClose));
  };
  if (m_Content)
    FGUIEX::UIExitScale(m_Content, {}, close);
  else
    close();
}

}  // namespace tessary
