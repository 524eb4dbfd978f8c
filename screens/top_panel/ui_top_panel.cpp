// The overlay's life cycle, its mask, toasts, the message box and push messages.
#include "screens/top_panel/ui_top_panel.h"

#include "board/camera_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/transition.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/camera.h"
#include "services/tutorial_controller.h"
#include "ui/PkgCommon/UI_BtnGotIt.h"
#include "ui/PkgCommon/UI_MaskComp.h"
#include "ui/PkgCommon/UI_PushMsgTip.h"
#include "ui/PkgCommon/UI_TipWidget.h"
#include "ui/PkgCommon/UI_WidgetRewardTip.h"
#include "ui/PkgCommon/UI_WidgetTipPanel.h"
#include "ui/PkgCommon/UI_WidgetTip_GotIt.h"
#include "ui/fgui_ex.h"
#include "ui/gtween_sequence.h"
#include "ui/ui_controller.h"
#include "ui/widgets/widget_induce_ad.h"

namespace tessary {

namespace {

// Turns signals from the bus into changes on the overlay's widgets. Inject must run before
// OnCreate, which subscribes through the bus pointer Inject resolved and skips the subscriptions
// when there is none. A tip signal first takes the mask down, then branches by type to a toast,
// the message box or the push bar. Toasts animate on widgets of their own, while the box and the
// bar are single widgets that later messages reuse, so a running exit or slide is stopped first.
// OnClose releases the subscriptions before it ends the countdown and disposes what is left.
constexpr const char* kUser = "UITopPanel";

// The format must contain "{0}": without it find returns npos and replace throws
// std::out_of_range. For n = 3 the placeholder's three characters become "3", so the text ends in
// "(3).".
std::string CountdownText(int n) {
  std::string text = UITopPanel::kCountdownText;
  text.replace(text.find("{0}"), 3, std::to_string(n));
  return text;
}

}  // namespace

UITopPanel::UITopPanel() : _prefix2("theme_title_t{0}_bg2") {}

// Repeats the clean-up of OnClose for an overlay destroyed without being closed. After a close the
// lifted tip is already null here.
UITopPanel::~UITopPanel() {
  _cancellationTokenSource.Cancel();
  DisposeBox();
  if (_liftedTip && !_liftedTip->IsDisposed()) _liftedTip->Dispose();
}

void UITopPanel::Inject(engine::Container& container) {
  _container = &container;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _tutorial =
      engine::ResolvePort<TutorialController>(container, kUser, "the prop tips' got-it reports to nobody");
  _gameCamera = container.TryResolve<engine::Camera>(CameraController::kGameCameraId);
  if (!_gameCamera)
    engine::LogWarning("no game camera; the swipe hand is placed at the step's point as given", kUser);
}

void UITopPanel::OnCreate(const std::shared_ptr<IUIData>&) {
  if (_signalBus) {
    // The handlers capture this, so the tokens must be released no later than the overlay itself
    // goes.
    _tutorialToken =
        _signalBus->SubscribeScoped<TutorialSignal>([this](TutorialSignal& s) { OnTutorialHandler(s); });
    _induceToken = _signalBus->SubscribeScoped<UIInduceAdPanelSignal>(
        [this](UIInduceAdPanelSignal& s) { OnInduceAdPanelHandler(s); });
    _tipToken = _signalBus->SubscribeScoped<TipSignal>([this](TipSignal& s) { OnTipHandler(s); });
    _rewardTipToken =
        _signalBus->SubscribeScoped<RewardTipSignal>([this](RewardTipSignal& s) { OnRewardTipHandler(s); });
    _themeToken = _signalBus->SubscribeScoped<UIThemeSignal>([this](UIThemeSignal&) { OnThemeHandler(); });
  }
  if (m_TipMsg && m_TipMsg->m_WidgetTip_GotIt)
    FGUIEX::OnClickSet(
        m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt, [this] { OnMsgHide(); }, false);
  else
    engine::LogWarning("TopPanel has no TipMsg/WidgetTip_GotIt; messages are not shown", kUser);
}

void UITopPanel::OnShow(const std::shared_ptr<IUIData>&) {
  if (m_Hand) m_Hand->SetVisible(false);
  HideMask();
  SetSortingOrder(UIController::ORDER_TOP);
  OnThemeHandler();
}

void UITopPanel::OnClose(const std::shared_ptr<IUIData>&) {
  _tutorialToken.Reset();
  _induceToken.Reset();
  _tipToken.Reset();
  _rewardTipToken.Reset();
  _themeToken.Reset();
  _cancellationTokenSource.Cancel();
  DisposeBox();
  // The lifted tip hangs under the UI root, not under the overlay, so it has to be disposed
  // explicitly.
  if (_liftedTip && !_liftedTip->IsDisposed()) _liftedTip->Dispose();
  _liftedTip.reset();
}

// [SECTION] mask and tips

void UITopPanel::ShowMask() {
  if (!m_Mask) return;
  m_Mask->SetVisible(true);
  m_Mask->SetTouchable(true);
}

void UITopPanel::HideMask() {
  if (!m_Mask) return;
  m_Mask->SetVisible(false);
  m_Mask->SetTouchable(false);
}

void UITopPanel::OnTipHandler(const TipSignal& signal) {
  HideMask();
  switch (signal.TipType) {
    case 1:
      ShowTip(signal.Message);
      break;
    case 2:
      ShowMessage(signal.Message);
      break;
    case 3:
      ShowPushMessage(signal.Message, false);
      break;
    case 4:
      ShowPushMessage(signal.Message, true);
      break;
    default:
      break;
  }
}

// Each toast is its own widget: fired close together they overlap at the root's centre.
void UITopPanel::ShowTip(const std::string& msg) {
  std::shared_ptr<PkgCommon::UI_TipWidget> tip = PkgCommon::UI_TipWidget::CreateInstance();
  if (!tip) {
    engine::LogWarning("no TipWidget to show the toast \"" + msg + "\"", kUser);
    return;
  }
  AddChild(tip);
  const engine::Vec2 root = engine::Gui().Root().Size();
  tip->SetXY({root.x * 0.5f, root.y * 0.5f});
  // Starts invisible, so the toast does not flash at full opacity before the first tween update.
  tip->SetAlpha(0);
  if (tip->m_Txt_info) tip->m_Txt_info->SetText(msg);
  tip->SetVisible(true);
  tip->SetEnabled(true);
  tip->SetSortingOrder(UIController::ORDER_Loading);
  // Read after the toast is placed: with a root 1920 high, y is 960 and the rise ends at 940.
  const float y = tip->Y();
  auto fade = [&tip](float from, float to) {
    // Snapping rounds the tweened value to whole numbers, so the alpha jumps between 0 and 1
    // partway through instead of blending.
    auto t = engine::GTween::To(from, to, 0.2f);
    t->SetTarget(tip.get(), engine::TweenPropType::Alpha)->SetSnapping(true);
    return t;
  };
  auto rise = engine::GTween::To(y, y - 20, 0.3f);
  rise->SetTarget(tip.get(), engine::TweenPropType::Y);
  auto sequence = GTweenSequence::CreateSequ();
  // Played one after another: 0.2 s to appear, 0.3 s to rise and 0.2 s to vanish, 0.7 s in all.
  sequence->Append(fade(0, 1)).Append(rise).Append(fade(1, 0));
  // A weak pointer, because the overlay can dispose the toast before the sequence completes.
  std::weak_ptr<engine::GObject> weak = tip;
  sequence->OnComplete([weak] {
    if (auto t = weak.lock()) t->Dispose();
  });
  sequence->Play();
}

void UITopPanel::ShowMessage(const std::string& msg) {
  if (!m_TipMsg || !m_TipMsg->m_WidgetTip_GotIt) return;
  if (m_TipMsg->m_WidgetTip_GotIt->m_TxtTip) m_TipMsg->m_WidgetTip_GotIt->m_TxtTip->SetText(msg);
  // A message arriving while the box fades out stays: the fade's hiding is dropped.
  if (m_TipMsg->m_EffHide && m_TipMsg->m_EffHide->Playing()) m_TipMsg->m_EffHide->Stop(false, false);
  m_TipMsg->SetVisible(true);
  if (m_TipMsg->m_EffShow) m_TipMsg->m_EffShow->Play();
}

// With an exit transition the box stays visible until the transition's callback runs, which is why
// ShowMessage stops a running exit. Without one it is hidden at once.
void UITopPanel::OnMsgHide() {
  if (!m_TipMsg) return;
  if (!m_TipMsg->m_EffHide) {
    m_TipMsg->SetVisible(false);
    return;
  }
  std::weak_ptr<engine::GObject> weak = m_TipMsg->weak_from_this();
  m_TipMsg->m_EffHide->Play([weak] {
    if (auto box = weak.lock()) box->SetVisible(false);
  });
}

void UITopPanel::ShowPushMessage(const std::string& msg, bool isHide) {
  if (!m_PushMsg) return;
  if (!msg.empty() && m_PushMsg->m_TxtTip) m_PushMsg->m_TxtTip->SetText(msg);
  m_PushMsg->SetSortingOrder(UIController::ORDER_TOP);
  // Also drops the delayed slide-out of an earlier message, which would otherwise pull the new one
  // away too soon.
  engine::GTween::Kill(m_PushMsg);
  m_PushMsg->SetY(kPushHiddenY);
  // Fixed start values: a bar pushed again while it shows jumps back and slides in anew.
  engine::GTween::To(kPushHiddenY, kPushShownY, 0.5f)->SetTarget(m_PushMsg, engine::TweenPropType::Y);
  // Both tweens are created now, so the delay counts from the push: in by 0.5 s, at rest until 3.5
  // s, out by 4 s.
  engine::GTween::To(kPushShownY, kPushHiddenY, 0.5f)
      ->SetDelay(3.5f)
      ->SetTarget(m_PushMsg, engine::TweenPropType::Y);
  // A plain push leaves a running countdown alone, so the countdown's next step overwrites its
  // text.
  if (isHide) ShowHidePushMessage();
}

void UITopPanel::ShowHidePushMessage() {
  _cancellationTokenSource.Cancel();
  // A fresh source is needed because the old one stays cancelled and would end the new countdown
  // at its first wait.
  _cancellationTokenSource = engine::CancellationTokenSource();
  RunPushCountdown(_cancellationTokenSource.Token()).Forget();
}

// A cancelled wait ends the countdown where it waits, without touching the text again.
engine::Task<> UITopPanel::RunPushCountdown(engine::CancellationToken token) {
  // The numbers appear at 0.5, 1.5 and 2.5 s, and the last wait ends at 3.5 s, just as the bar
  // starts to slide out.
  co_await engine::Delay(500, token);
  for (int n = 3; n >= 1; --n) {
    if (m_PushMsg && m_PushMsg->m_TxtTip) m_PushMsg->m_TxtTip->SetText(CountdownText(n));
    co_await engine::Delay(1000, token);
  }
}

void UITopPanel::OnRewardTipHandler(const RewardTipSignal& signal) {
  // Reward types other than 1 leave the badge's number and its animation untouched.
  if (signal.RewardType != 1 || !m_WidgetRewardTip) return;
  if (m_WidgetRewardTip->m_TxtNum)
    m_WidgetRewardTip->m_TxtNum->SetText("x" + std::to_string(signal.RewardNum));
  if (m_WidgetRewardTip->m_EffShow) m_WidgetRewardTip->m_EffShow->Play();
}

}  // namespace tessary
